// The login window: what it does when it shows, its button, the login reply, the debug server
// chooser and the user agreement. Logins run against the scripted game server on 127.0.0.1.
#include <regex>

#include "LobbyTestSupport.h"

namespace app::test {
namespace {

class HallLoginTest : public LobbyTest {
 protected:
  std::shared_ptr<HallLogin> open(bool isExit = false) {
    return isExit ? stack().pushWnd<HallLogin>(Json{{"isExit", true}}) : stack().pushWnd<HallLogin>();
  }
  static void tapWidget(const UIWndBase& wnd, const std::string& name) {
    auto* node = engine::ui::findNodeByName(wnd.getRoot().get(), name);
    ASSERT_NE(node, nullptr) << name;
    tap(*node);
  }
};

// Saved account x exit mark x Android-store build, on Android: only a saved account without the
// exit mark signs in by itself (WeChat's native login 0.1 s later); only an Android-store build
// without an account waits for the version check; the exit mark stops both.
TEST_F(HallLoginTest, ShowMatrix) {
  struct Row {
    bool saved, isExit, androidStore;
    bool signsIn, versionCheck;
  };
  const Row rows[] = {
      {true, false, true, true, false},   {true, false, false, true, false},
      {true, true, true, false, false},   {true, true, false, false, false},
      {false, false, true, false, true},  {false, false, false, false, false},
      {false, true, true, false, false},  {false, true, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "saved " << row.saved << " exit " << row.isExit << " store "
                                      << row.androidStore);
    restart();
    setDevicePlatform(DevicePlatform::Android);
    G().IS_ANDROID_STORE = row.androidStore;
    if (row.saved) saveAccount();
    auto wnd = open(row.isExit);
    EXPECT_EQ(loadingShows(HallLogin::kConnectingText), row.signsIn);
    EXPECT_EQ(loadingShows(HallLogin::kVersionCheckText), row.versionCheck);
    step(0.15);
    EXPECT_EQ(nativeSent(NativeCall::CMD_WECHAT_LOGIN).size(), row.signsIn ? 1u : 0u);
    if (row.versionCheck) {
      // It swallows taps and stays for 120 s, unless the application comes back to the front.
      step(100);
      EXPECT_TRUE(loadingShows(HallLogin::kVersionCheckText));
      step(20);
      EXPECT_FALSE(loadingVisible());
    }
  }
}

// A desktop has no host to check the version: the window waits for a tap at once.
TEST_F(HallLoginTest, DesktopSkipsTheVersionCheckWait) {
  G().IS_ANDROID_STORE = true;
  open();
  EXPECT_FALSE(loadingVisible());
}

// The face of the login button: the visitor's exactly in an iOS-store build whose review flag is
// still unset; the next show after the flag is set gives the WeChat face.
TEST_F(HallLoginTest, ButtonFaceFollowsTheIosStoreSettingAndTheReviewFlag) {
  struct Row {
    bool ios, review, visitor;
  };
  for (const Row row : {Row{true, false, true}, Row{true, true, false}, Row{false, false, false},
                        Row{false, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "ios " << row.ios << " review " << row.review);
    restart();
    G().IS_IOS = row.ios;
    if (row.review) kLoginInfo().setIsReview();
    auto wnd = open(true);
    EXPECT_EQ(wnd->isVisitor(), row.visitor);
    auto* button = widget<engine::ui::Button>(*wnd, "btn_login");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalTextureName(), row.visitor ? HallLogin::kVisitorFace : HallLogin::kLoginFace);
  }
}

// Without the tick neither login button starts anything: no phone data, no connection.
TEST_F(HallLoginTest, UntickedAgreementGivesTheToastAndSendsNothing) {
  startPeer();
  for (const char* button : {"btn_login", "btn_login_visitor"}) {
    SCOPED_TRACE(button);
    auto wnd = open(true);
    auto* tick = widget<engine::ui::CheckBox>(*wnd, "cb_agreement");
    ASSERT_NE(tick, nullptr);
    tick->setSelected(false);
    auto* target = widget<engine::ui::Button>(*wnd, button);
    ASSERT_NE(target, nullptr);
    target->setVisible(true);  // the visitor button is hidden in this build
    tap(*target);
    EXPECT_EQ(toast(), std::optional<std::string>(HallLogin::kAgreementText));
    settle();
    EXPECT_TRUE(nativeSent(NativeCall::CMD_GET_PHONEINFO).empty());
    EXPECT_EQ(SocketManager::getInstance().getConnectAttemptCount(), 0u);
    EXPECT_TRUE(peerFrames().empty());
    stack().popWnd();
  }
}

// The login reply by its result: 1 and 5 lead to the main hall, the account saved only with a
// password; anything else shows the refusal and closes the connection, saving nothing.
TEST_F(HallLoginTest, LoginReplyTable) {
  struct Row {
    const char* name;
    Json login;  // laid over the server's reply
    bool hall;
    bool saved;
    std::optional<std::string> toast;
  };
  const Row rows[] = {
      {"su 1 with pa", Json::object(), true, true, std::nullopt},
      {"su 5 with pa", Json{{"su", 5}}, true, true, std::nullopt},
      {"su 1 without pa", Json{{"pa", nullptr}}, true, false, std::nullopt},
      {"su 2 with de", Json{{"su", 2}, {"de", "账号已冻结%s"}}, false, false, "账号已冻结%s"},
      {"su 0 without de", Json{{"su", 0}, {"de", nullptr}}, false, false, "登录失败"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    restart();
    startPeer(Json{{"login", row.login}});
    auto wnd = open(true);
    tapWidget(*wnd, "btn_login");
    ASSERT_TRUE(runUntil([&] { return countOf("HallMain") == 1 || toast().has_value(); }));
    EXPECT_EQ(countOf("HallMain"), row.hall ? 1u : 0u);
    EXPECT_EQ(countOf("HallLogin"), row.hall ? 0u : 1u);
    EXPECT_EQ(toast(), row.toast);
    EXPECT_FALSE(loadingShows(HallLogin::kLoggingInText));
    const auto saved = kLoginInfo().getLastAccount();
    EXPECT_EQ(saved.has_value(), row.saved);
    if (saved) {
      EXPECT_EQ((*saved)["act"], G().WX_OPENID);
      EXPECT_EQ((*saved)["pwd"], "pw-" + G().WX_OPENID);
    }
    EXPECT_EQ(SocketManager::getInstance().hasSocket(), row.hall);
    EXPECT_TRUE(kLoginInfo().getVisitorAccount().empty());
  }
}

// A visitor login sends a fresh visitor id, keeps it once the server has given a password, and
// sends the same id the next time; it never saves a WeChat account.
TEST_F(HallLoginTest, VisitorLoginStoresTheVisitorAccount) {
  G().IS_IOS = true;
  startPeer();
  auto wnd = open(true);
  ASSERT_TRUE(wnd->isVisitor());
  tapWidget(*wnd, "btn_login");
  ASSERT_TRUE(runUntil([] { return countOf("HallMain") == 1; }));
  const auto requests = peerFrames(10020);
  ASSERT_EQ(requests.size(), 1u);
  const std::string id = requests[0]["body"].value("ac", "");
  EXPECT_TRUE(std::regex_match(id, std::regex("visitor[0-9]{10}([0-9]{4,5}){3}"))) << id;
  EXPECT_EQ(requests[0]["body"].value("niN", ""), G().MODEL);
  EXPECT_EQ(kLoginInfo().getVisitorAccount(), id);
  EXPECT_FALSE(kLoginInfo().getLastAccount().has_value());

  // The next visitor login reuses it.
  G().WX_OPENID = "someone-else";
  auto again = stack().replaceWnd<HallLogin>(Json{{"isExit", true}});
  again->setVistorAccount();
  EXPECT_EQ(G().WX_OPENID, id);
}

// The whole desktop road: the tap, the phone data, the connection, the login request with the
// build's test identity, the reply, the main hall.
TEST_F(HallLoginTest, DesktopLoginSendsTheTestIdentity) {
  startPeer();
  auto wnd = open(true);
  tapWidget(*wnd, "btn_login");
  EXPECT_TRUE(loadingShows(HallLogin::kConnectingText));
  ASSERT_TRUE(runUntil([] { return countOf("HallMain") == 1; }));
  const auto requests = peerFrames(10020);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["code"], CODE_TYPE_HALL);
  const Json& body = requests[0]["body"];
  for (const char* key : {"os", "sp", "ve", "neF", "ac", "niN", "se", "wxP", "wxC", "wxC0", "he", "gaI", "apI"}) {
    EXPECT_TRUE(body.contains(key)) << key;
  }
  EXPECT_EQ(body["ac"], Config{}.WX_OPENID);
  EXPECT_EQ(body["gaI"], 10007);
  // Desktops have no voice service to log into.
  EXPECT_TRUE(nativeSent(NativeCall::CMD_VOICE_LOGIN).empty());
}

// The debug chooser: a tap on the ticked box leaves it ticked and changes nothing; a tap on the
// other switches the server and empties the saved accounts. Exactly one box is ever ticked.
TEST_F(HallLoginTest, ServerChooserKeepsExactlyOneBoxTicked) {
  G().DEBUG = 2;
  G().SERVER_IP_DEV = "dev.example.invalid";
  G().SERVER_IP_TEST = "test.example.invalid";
  saveAccount();
  auto wnd = open(true);
  auto* one = widget<engine::ui::CheckBox>(*wnd, "cb_server1");
  auto* two = widget<engine::ui::CheckBox>(*wnd, "cb_server2");
  ASSERT_TRUE(one && two);
  auto* panel = widget<engine::ui::Widget>(*wnd, "pan_server");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(one->isSelected());
  EXPECT_FALSE(two->isSelected());
  EXPECT_EQ(G().SERVER_IP, "dev.example.invalid");

  auto& store = engine::KeyValueStore::getInstance();
  tap(*one);  // the ticked box
  EXPECT_TRUE(one->isSelected());
  EXPECT_FALSE(two->isSelected());
  EXPECT_EQ(store.getStringForKey(HallLogin::kServerKey), "");
  EXPECT_TRUE(kLoginInfo().getLastAccount().has_value());

  tap(*two);
  EXPECT_FALSE(one->isSelected());
  EXPECT_TRUE(two->isSelected());
  EXPECT_EQ(store.getStringForKey(HallLogin::kServerKey), "2");
  EXPECT_FALSE(kLoginInfo().getLastAccount().has_value());
  EXPECT_EQ(G().SERVER_IP, "test.example.invalid");

  tap(*two);
  EXPECT_TRUE(two->isSelected());
  EXPECT_FALSE(one->isSelected());

  // The choice is read back on the next show.
  G().SERVER_IP = "elsewhere";
  auto next = stack().replaceWnd<HallLogin>(Json{{"isExit", true}});
  EXPECT_TRUE(widget<engine::ui::CheckBox>(*next, "cb_server2")->isSelected());
  EXPECT_FALSE(widget<engine::ui::CheckBox>(*next, "cb_server1")->isSelected());
  EXPECT_EQ(G().SERVER_IP, "test.example.invalid");
}

TEST_F(HallLoginTest, ServerChooserHiddenInThisBuild) {
  auto wnd = open(true);
  EXPECT_FALSE(widget<engine::ui::Widget>(*wnd, "pan_server")->isVisible());
}

// The user agreement: a toast on desktops, the host's page (1008) on phones.
TEST_F(HallLoginTest, UserAgreementButton) {
  auto wnd = open(true);
  tapWidget(*wnd, "btn_user");
  EXPECT_EQ(toast(), std::optional<std::string>("用户协议"));
  EXPECT_TRUE(nativeSent(NativeCall::CMD_USER_AGREEMENT).empty());

  setDevicePlatform(DevicePlatform::Android);
  Toast::releaseInstance();
  tapWidget(*wnd, "btn_user");
  EXPECT_FALSE(toast().has_value());
  EXPECT_EQ(nativeSent(NativeCall::CMD_USER_AGREEMENT).size(), 1u);
}

// The back key asks before ending the application.
TEST_F(HallLoginTest, BackKeyAsksBeforeLeaving) {
  auto wnd = open(true);
  stack().disPatchKeyBackEvent();  // as the main scene hands the back key on
  EXPECT_EQ(topClass(), "CommonDialog");
  auto dialog = std::dynamic_pointer_cast<CommonDialog>(stack().getTopWnd());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getInfo().content, std::optional<std::string>("确定要退出游戏吗？"));
  EXPECT_EQ(dialog->getInfo().type, std::optional<int>(2));
}

// The window's processor leaves the chain with the window.
TEST_F(HallLoginTest, ProcessorLivesAsLongAsTheWindow) {
  auto wnd = open(true);
  EXPECT_EQ(SocketManager::getInstance().processerCount(), 1u);
  stack().popWnd();
  EXPECT_EQ(SocketManager::getInstance().processerCount(), 0u);
}

}  // namespace
}  // namespace app::test
