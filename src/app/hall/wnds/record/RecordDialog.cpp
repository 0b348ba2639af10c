#include "app/hall/wnds/record/RecordDialog.h"

namespace app {

RecordDialog::RecordDialog(const engine::Json* data) : StandInWnd("战绩", "即将开放，敬请期待", data) {}

}  // namespace app
