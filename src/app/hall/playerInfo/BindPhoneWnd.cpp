#include "app/hall/playerInfo/BindPhoneWnd.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/hall/playerInfo/AccountFormRules.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "engine/ui/Text.h"

namespace app {

namespace rules = AccountFormRules;

BindPhoneWnd::BindPhoneWnd(std::string award, SocketProcesserDelegate* centre)
    : VerifyCodeWnd(kLayout, nullptr, centre), m_award(std::move(award)) {}

void BindPhoneWnd::onInit() {
  if (auto* tip = bindWidget<engine::ui::Text>("lab_tip2")) tip->setString("2、首次绑定成功后可获赠" + m_award + "金豆");
  m_id = bindEditBox("tf_id");
  m_phone = bindEditBox("tf_phone");
  m_code = bindEditBox("tf_code");
  bindCodeButton([this] { requestCodeAfterPhoneRule(m_phone); });
  bindButton("btn_submit", [this] { onSubmit(); });
  bindBack();
}

void BindPhoneWnd::onSubmit() {
  const std::string phone = textOf(m_phone);
  const std::string code = textOf(m_code);
  const std::string id = textOf(m_id);
  if (refused(rules::firstOf({rules::checkPhone(phone), rules::checkCode(code),
                              id.empty() ? std::nullopt : rules::checkIdCard(id)}))) {
    return;
  }
  if (!checkCode(phone, code)) return;
  m_checkedId = id;
  m_checkedPhone = phone;
}

void BindPhoneWnd::submitData(int /*step*/) {
  sendAccepted(UserServiceRequest::bindPhone(m_checkedId, m_checkedPhone, checkedCode()));
}

}  // namespace app
