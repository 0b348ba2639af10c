/*
 * Checks the old, new and repeated password together and sends the change to the server. The new
 * password is also handed to the centre, since the request is the last this window does with it.
 */
#include "app/hall/playerInfo/ModifyPwdWnd.h"

#include <nlohmann/json.hpp>

#include "app/hall/common/LoadingView.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/playerInfo/AccountFormRules.h"
#include "app/hall/playerInfo/PlayerInfoWnd.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Text.h"

namespace app {

ModifyPwdWnd::ModifyPwdWnd(SocketProcesserDelegate* centre) : AccountWndBase(kLayout, nullptr, centre) {}

void ModifyPwdWnd::onInit() {
  if (auto* id = bindWidget<engine::ui::Text>("lab_id")) id->setString("您的账号：" + kUserInfo().getAccountName());
  m_old = bindEditBox("tf_pwd_old");
  m_new = bindEditBox("tf_pwd_new");
  m_yes = bindEditBox("tf_pwd_yes");
  bindButton("btn_submit", [this] { onSubmit(); });
  bindBack();
}

void ModifyPwdWnd::onSubmit() {
  const std::string oldPassword = textOf(m_old);
  const std::string newPassword = textOf(m_new);
  // The repeated entry serves this check alone and is not sent.
  if (refused(AccountFormRules::checkPasswordChange(oldPassword, newPassword, textOf(m_yes)))) return;
  // Has to come before the request so that the new password, not the old one, is waiting when the
  // reply arrives. With no centre nothing is held, but the request still goes out.
  if (PlayerInfoWnd* info = centre()) info->holdTypedPassword(UserServiceRequest::TY_PASSWORD, newPassword);
  if (!sendRequest(HallSocketCmd::CODE_SEND_MODIFYUSERINFO,
                   UserServiceRequest::modifyPassword(oldPassword, newPassword))) {
    return;
  }
  LoadingView::getInstance().show();
}

}  // namespace app
