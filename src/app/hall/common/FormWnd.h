#pragma once
// What the form windows share (the password recovery's pages, the account windows of the
// player-info centre): their layout text fields turned into edit boxes, the texts typed into
// them, and the toast of a field rule that failed.
#include <optional>
#include <string>

#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class EditBox;
}

namespace app {

class FormWnd : public UIWndBase {
 public:
  using UIWndBase::UIWndBase;

 protected:
  // Binds a layout text field and turns it into an edit box (the window base's widget lookup).
  engine::ui::EditBox* bindEditBox(const std::string& name);
  static std::string textOf(const engine::ui::EditBox* box);
  // Shows the toast when there is one; true when it did (the check failed).
  static bool refused(const std::optional<std::string>& toast);
};

}  // namespace app
