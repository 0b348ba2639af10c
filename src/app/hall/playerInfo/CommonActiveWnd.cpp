/*
 * Checks an activation form and sends it as one user-info change. A submit passes through three
 * stages: the rules, handing the typed password to the centre, and the request followed by the
 * loading view. A refusal or an unsent request ends it early, with the fields left as typed.
 */
#include "app/hall/playerInfo/CommonActiveWnd.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/hall/common/LoadingView.h"
#include "app/hall/playerInfo/AccountFormRules.h"
#include "app/hall/playerInfo/PlayerInfoWnd.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Text.h"

namespace app {

namespace rules = AccountFormRules;

CommonActiveWnd::CommonActiveWnd(std::string award, SocketProcesserDelegate* centre)
    : AccountWndBase(kLayout, nullptr, centre), m_award(std::move(award)) {}

void CommonActiveWnd::onInit() {
  if (auto* award = bindWidget<engine::ui::Text>("lab_bean_num")) award->setString(m_award);
  m_account = bindEditBox("tf_account");
  m_pwd = bindEditBox("tf_pwd");
  m_pwd2 = bindEditBox("tf_pwd2");
  m_id = bindEditBox("tf_id");
  m_name = bindEditBox("tf_name");
  bindButton("btn_submit", [this] { onSubmit(); });
  bindBack();
}

void CommonActiveWnd::onSubmit() {
  const std::string account = textOf(m_account);
  const std::string password = textOf(m_pwd);
  const std::string id = textOf(m_id);
  const std::string name = textOf(m_name);
  // All six checks run before firstOf picks a result, so the later ones must cope with input an
  // earlier one refuses, such as empty fields.
  if (refused(rules::firstOf({rules::checkAccount(account), rules::checkPassword(password),
                              rules::checkConfirmation(password, textOf(m_pwd2)),
                              rules::checkAccountAndPassword(account, password), rules::checkIdCard(id),
                              rules::checkName(name)}))) {
    return;
  }
  // Held before sending, so the password is in place whenever the reply comes. Without a centre
  // this step is skipped and the request still goes out.
  if (PlayerInfoWnd* info = centre()) info->holdTypedPassword(UserServiceRequest::TY_COMMON_ACTIVATION, password);
  if (!sendRequest(HallSocketCmd::CODE_SEND_MODIFYUSERINFO,
                   UserServiceRequest::commonActivation(id, password, account, name))) {
    return;
  }
  LoadingView::getInstance().show();
}

}  // namespace app
