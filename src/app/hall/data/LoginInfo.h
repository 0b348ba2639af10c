#pragma once
// The login service: gathers the phone information, opens the connection, builds and sends
// the login request, and keeps the saved accounts, the visitor account, two counters and two
// flags.
//
// Sign-in roads (the login window picks the entry):
//   phone with a stored refresh token  HttpManager::getWeChatRefresh_token -> user info -> link
//   phone without one                  native WeChat login 1012 -> weChatLoginCallBack ->
//                                      access token -> user info -> link
//   desktop                            getPhoneInfoAndLink at once (the build's test identity)
//   visitor                            the window sets WX_OPENID and WX_NAME, then link
// "Link" is getPhoneInfoAndLink: native command 1001, whose answer replaces the device
// settings and, when the host reports a network, opens the connection. The connected event
// reaches the login window, which calls requestLogin.
//
// Where things are kept. Credentials live in the protected store (engine::ProtectedStore),
// never in the ordinary key-value file:
//   "account"          text: JSON array of {act, pwd, optional status}, newest first
//   "visitor_account"  text: this device's visitor id
//   "access_token", "openid", "refresh_token"   the WeChat values of the last sign-in
// The rest is in the ordinary key-value store:
//   "VisitorRegisterTime", "VisitorActiveTime"  integer counters, 0 by default
//   "cf_isNewer"       boolean, true by default: the first-run tips are still to be shown
//   "reveiw_version"   boolean, false by default (spelled so): set once the server's room
//                      configuration named a review version other than this build's
// No credential, and no request or reply that carries one, is written to the log.
//
// The service holds no state of its own: what it keeps is in the stores, which outlive the
// application; the identity settings (`G().WX_*`) keep the last sign-in's values, so a
// reconnection sends the same login request again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/JsonFwd.h"

namespace app {

class LoginInfo {
 public:
  // Keys of the protected store.
  static constexpr std::string_view kAccountKey = "account";
  static constexpr std::string_view kVisitorAccountKey = "visitor_account";
  static constexpr std::string_view kAccessTokenKey = "access_token";
  static constexpr std::string_view kOpenIdKey = "openid";
  static constexpr std::string_view kRefreshTokenKey = "refresh_token";
  // Keys of the ordinary store.
  static constexpr std::string_view kVisitorRegisterKey = "VisitorRegisterTime";
  static constexpr std::string_view kVisitorActiveKey = "VisitorActiveTime";
  static constexpr std::string_view kIsNewerKey = "cf_isNewer";
  static constexpr std::string_view kIsReviewKey = "reveiw_version";

  // The no-network dialog comes this long after the phone information.
  static constexpr double kNoNetworkDialogDelay = 0.01;

  static constexpr const char* kLoggingInText = "正在登录，请稍后...";
  static constexpr const char* kNoWeChatText = "您未安装微信,请安装微信后重试";
  static constexpr const char* kNoNetworkText = "网络未连接，请检查您的网络是否正常再进入游戏";

  static LoginInfo& getInstance();
  static void releaseInstance();
  // Releases the service; the next use creates it anew.
  static void cleanup();
  // What "退出游戏" of the no-network dialog and the login window's quit question do: the shell's
  // wiring installs the end of the application. Without it they only close.
  void setAppExit(std::function<void()> exitApp);
  void exitApp() const;

  // --- phone information and connection ------------------------------------------------------
  // Sends native command 1001 with getPhoneInfoCallBack as the answer's callback.
  void getPhoneInfoAndLink();
  // The answer of 1001. Each of `imei`, `model`, `pu`, `spid`, `version`, `netmode` that the
  // answer carries replaces IMEI, MODEL, REGION, SPID, VERSION, NETMODE (a missing key, or a
  // value of no use, keeps the current one); then checkNetWork(NETMODE) and, when it passes,
  // openSocket. A null or non-record answer changes nothing.
  void getPhoneInfoCallBack(const engine::Json& reply);
  // True for a mode above 0. Otherwise false, and kNoNetworkDialogDelay later the two-button
  // dialog ("退出游戏" ends the application, "关闭" only closes it) and the loading view hidden.
  bool checkNetWork(int mode);

