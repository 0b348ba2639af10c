/*
 * Shows one fixed explanation with a text shadow and a back button; it uses no player data.
 */
#include "app/hall/playerInfo/GradeIntroduceWnd.h"

#include "engine/ui/Text.h"

namespace app {

GradeIntroduceWnd::GradeIntroduceWnd() : AccountWndBase("hall/gradeIntroduce", nullptr, nullptr) {}

void GradeIntroduceWnd::onInit() {
  if (auto* tip = bindWidget<engine::ui::Text>("lab_tip")) {
    tip->enableShadow(true);
    tip->setString(kTip);
  }
  bindBack();
}

}  // namespace app
