#include "app/hall/main/HallMain.h"

#include "engine/ui/Text.h"

namespace app {

HallMain::HallMain(const engine::Json* data) : UIWndBase(kLayout, data) {}

void HallMain::onInit() { bindWidget<engine::ui::Text>("txt_title"); }

}  // namespace app
