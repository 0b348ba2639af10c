#pragma once
// The base of the three windows that ask for an SMS code (phone activation, phone binding,
// phone change): the code button `btn_check` with its label `lab_check`, its two timers, and
// the steps of the code flow that the windows share.
//
//   code request  (after the window's own number check) "请隔一分钟后再获取" while the resend
//                 wait runs; "验证码还未过期,请不要重复获取!" while the last code is valid; else
//                 the loading view, 50034 {id} and the resend wait (60 s).
//   the reply     50035 reaches the centre, which starts the validity timer (`onCountDown`
//                 with kind 2) on every open code window.
//   submit        (after the window's field rules) the loading view and 50036 {id, auC}; the
//                 code and the fields as checked are kept for the request that follows.
//   acceptance    50036 `re` 1 reaches the centre, which calls `submitData`: the window sends
//                 its 50007 from what it kept, `veC` the accepted code (UserServiceRequest's
//                 verificationCode); the loading view stays until the 50007 reply.
//
// Without a connection nothing is sent, no wait starts, no loading view shows, and the toast
// "网络未连接，发送失败" says so. The label reads "已发送59S" down to "已发送0S" while the
// resend wait runs and "获取验证码" once a timer ends (VerifyCodeCountdown).
#include <memory>
#include <string>

#include "app/hall/playerInfo/AccountWndBase.h"
#include "app/hall/playerInfo/VerifyCodeCountdown.h"

namespace engine::ui {
class Text;
}

namespace app {

class VerifyCodeWnd : public AccountWndBase {
 public:
  static constexpr const char* kReadyText = "获取验证码";
  static constexpr double kResendSeconds = 60;

  using AccountWndBase::AccountWndBase;
  ~VerifyCodeWnd() override;

  // Starts a code timer (VerifyCodeCountdown's kinds).
  void onCountDown(double seconds, int kind);
  // Sends the window's 50007 once 50036 has accepted its code; `step` counts only for the
  // phone change (1 the bound number, 2 the new one).
  virtual void submitData(int step) = 0;

  bool isNotTime() const { return m_countdown && m_countdown->isNotTime(); }
  bool isValidity() const { return m_countdown && m_countdown->isValidity(); }
  engine::ui::Button* getCodeButton() const { return m_codeButton; }
  engine::ui::Text* getCodeLabel() const { return m_codeLabel; }

 protected:
  // Binds btn_check (its release runs `onTap`, which does the window's number check and then
  // calls requestCode) and lab_check, and sets up the timers.
  void bindCodeButton(std::function<void()> onTap);
  void requestCode(const std::string& number);
  // The phone rule on the field's text, then requestCode with it.
  void requestCodeAfterPhoneRule(const engine::ui::EditBox* phoneField);
  // Sends 50036 for the number and code (already checked) and keeps the code; true when sent.
  bool checkCode(const std::string& number, const std::string& code);
  // Sends the 50007 of an accepted code; without a connection the loading view of the check
  // goes too. True when it went out.
  bool sendAccepted(const engine::Json& body);
  // Stops both timers and shows the button ready.
  void stopCodeTimers();
  // The code that the last 50036 carried.
  const std::string& checkedCode() const { return m_checkedCode; }

 private:
  engine::ui::Button* m_codeButton = nullptr;
  engine::ui::Text* m_codeLabel = nullptr;
  std::unique_ptr<VerifyCodeCountdown> m_countdown;
  std::string m_checkedCode;
};

}  // namespace app
