#pragma once
// What the account windows of the player-info centre share: the centre they report to (their
// delegate), buttons that play the hall's click sound and then act on release, the form fields
// (layout text fields turned into edit boxes), the toasts they answer with, and the one way their
// requests go out.
//
// Every window but the head-upload choice has a back button `btn_back`; it and the back key play
// the click sound and pop the window. The replies of the windows' requests reach the centre's
// processor: the centre calls back into the window, or closes it.
#include <functional>
#include <optional>
#include <string>

#include "app/hall/common/FormWnd.h"

namespace engine::ui {
class Button;
class EditBox;
}  // namespace engine::ui

namespace app {

class PlayerInfoWnd;

class AccountWndBase : public FormWnd {
 public:
  // `centre` is the player-info centre that pushed the window (null when opened alone).
  AccountWndBase(std::string layout, const engine::Json* data, SocketProcesserDelegate* centre);

  // The centre that opened this window, or null.
  PlayerInfoWnd* centre() const;

  void keyBack() override;

  // The hall's click sound that every control of the account windows plays first.
  static void playClick();
  // Sends a user-service request (code type 5); without a connection nothing goes out and the
  // offline toast shows. True when it went out.
  static bool sendRequest(int cmd, const engine::Json& body);

 protected:
  // Binds a button whose release plays the click sound and runs `action`.
  engine::ui::Button* bindButton(const std::string& name, std::function<void()> action);
  // Binds `btn_back` to keyBack.
  void bindBack();
  // A text of the window data ("" when absent; a number in decimal).
  std::string dataText(const char* key) const;
};

}  // namespace app