  // --- WeChat --------------------------------------------------------------------------------
  // The answer of native command 1012 {errCode, appid, secret, code}. errCode 0: the loading
  // view "正在登录，请稍后..." and the access-token request; -8: the loading view hidden and
  // the toast kNoWeChatText; anything else: the loading view hidden. The secret goes into the
  // one access-token request and is kept nowhere.
  void weChatLoginCallBack(const engine::Json& reply);

  // The stored WeChat values, "" when none.
  std::string getAccessToken() const;
  std::string getOpenId() const;
  std::string getRefreshToken() const;
  // Stores each of `access_token`, `openid`, `refresh_token` that a token reply carries (as
  // text); the others keep their stored values.
  void recordWeChatTokens(const engine::Json& reply);
  // The expired-token answer: the stored refresh token becomes "", so the next sign-in takes
  // the native WeChat login.
  void clearRefreshToken();

  // --- login request 10020 -------------------------------------------------------------------
  // Sets OS from the platform, then sends loginRequestBody() with code type 1.
  void requestLogin();
  // The body of 10020 from the settings as they are now:
  //   os int, sp int, ve text, neF int, ac text, niN text, se int, wxP text, wxC text,
  //   wxC0 text, he text, gaI int, apI text.
  engine::Json loginRequestBody() const;
  // OS of the login request: 1 on Android and Windows, 2 on iOS and Mac, else (the Linux
  // desktop) `current`, the build's setting.
  static int osCodeFor(int current);

  // --- saved accounts ("account", newest first) ----------------------------------------------
  // A record {act, pwd} is put first unless a saved record has the same act and pwd.
  void recordAccountInfo(const engine::Json& record);
  // The first saved record is taken out; unless a remaining record has the same act and pwd
  // (then nothing is stored at all), the new record is put first of the shortened list.
  void recordAccountInfoAndClearOld(const engine::Json& record);
  // The first saved record with the same act gets the new pwd; the list is stored.
  void changeAccountPwd(const engine::Json& record);
  // Positions count from 0. The record there is removed (a visitor record, status 0, takes
  // one off "VisitorRegisterTime"); false, and nothing changes, past the end of the list.
  bool delAccountInfo(std::size_t position);
  // The first record and the one at the position change places; false, and nothing changes,
  // past the end of the list.
  bool changeAccountInfo(std::size_t position);
  // The first saved record, or nothing when the list is empty.
  std::optional<engine::Json> getLastAccount() const;
  // The saved list (an array), or nothing when no readable list is stored.
  std::optional<engine::Json> getAccountRecord() const;
  // Stores an empty list ("{}") and sets both visitor counters to 0.
  void clearAccountInfo();

  // --- visitor -------------------------------------------------------------------------------
  void recordVisitorAccountInfo(std::string_view visitorId);
  std::string getVisitorAccount() const;  // "" when none
  // A new visitor id: "visitor", the time in whole seconds, then three numbers each from 1000
  // to 10000, all without separators; the numbers come from the secure random source.
  static std::string createVisitorAccount(std::int64_t seconds);
  static std::string createVisitorAccount();  // at the current time

  void recordVisitorRegister();
  int getVisitorRegisterTime() const;
  void recordVisitorActive();
  int getVisitorActiveTime() const;

  // --- flags ---------------------------------------------------------------------------------
  bool getIsNewer() const;
  void setIsNewer(bool isNewer);
  bool getIsReview() const;
  // Stores true; nothing stores false again.
  void setIsReview();

 private:
  std::function<void()> m_appExit;
};

// Global alias of the service.
LoginInfo& kLoginInfo();

}  // namespace app
