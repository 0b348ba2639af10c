/*
 * Shows the "tip" text of the record given to the constructor in one label, with a back button.
 */
#include "app/hall/playerInfo/CommonTipWnd.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"

namespace app {

CommonTipWnd::CommonTipWnd(const engine::Json& data) : AccountWndBase(kLayout, &data, nullptr) {}

void CommonTipWnd::onInit() {
  if (auto* tip = bindWidget<engine::ui::Text>("lab_success")) tip->setString(dataText("tip"));
  bindBack();
}

}  // namespace app
