#include "app/hall/wnds/set/HallSetDialog.h"

namespace app {

HallSetDialog::HallSetDialog(const engine::Json* data) : StandInWnd("设置", "即将开放，敬请期待", data) {}

}  // namespace app
