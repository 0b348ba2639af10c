#pragma once
// The phone road's second page: the new password, once 50036 has accepted the code.
//
// Opened with the accepted code's reply; its `id` is the phone the code was for. The account
// line Label_account_text shows the signed-in user's id ("" before a sign-in, when it is 0).
// Next (Button_next): the new-password rules; then 50037 {loN the user id, phN the phone, neP the
// new password} with the loading view "正在发送，请稍后...". The password is never logged.
// Back (Button_back, the back key): the hub's backPhoneNewPassword (a fresh phone page).
#include <string>

#include "app/hall/retrievepassword/RetrieveWndBase.h"

namespace engine::ui {
class Text;
}

namespace app {

class HallPhoneNewPassword : public RetrieveWndBase {
 public:
  static constexpr const char* kClassName = "HallPhoneNewPassword";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall_phone_new_password";
  static constexpr const char* kSendingText = "正在发送，请稍后...";

  explicit HallPhoneNewPassword(const engine::Json& reply);

  void onInit() override;
  void keyBack() override;
  void onNext();

  const std::string& getPhone() const { return phone; }
  engine::ui::EditBox* getPasswordField() const { return m_password; }
  engine::ui::EditBox* getConfirmField() const { return m_confirm; }

 private:
  std::string phone;
  engine::ui::EditBox* m_password = nullptr;
  engine::ui::EditBox* m_confirm = nullptr;
};

}  // namespace app
