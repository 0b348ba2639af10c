#include "app/hall/wnds/rule/RuleDialog.h"

namespace app {

RuleDialog::RuleDialog(const engine::Json* data) : StandInWnd("规则", "即将开放，敬请期待", data) {}

}  // namespace app
