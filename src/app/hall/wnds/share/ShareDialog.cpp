#include "app/hall/wnds/share/ShareDialog.h"

namespace app {

ShareDialog::ShareDialog(const engine::Json* data) : StandInWnd("分享", "即将开放，敬请期待", data) {}

}  // namespace app
