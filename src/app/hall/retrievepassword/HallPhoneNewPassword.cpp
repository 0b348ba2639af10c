#include "app/hall/retrievepassword/HallPhoneNewPassword.h"

#include "app/hall/common/LoadingView.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/retrievepassword/HallReticeveSocketProcesser.h"
#include "app/hall/retrievepassword/HallRetrievePassword.h"
#include "app/hall/retrievepassword/RetrieveFormRules.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

HallPhoneNewPassword::HallPhoneNewPassword(const engine::Json& reply)
    : RetrieveWndBase(kLayout, &reply), phone(engine::jsonString(getData(), "id")) {}

void HallPhoneNewPassword::onInit() {
  if (auto* account = bindWidget<engine::ui::Text>("Label_account_text")) {
    const std::int64_t userId = kUserInfo().getUserId();
    account->setString(userId == 0 ? std::string() : std::to_string(userId));
  }
  m_password = bindEditBox("TextField_new_password");
  m_confirm = bindEditBox("TextField_confirm_password");
  bindButton("Button_next", [this] { onNext(); });
  bindButton("Button_back", [this] { keyBack(); });
}

void HallPhoneNewPassword::keyBack() {
  if (HallRetrievePassword* recovery = hub()) {
    recovery->backPhoneNewPassword();
  } else {
    RetrieveWndBase::keyBack();
  }
}

void HallPhoneNewPassword::onNext() {
  const std::string password = textOf(m_password);
  if (refused(RetrieveFormRules::checkNewPassword(password, textOf(m_confirm)))) return;
  HallReticeveSocketProcesser* out = requests();
  if (!out || !out->sendNewPassword(kUserInfo().getUserId(), password, phone)) {
    showOffline();
    return;
  }
  LoadingView::getInstance().show(std::string(kSendingText));
}

}  // namespace app
