/*
 * Sends one ID-card number as a user-info change once it passes the card rule, then waits behind
 * the loading view.
 */
#include "app/hall/playerInfo/IdBindWnd.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/hall/common/LoadingView.h"
#include "app/hall/playerInfo/AccountFormRules.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Text.h"

namespace app {

IdBindWnd::IdBindWnd(std::string award, SocketProcesserDelegate* centre)
    : AccountWndBase(kLayout, nullptr, centre), m_award(std::move(award)) {}

void IdBindWnd::onInit() {
  if (auto* award = bindWidget<engine::ui::Text>("lab_bean_num")) award->setString(m_award);
  m_id = bindEditBox("tf_id");
  bindButton("btn_submit", [this] { onSubmit(); });
  bindBack();
}

void IdBindWnd::onSubmit() {
  const std::string id = textOf(m_id);
  // Runs on an empty field too, unlike phone binding, where the ID may be left out.
  if (refused(AccountFormRules::checkIdCard(id))) return;
  // An unsent request returns before the loading view opens, as no reply would follow.
  if (!sendRequest(HallSocketCmd::CODE_SEND_MODIFYUSERINFO, UserServiceRequest::bindIdCard(id))) return;
  LoadingView::getInstance().show();
}

}  // namespace app
