#include "app/hall/retrievepassword/HallPhoneRetrieve.h"

#include "app/hall/common/LoadingView.h"
#include "app/hall/common/Toast.h"
#include "app/hall/retrievepassword/HallReticeveSocketProcesser.h"
#include "app/hall/retrievepassword/HallRetrievePassword.h"
#include "app/hall/retrievepassword/RetrieveFormRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"

namespace app {

HallPhoneRetrieve::HallPhoneRetrieve() : RetrieveWndBase(kLayout) {}

HallPhoneRetrieve::~HallPhoneRetrieve() = default;

void HallPhoneRetrieve::onInit() {
  m_phone = bindEditBox("TextField_phone_number");
  m_code = bindEditBox("TextField_security_code");
  engine::ui::Button* button = bindButton("Button_get_security_code", [this] { onGetCode(); });
  m_caption = bindWidget<engine::ui::Widget>("Image_huoqu");
  m_countLabel = bindWidget<engine::ui::Text>("Label_countdown");
  bindButton("Button_next", [this] { onNext(); });
  bindButton("Button_back", [this] { keyBack(); });

  if (m_caption) m_caption->setVisible(true);
  if (m_countLabel) {
    m_countLabel->setString(VerifyCodeCountdown::resendText(0));
    m_countLabel->setVisible(false);
  }
  VerifyCodeCountdown::Face face;
  face.busy = [this] {
    if (m_countLabel) m_countLabel->setVisible(true);
    if (m_caption) m_caption->setVisible(false);
  };
  face.resendTick = [this](double remaining) {
    if (m_countLabel) m_countLabel->setString(VerifyCodeCountdown::resendText(remaining));
  };
  face.ready = [this] {
    if (m_countLabel) m_countLabel->setVisible(false);
    if (m_caption) m_caption->setVisible(true);
  };
  m_countdown = std::make_unique<VerifyCodeCountdown>(button, getRoot().get(), std::move(face));
}

void HallPhoneRetrieve::keyBack() {
  if (HallRetrievePassword* recovery = hub()) {
    recovery->backPhoneRetrieve();
  } else {
    RetrieveWndBase::keyBack();
  }
}

void HallPhoneRetrieve::onGetCode() {
  const std::string phone = textOf(m_phone);
  if (refused(RetrieveFormRules::checkPhone(phone))) return;
  if (m_countdown && refused(m_countdown->busyToast())) return;
  HallReticeveSocketProcesser* out = requests();
  if (!out || !out->sendPhoneRetrieve(phone)) {
    showOffline();
    return;
  }
  onCountDown(kResendSeconds, VerifyCodeCountdown::KIND_RESEND);
}

void HallPhoneRetrieve::onNext() {
  const std::string code = textOf(m_code);
  if (refused(RetrieveFormRules::checkCode(code))) return;
  if (!isValidity()) {
    Toast::getInstance().show(std::string(kExpiredText));
    return;
  }
  const std::string phone = textOf(m_phone);
  if (refused(RetrieveFormRules::checkPhone(phone))) return;
  HallReticeveSocketProcesser* out = requests();
  if (!out || !out->sendVerifyNumber(phone, code)) {
    showOffline();
    return;
  }
  LoadingView::getInstance().show(std::string(kSubmittingText));
}

void HallPhoneRetrieve::onCountDown(double seconds, int kind) {
  if (m_countdown) m_countdown->onCountDown(seconds, kind);
}

}  // namespace app
