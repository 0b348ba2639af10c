#pragma once
// The phone road's first page: the phone number and the SMS code.
//
// Get code (Button_get_security_code): the phone rule; then "请隔一分钟后再获取" while the
// resend wait runs, "验证码还未过期,请不要重复获取!" while the last code is valid; otherwise
// 50034 goes out and the resend wait starts (60 s). No loading view.
// Next (Button_next): the code rule; "验证码已过期" unless the validity timer runs; the phone
// rule again; then 50036 with the loading view "正在提交验证码，请稍后...". A reply of the
// validity (50035) starts the validity timer through the hub's processor.
// Back (Button_back, the back key): the hub's backPhoneRetrieve.
//
// The code button shows its caption image Image_huoqu while ready and the count Label_countdown
// ("已发送59S" down to "已发送0S") while a timer runs (VerifyCodeCountdown).
#include <memory>

#include "app/hall/playerInfo/VerifyCodeCountdown.h"
#include "app/hall/retrievepassword/RetrieveWndBase.h"

namespace engine::ui {
class Text;
class Widget;
}  // namespace engine::ui

namespace app {

class HallPhoneRetrieve : public RetrieveWndBase {
 public:
  static constexpr const char* kClassName = "HallPhoneRetrieve";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall_phone_retrieve";
  static constexpr const char* kExpiredText = "验证码已过期";
  static constexpr const char* kSubmittingText = "正在提交验证码，请稍后...";
  static constexpr double kResendSeconds = 60;

  HallPhoneRetrieve();
  ~HallPhoneRetrieve() override;

  void onInit() override;
  void keyBack() override;

  void onGetCode();
  void onNext();
  // Starts a code timer (VerifyCodeCountdown's kinds).
  void onCountDown(double seconds, int kind);

  bool isNotTime() const { return m_countdown && m_countdown->isNotTime(); }
  bool isValidity() const { return m_countdown && m_countdown->isValidity(); }
  engine::ui::EditBox* getPhoneField() const { return m_phone; }
  engine::ui::EditBox* getCodeField() const { return m_code; }

 private:
  engine::ui::EditBox* m_phone = nullptr;
  engine::ui::EditBox* m_code = nullptr;
  engine::ui::Widget* m_caption = nullptr;
  engine::ui::Text* m_countLabel = nullptr;
  std::unique_ptr<VerifyCodeCountdown> m_countdown;
};

}  // namespace app
