/*
 * The typed values are read once per submit, run through the form rules and stored in m_checked
 * only when checkCode returns true. The 50007 body is built later from that copy, after the centre
 * has seen a positive 50036 reply and called submitData, so edits made in the boxes meanwhile do
 * not reach the request.
 */
#include "app/hall/playerInfo/PhoneActiveWnd.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/hall/playerInfo/AccountFormRules.h"
#include "app/hall/playerInfo/PlayerInfoWnd.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "engine/ui/Text.h"

namespace app {

namespace rules = AccountFormRules;

PhoneActiveWnd::PhoneActiveWnd(std::string award, SocketProcesserDelegate* centre)
    : VerifyCodeWnd(kLayout, nullptr, centre), m_award(std::move(award)) {}

void PhoneActiveWnd::onInit() {
  if (auto* award = bindWidget<engine::ui::Text>("lab_bean_num")) award->setString(m_award);
  m_phone = bindEditBox("tf_phone");
  m_pwd = bindEditBox("tf_pwd");
  m_pwd2 = bindEditBox("tf_pwd2");
  m_id = bindEditBox("tf_id");
  m_name = bindEditBox("tf_name");
  m_code = bindEditBox("tf_code");
  bindCodeButton([this] { requestCodeAfterPhoneRule(m_phone); });
  bindButton("btn_submit", [this] { onSubmit(); });
  bindBack();
}

void PhoneActiveWnd::onSubmit() {
  Checked fields{textOf(m_phone), textOf(m_pwd), textOf(m_id), textOf(m_name)};
  const std::string code = textOf(m_code);
  // The confirmation is compared here and not kept, since the request carries the password alone.
  if (refused(rules::firstOf({rules::checkPhone(fields.phone), rules::checkPassword(fields.password),
                              rules::checkConfirmation(fields.password, textOf(m_pwd2)),
                              rules::checkIdCard(fields.idCard), rules::checkName(fields.name),
                              rules::checkCode(code)}))) {
    return;
  }
  if (checkCode(fields.phone, code)) m_checked = std::move(fields);
}

void PhoneActiveWnd::submitData(int /*step*/) {
  const nlohmann::json body =
      UserServiceRequest::phoneActivation(m_checked.password, m_checked.phone, checkedCode(), m_checked.idCard,
                                          m_checked.name);
  // Held under the same ty before sending, because the reply handler takes the password by ty.
  // Without a centre the request still goes out.
  if (PlayerInfoWnd* info = centre()) info->holdTypedPassword(UserServiceRequest::TY_PHONE_ACTIVATION, m_checked.password);
  sendAccepted(body);
}

}  // namespace app
