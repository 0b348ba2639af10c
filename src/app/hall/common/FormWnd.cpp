/*
 * Gives form windows their edit boxes, the texts typed into them and the toasts of failed checks;
 * a missing widget stays null and reads as an empty text.
 */
#include "app/hall/common/FormWnd.h"

#include "app/hall/common/Toast.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace app {

engine::ui::EditBox* FormWnd::bindEditBox(const std::string& name) {
  auto* field = bindWidget<engine::ui::TextField>(name);
  return field ? setTextFieldToEditBox(*field).get() : nullptr;
}

std::string FormWnd::textOf(const engine::ui::EditBox* box) { return box ? box->getText() : std::string(); }

bool FormWnd::refused(const std::optional<std::string>& toast) {
  if (!toast) return false;
  Toast::getInstance().show(*toast);
  return true;
}

}  // namespace app
