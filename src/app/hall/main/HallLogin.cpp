/*
 * Runs the sign-in window, from the tap to the main hall. A login starts from onShow when an
 * account is stored, or from a button, and takes the visitor, desktop or WeChat path; these
 * prepare the identity in the login service and G(). Once the link is up, onNetWorkConnected sends
 * the request, and onRepLogin stores the accepted account and replaces the window stack.
 * m_isVisitor is shared by these steps: it picks the path of a tap and how the reply is stored.
 */
#include "app/hall/main/HallLogin.h"

#include "app/common/DevicePlatform.h"
#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/main/HallMain.h"
#include "app/hall/network/HttpManager.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "app/hall/socket/HallSocketProcesser.h"
#include "engine/core/Ticks.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/util/Json.h"

namespace app {

using engine::Json;
using engine::ui::Widget;

HallLogin::HallLogin(const Json* data)
    : UIWndBase(kLayout, data), m_socketProcesser(std::make_shared<HallSocketProcesser>(this)) {
  // The reply handler is bound before the processor joins the chain, so no login reply can arrive
  // without one.
  bindSocketCmd(HallSocketCmd::CODE_REC_LOGIN, [this](const Json& body) { onRepLogin(body); });
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
}

HallLogin::~HallLogin() {
  // A window dropped without closing must not leave its processor in the chain.
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

// Set by the opener's data; onShow then starts nothing by itself and waits for a tap.
bool HallLogin::isExit() const { return engine::jsonBool(getData(), "isExit", false); }

void HallLogin::onInit() {
  m_btnLogin = bindWidget<engine::ui::Button>("btn_login");
  m_btnLogin1 = bindWidget<engine::ui::Button>("btn_login1");
  m_btnLoginVisitor = bindWidget<engine::ui::Button>("btn_login_visitor");
  m_cbAgreement = bindWidget<engine::ui::CheckBox>("cb_agreement");
  m_btnUser = bindWidget<engine::ui::Button>("btn_user");
  m_title = bindWidget<engine::ui::ImageView>("title");
  m_panServer = bindWidget<Widget>("pan_server");
  m_cbServer1 = bindWidget<engine::ui::CheckBox>("cb_server1");
  m_cbServer2 = bindWidget<engine::ui::CheckBox>("cb_server2");

  auto onTap = [this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); };
  for (engine::ui::Button* button : {m_btnLogin, m_btnLogin1, m_btnLoginVisitor, m_btnUser}) {
    // The layout may lack any of these widgets, so each pointer is tested before use, here and in
    // the rest of the class.
    if (button) button->addTouchEventListener(onTap);
  }
  if (m_btnLogin) m_btnLogin->setVisible(true);
  if (m_btnLogin1) m_btnLogin1->setVisible(false);
  if (m_btnLoginVisitor) m_btnLoginVisitor->setVisible(false);
  if (m_cbAgreement) m_cbAgreement->setSelected(true);
  if (m_title && G().CONFIG_GAEMID == 10008) m_title->loadTexture(kChangzhouTitle);

  const bool debugServers = G().DEBUG > 1;
  if (m_panServer) m_panServer->setVisible(debugServers);
  if (debugServers) showServerView();
}

void HallLogin::onShow() {
  const bool hasAccount = kLoginInfo().getLastAccount().has_value();
  if (!isExit()) {
    if (hasAccount) {
      // This automatic login does not look at the agreement tick, which only the button handlers
      // check.
      login();
    } else if (G().IS_ANDROID_STORE && devicePlatform() == DevicePlatform::Android) {
      LoadingView::getInstance().show(std::string(kVersionCheckText), kVersionCheckSeconds, false);
    }
  }
  applyLoginFace();
}

void HallLogin::applyLoginFace() {
  // The flag is set before the button test because taps and the login reply depend on it even when
  // the layout has no such button.
  m_isVisitor = G().IS_IOS && !kLoginInfo().getIsReview();
  if (!m_btnLogin) return;
  m_btnLogin->loadTextureNormal(m_isVisitor ? kVisitorFace : kLoginFace);
  m_btnLogin->setTitleText(m_isVisitor ? kVisitorTitle : kLoginTitle);
}

void HallLogin::onClose() {
  // The pointer is not reset, so the destructor asks for the same removal again;
  // removeSocketProcesser has to accept a processor that is already gone.
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void HallLogin::onClickButton(Widget* button, Widget::TouchEventType type) {
  // A touch reports several phases; acting on ENDED alone gives one action and one sound per tap.
  if (type != Widget::TouchEventType::ENDED) return;
  SoundManager::playEffect("btn", "hall");
  if (button == m_btnLogin || button == m_btnLogin1) {
    onLoginButton();
  } else if (button == m_btnLoginVisitor) {
    onVisitorButton();
  } else if (button == m_btnUser) {
    onUserAgreement();
  }
}

void HallLogin::onLoginButton() {
  // The tick is checked before either path, so a refused tap shows no loading view and changes no
  // identity.
  if (m_cbAgreement && !m_cbAgreement->isSelected()) {
    Toast::getInstance().show(std::string(kAgreementText));
    return;
  }
  if (m_isVisitor) {
    LoadingView::getInstance().show(std::string(kConnectingText), kSignInSeconds, false);
    // The identity is written to G() before the link is started, so it is in place when the
    // connection event triggers the request.
    setVistorAccount();
    kLoginInfo().getPhoneInfoAndLink();
    return;
  }
  login();
}

// The visitor button makes the next taps visitor logins even when the tick is missing.
void HallLogin::onVisitorButton() {
  m_isVisitor = true;
  if (m_cbAgreement && !m_cbAgreement->isSelected()) {
    Toast::getInstance().show(std::string(kAgreementText));
    return;
  }
  setVistorAccount();
  kLoginInfo().getPhoneInfoAndLink();
}

void HallLogin::onUserAgreement() {
  if (isPhonePlatform()) {
    NativeCall::getInstance().callNative(Json{{"cmd", NativeCall::CMD_USER_AGREEMENT}});
  } else {
    Toast::getInstance().show(std::string(kUserAgreementToast));
  }
}

// Picks one of three ways: a desktop links at once, a phone with a stored refresh token renews it
// over HTTP, and a phone without one opens the WeChat login through the native bridge.
void HallLogin::login() {
  LoadingView::getInstance().show(std::string(kConnectingText), kSignInSeconds, false);
  if (!isPhonePlatform()) {
    // Desktops skip WeChat: the request carries the build's test identity.
    kLoginInfo().getPhoneInfoAndLink();
    return;
  }
  LoginInfo& login = kLoginInfo();
  const std::string refreshToken = login.getRefreshToken();
  if (!refreshToken.empty()) {
    HttpManager::getWeChatRefresh_token(Json{{"refresh_token", refreshToken}, {"openid", login.getOpenId()}});
    return;
  }
  // The callbacks capture nothing of this window, so it may close during the delay or while WeChat
  // is open; the reply goes to whichever login service is in force by then.
  engine::Director::getInstance().getScheduler().scheduleOnce(
      [] {
        NativeCall::getInstance().callNative(Json{{"cmd", NativeCall::CMD_WECHAT_LOGIN}},
                                             [](const Json& reply) { kLoginInfo().weChatLoginCallBack(reply); });
      },
      engine::secondsToTicks(kWeChatLoginDelay));
}

void HallLogin::setVistorAccount() {
  const std::string stored = kLoginInfo().getVisitorAccount();
  // Nothing is stored here: the account is kept only once the server has accepted it.
  G().WX_OPENID = stored.empty() ? LoginInfo::createVisitorAccount() : stored;
  G().WX_NAME = G().MODEL;
}

void HallLogin::onNetWorkConnected() {
  // Connecting and logging in are separate steps: the paths above only prepare the link, and the
  // login request leaves here.
  kLoginInfo().requestLogin();
  LoadingView::getInstance().show(std::string(kLoggingInText), kSignInSeconds, false);
}

void HallLogin::onRepLogin(const Json& body) {
  // Replacing the stack drops this window; it must live until the handler is done.
  auto self = shared_from_this();
  LoadingView::getInstance().hide();
  // A reply without su counts as 0 and is refused; only 1 and 5 are accepted.
  const int su = engine::jsonInt(body, "su", 0);
  if (su != 1 && su != 5) {
    const std::string refusal = engine::jsonString(body, "de");
    Toast::getInstance().show(refusal.empty() ? std::string(kLoginFailedText) : refusal);
    // The refused connection is closed, so another attempt has to connect again and passes through
    // onNetWorkConnected once more.
    SocketManager::getInstance().closeSocket();
    return;
  }
  // The checks run in this order because operator[] on a const object must not be given a missing
  // key.
  const bool hasPassword = body.is_object() && body.contains("pa") && body["pa"].is_string();
  const std::string account = engine::jsonString(body, "ac");
  if (m_isVisitor) {
    // A visitor's account has its own record and is kept without the password, so it does not
    // overwrite the ordinary account stored below.
    if (hasPassword && !account.empty()) kLoginInfo().recordVisitorAccountInfo(account);
    UIManager::getInstance().replaceWnd<HallMain>();
    return;
  }
  if (hasPassword && !account.empty()) {
    kLoginInfo().recordAccountInfo(Json{{"act", account}, {"pwd", body["pa"]}});
  }
  UIManager::getInstance().replaceWnd<HallMain>();
  if (isPhonePlatform()) {
    Json voice{{"cmd", NativeCall::CMD_VOICE_LOGIN}, {"niN", engine::jsonString(body, "niN")}};
    // Copied as received, whether number or text, and left out when the reply has none.
    if (body.contains("usI")) voice["usI"] = body["usI"];
    NativeCall::getInstance().callNative(voice);
  }
}

void HallLogin::showServerView() {
  if (!m_cbServer1 || !m_cbServer2) return;
  // Only a stored "2" means the test server; "1", or nothing stored yet, selects the development
  // server.
  const bool test = engine::KeyValueStore::getInstance().getStringForKey(kServerKey) == "2";
  m_cbServer1->setSelected(!test);
  m_cbServer2->setSelected(test);
  G().SERVER_IP = test ? G().SERVER_IP_TEST : G().SERVER_IP_DEV;
  m_cbServer1->addEventListener([this](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
    // Tapping the ticked box would untick it and leave no server chosen, so it is ticked again.
    // Only a change to the other box reaches chooseServer.
    if (type == engine::ui::CheckBox::EventType::SELECTED) chooseServer(1);
    else m_cbServer1->setSelected(true);  // the ticked box stays ticked
  });
  m_cbServer2->addEventListener([this](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
    if (type == engine::ui::CheckBox::EventType::SELECTED) chooseServer(2);
    else m_cbServer2->setSelected(true);
  });
}

// This relies on setSelected not calling the listeners: if it did, unticking the other box would
// run its listener, which ticks it again. Only the address is switched here; no connection is
// opened or closed.
void HallLogin::chooseServer(int which) {
  (which == 1 ? m_cbServer2 : m_cbServer1)->setSelected(false);
  engine::KeyValueStore::getInstance().setStringForKey(kServerKey, which == 1 ? "1" : "2");
  // Accounts of one server mean nothing on the other.
  kLoginInfo().clearAccountInfo();
  G().SERVER_IP = which == 1 ? G().SERVER_IP_DEV : G().SERVER_IP_TEST;
}

void HallLogin::keyBack() {
  // The quit question may outlive the login service; the exit is asked of the one in force.
  CommonDialog::askToQuit([] { kLoginInfo().exitApp(); });
}

}  // namespace app
