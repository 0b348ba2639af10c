#include "app/hall/retrievepassword/HallComplaintInputInfo.h"

#include "app/hall/retrievepassword/HallRetrievePassword.h"
#include "app/hall/retrievepassword/RetrieveFormRules.h"
#include "engine/util/Json.h"

namespace app {

HallComplaintInputInfo::HallComplaintInputInfo() : RetrieveWndBase(kLayout) {}

void HallComplaintInputInfo::onInit() {
  m_account = bindEditBox("TextField_account");
  m_name = bindEditBox("TextField_compellation");
  m_idCard = bindEditBox("TextField_id_card");
  bindButton("Button_next", [this] { onNext(); });
  bindButton("Button_back", [this] { keyBack(); });
}

void HallComplaintInputInfo::keyBack() {
  if (HallRetrievePassword* recovery = hub()) {
    recovery->backComplaintInputInfo();
  } else {
    RetrieveWndBase::keyBack();
  }
}

void HallComplaintInputInfo::onNext() {
  const std::string account = textOf(m_account);
  const std::string name = textOf(m_name);
  const std::string idCard = textOf(m_idCard);
  if (refused(RetrieveFormRules::checkAppealAccount({account, name, idCard}))) return;
  if (HallRetrievePassword* recovery = hub()) {
    recovery->nextStepComplaintDetailed(
        engine::Json{{"accountId", account}, {"compellation", name}, {"idCard", idCard}});
  }
}

}  // namespace app
