#pragma once
// What the password-recovery windows share: the hub they report to (their delegate), buttons
// that act on release without a click sound (no recovery window plays one), the form fields
// (layout text fields turned into edit boxes), and the toasts they answer with.
#include <functional>
#include <optional>
#include <string>

#include "app/hall/common/FormWnd.h"

namespace engine::ui {
class Button;
class EditBox;
}  // namespace engine::ui

namespace app {

class HallRetrievePassword;
class HallReticeveSocketProcesser;

class RetrieveWndBase : public FormWnd {
 public:
  using FormWnd::FormWnd;

  // The hub that opened this window, or null (the window was opened alone, or the hub has
  // closed).
  HallRetrievePassword* hub() const;

 protected:
  // The hub's processor, through which every recovery request goes; null without a hub.
  HallReticeveSocketProcesser* requests() const;

  // Binds a button whose release runs `action` (see onRelease).
  engine::ui::Button* bindButton(const std::string& name, std::function<void()> action);
  // The toast of a request that could not go out.
  static void showOffline();
};

}  // namespace app
