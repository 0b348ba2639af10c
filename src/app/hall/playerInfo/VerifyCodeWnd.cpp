#include "app/hall/playerInfo/VerifyCodeWnd.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/hall/common/LoadingView.h"
#include "app/hall/playerInfo/AccountFormRules.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

VerifyCodeWnd::~VerifyCodeWnd() = default;

void VerifyCodeWnd::bindCodeButton(std::function<void()> onTap) {
  m_codeButton = bindButton("btn_check", std::move(onTap));
  m_codeLabel = bindWidget<engine::ui::Text>("lab_check");
  if (m_codeLabel) m_codeLabel->setString(kReadyText);
  VerifyCodeCountdown::Face face;
  face.busy = [] {};
  face.resendTick = [this](double remaining) {
    if (m_codeLabel) m_codeLabel->setString(VerifyCodeCountdown::resendText(remaining));
  };
  face.ready = [this] {
    if (m_codeLabel) m_codeLabel->setString(kReadyText);
  };
  m_countdown = std::make_unique<VerifyCodeCountdown>(m_codeButton, getRoot().get(), std::move(face));
}

void VerifyCodeWnd::onCountDown(double seconds, int kind) {
  if (m_countdown) m_countdown->onCountDown(seconds, kind);
}

void VerifyCodeWnd::requestCode(const std::string& number) {
  if (m_countdown && refused(m_countdown->busyToast())) return;
  if (!sendRequest(HallSocketCmd::CODE_SEND_BEGVERIFY, UserServiceRequest::codeRequest(number))) return;
  LoadingView::getInstance().show();
  onCountDown(kResendSeconds, VerifyCodeCountdown::KIND_RESEND);
}

bool VerifyCodeWnd::checkCode(const std::string& number, const std::string& code) {
  if (!sendRequest(HallSocketCmd::CODE_SEND_VERIFYCODE, UserServiceRequest::codeCheck(number, code))) return false;
  m_checkedCode = code;
  LoadingView::getInstance().show();
  return true;
}

bool VerifyCodeWnd::sendAccepted(const engine::Json& body) {
  if (sendRequest(HallSocketCmd::CODE_SEND_MODIFYUSERINFO, body)) return true;
  LoadingView::getInstance().hide();
  return false;
}

void VerifyCodeWnd::requestCodeAfterPhoneRule(const engine::ui::EditBox* phoneField) {
  const std::string phone = textOf(phoneField);
  if (refused(AccountFormRules::checkPhone(phone))) return;
  requestCode(phone);
}

void VerifyCodeWnd::stopCodeTimers() {
  if (m_countdown) m_countdown->stopAll();
}

}  // namespace app
