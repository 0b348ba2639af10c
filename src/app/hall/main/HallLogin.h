#pragma once
// The login window: the client's first window and the only way into the hall.
//
// The main scene pushes it at start; it comes back (replacing the whole stack, with `isExit`
// true in its data) after a logout, a kick, a network failure or a game left with the
// connection down. It signs the player in:
//   - at once when an account is saved and the window did not come back with the exit mark;
//   - otherwise on a tap of the login button: WeChat on phones (the stored refresh token, or
//     the native WeChat login), the build's test identity on desktops, or the visitor login in
//     an iOS-store build the server has not yet marked as past review.
// The phone data and the connection follow (LoginInfo); when the connection is up the window
// sends the login request, and a successful reply saves the returned account and replaces the
// stack with the main hall. A refusal shows the server's text and closes the connection.
//
// Its own hall processor is registered when the window is created, so it stands first in the
// chain and hears the connection events; it is removed when the window closes.
//
// The version-check wait of an Android-store build without a saved account (a loading view of
// at most 120 s, which the return to the foreground ends) runs on Android only: that is where
// a host checks the version. A desktop has no such host, and nothing would end the wait there.
#include <memory>
#include <optional>
#include <string>

#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class Button;
class CheckBox;
class ImageView;
class Widget;
}  // namespace engine::ui

namespace app {

class HallSocketProcesser;

class HallLogin : public UIWndBase {
 public:
  static constexpr const char* kClassName = "HallLogin";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hallLogin";

  static constexpr const char* kLoginFace = "hall/loginUI/btn_login.png";
  static constexpr const char* kVisitorFace = "hall/loginUI/btn_login_visitor.png";
  static constexpr const char* kChangzhouTitle = "hall/loginUI/title_changzhou.png";
  // The pictures carry no words; the button's title says which login it is.
  static constexpr const char* kLoginTitle = "微信登录";
  static constexpr const char* kVisitorTitle = "游客登录";

  static constexpr const char* kVersionCheckText = "正在检测版本更新，请稍后...";
  static constexpr const char* kConnectingText = "正在连接服务器，请稍后...";
  static constexpr const char* kLoggingInText = "正在登录，请稍后...";
  static constexpr const char* kAgreementText = "请勾选用户协议";
  static constexpr const char* kLoginFailedText = "登录失败";
  static constexpr const char* kUserAgreementToast = "用户协议";
  static constexpr double kVersionCheckSeconds = 120;
  static constexpr double kSignInSeconds = 1000;
  // The native WeChat login goes out this long after the tap.
  static constexpr double kWeChatLoginDelay = 0.1;

  // Key-value key of the debug server choice: "2" the test server, anything else the
  // development server.
  static constexpr const char* kServerKey = "server";

  // `data` may hold `isExit`.
  explicit HallLogin(const engine::Json* data = nullptr);
  explicit HallLogin(const engine::Json& data) : HallLogin(&data) {}
  ~HallLogin() override;

  void onInit() override;
  void onShow() override;
  void onResume() override {}
  void onClose() override;
  void keyBack() override;
  void onNetWorkConnected() override;

  // Acts on the release of a touch only; every tap first plays the click effect.
  void onClickButton(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);
  // Starts a WeChat or desktop sign-in.
  void login();
  // Sets the visitor identity: the stored visitor account, or a new one.
  void setVistorAccount();
  // The login reply 10021.
  void onRepLogin(const engine::Json& body);
  // The debug server chooser (debug level above 1).
  void showServerView();

  bool isVisitor() const { return m_isVisitor; }
  bool isExit() const;
  const std::shared_ptr<HallSocketProcesser>& getSocketProcesser() const { return m_socketProcesser; }

 private:
  void onLoginButton();
  void onVisitorButton();
  void onUserAgreement();
  void chooseServer(int which);
  void applyLoginFace();

  bool m_isVisitor = false;
  std::shared_ptr<HallSocketProcesser> m_socketProcesser;
  engine::ui::Button* m_btnLogin = nullptr;
  engine::ui::Button* m_btnLogin1 = nullptr;
  engine::ui::Button* m_btnLoginVisitor = nullptr;
  engine::ui::CheckBox* m_cbAgreement = nullptr;
  engine::ui::Button* m_btnUser = nullptr;
  engine::ui::ImageView* m_title = nullptr;
  engine::ui::Widget* m_panServer = nullptr;
  engine::ui::CheckBox* m_cbServer1 = nullptr;
  engine::ui::CheckBox* m_cbServer2 = nullptr;
};

}  // namespace app
