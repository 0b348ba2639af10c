#include "app/hall/retrievepassword/HallComplaintDetailed.h"

#include "app/hall/network/SocketManager.h"
#include "app/hall/retrievepassword/HallReticeveSocketProcesser.h"
#include "app/hall/retrievepassword/HallRetrievePassword.h"
#include "app/hall/retrievepassword/RetrieveFormRules.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/util/Json.h"

namespace app {

namespace {

constexpr const char* kFieldNames[] = {
    "TextField_account",    "TextField_zhuche_time",  "TextField_denglu_time", "TextField_jindou",
    "TextField_zhi_jindou", "TextField_yuanbao",      "TextField_zhi_yuanbao", "TextField_jine",
    "TextField_chongzhi_time", "TextField_dianhua",
};

}  // namespace

HallComplaintDetailed::HallComplaintDetailed(const engine::Json& record)
    : RetrieveWndBase(kLayout, &record), m_socketProcesser(std::make_shared<HallReticeveSocketProcesser>(this)) {
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
}

HallComplaintDetailed::~HallComplaintDetailed() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void HallComplaintDetailed::onInit() {
  for (const char* name : kFieldNames) m_fields.emplace_back(name, bindEditBox(name));
  if (engine::ui::EditBox* account = getField("TextField_account")) {
    account->setText(engine::jsonString(getData(), "accountId"));
  }
  m_noRecharge = bindWidget<engine::ui::CheckBox>("CheckBox_jine_wu");
  m_recharge = bindWidget<engine::ui::CheckBox>("CheckBox_jine");
  for (auto [box, other] : {std::pair{m_noRecharge, m_recharge}, std::pair{m_recharge, m_noRecharge}}) {
    if (!box) continue;
    box->setSelected(false);
    box->addEventListener([other = other](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
      if (type == engine::ui::CheckBox::EventType::SELECTED && other) other->setSelected(false);
    });
  }
  bindButton("Button_next", [this] { onNext(); });
  bindButton("Button_back", [this] { keyBack(); });
}

void HallComplaintDetailed::onClose() { SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get()); }

void HallComplaintDetailed::keyBack() {
  if (HallRetrievePassword* recovery = hub()) {
    recovery->backComplaintDetailed();
  } else {
    RetrieveWndBase::keyBack();
  }
}

engine::ui::EditBox* HallComplaintDetailed::getField(const std::string& name) const {
  for (const auto& [fieldName, box] : m_fields) {
    if (fieldName == name) return box;
  }
  return nullptr;
}

std::string HallComplaintDetailed::fieldText(const std::string& name) const { return textOf(getField(name)); }

void HallComplaintDetailed::onNext() {
  HallReticeveSocketProcesser::Complaint appeal;
  appeal.account = fieldText("TextField_account");
  appeal.legalName = engine::jsonString(getData(), "compellation");
  appeal.idCard = engine::jsonString(getData(), "idCard");
  appeal.registered = fieldText("TextField_zhuche_time");
  appeal.lastLogin = fieldText("TextField_denglu_time");
  appeal.beansFrom = fieldText("TextField_jindou");
  appeal.beansTo = fieldText("TextField_zhi_jindou");
  appeal.ingotsFrom = fieldText("TextField_yuanbao");
  appeal.ingotsTo = fieldText("TextField_zhi_yuanbao");
  appeal.recharge = fieldText("TextField_jine");
  appeal.rechargeTime = fieldText("TextField_chongzhi_time");
  appeal.contactPhone = fieldText("TextField_dianhua");
  if (refused(RetrieveFormRules::checkAppealDetails({appeal.account, appeal.registered, appeal.lastLogin,
                                                     appeal.beansFrom, appeal.beansTo, appeal.ingotsFrom,
                                                     appeal.ingotsTo, appeal.contactPhone}))) {
    return;
  }
  HallRetrievePassword* recovery = hub();
  HallReticeveSocketProcesser* out = requests();
  if (!recovery || !out || !out->sendComplaintInfo(appeal)) {
    showOffline();
    return;
  }
  recovery->nextStepComplaintOperationYes();
}

}  // namespace app
