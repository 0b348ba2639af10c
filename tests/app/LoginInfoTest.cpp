#include <climits>
#include <cstdint>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/GameServerPeer.h"
#include "LoginTestSupport.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"

namespace app {
namespace {

using nlohmann::json;
using test::LoginFixture;

class LoginInfoTest : public LoginFixture {
 protected:
  LoginInfo& login() { return kLoginInfo(); }
  engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
  engine::KeyValueStore& vault() { return engine::ProtectedStore::getInstance(); }

  json savedList() { return json::parse(vault().getStringForKey(LoginInfo::kAccountKey, "[]")); }
  void saveList(const json& list) { vault().setStringForKey(LoginInfo::kAccountKey, list.dump()); }

  static json pair(const std::string& act, const std::string& pwd) {
    return json{{"act", act}, {"pwd", pwd}};
  }
  static json threeAccounts() {
    return json::array({pair("a1", "p1"), pair("a2", "p2"), pair("a3", "p3")});
  }

  // Distinct values in every setting the login request reads.
  static void setIdentity() {
    Config& g = G();
    g.SPID = 10023;
    g.VERSION = "2.3.4";
    g.NETMODE = 3;
    g.WX_OPENID = "o-open-id";
    g.WX_NAME = "玩家一";
    g.WX_SEX = 2;
    g.WX_PR = "江苏";
    g.WX_CITY = "徐州";
    g.WX_CO = "中国";
    g.WX_HEAD = "http://img.example/h.jpg";
    g.CONFIG_GAEMID = 10007;
    g.WX_APP_ID = "wx-app";
  }
};

// --- login request 10020 ---------------------------------------------------------------------

struct RequestKey {
  const char* key;
  json::value_t type;
  json value;
};

const std::vector<RequestKey>& requestKeys() {
  static const std::vector<RequestKey> keys{
      {"sp", json::value_t::number_integer, 10023},
      {"ve", json::value_t::string, "2.3.4"},
      {"neF", json::value_t::number_integer, 3},
      {"ac", json::value_t::string, "o-open-id"},
      {"niN", json::value_t::string, "玩家一"},
      {"se", json::value_t::number_integer, 2},
      {"wxP", json::value_t::string, "江苏"},
      {"wxC", json::value_t::string, "徐州"},
      {"wxC0", json::value_t::string, "中国"},
      {"he", json::value_t::string, "http://img.example/h.jpg"},
      {"gaI", json::value_t::number_integer, 10007},
      {"apI", json::value_t::string, "wx-app"},
  };
  return keys;
}

// Integers may come back from a parser as unsigned; both are JSON integers.
bool isInteger(const json& v) { return v.is_number_integer(); }

void expectRequestBody(const json& body, int os) {
  ASSERT_TRUE(body.is_object()) << body;
  EXPECT_EQ(body.size(), requestKeys().size() + 1) << body;
  ASSERT_TRUE(body.contains("os"));
  EXPECT_TRUE(isInteger(body["os"]));
  EXPECT_EQ(body["os"], os);
  for (const RequestKey& k : requestKeys()) {
    SCOPED_TRACE(k.key);
    ASSERT_TRUE(body.contains(k.key));
    if (k.type == json::value_t::number_integer) {
      EXPECT_TRUE(isInteger(body[k.key]));
    } else {
      EXPECT_TRUE(body[k.key].is_string());
    }
    EXPECT_EQ(body[k.key], k.value);
  }
}

TEST_F(LoginInfoTest, LoginRequestBodyHoldsEveryKeyWithItsType) {
  setIdentity();
  setDevicePlatform(DevicePlatform::Android);
  G().OS = LoginInfo::osCodeFor(G().OS);
  expectRequestBody(login().loginRequestBody(), 1);
}

TEST_F(LoginInfoTest, OsOfTheLoginRequestFollowsThePlatform) {
  struct Case {
    DevicePlatform platform;
    int osBefore;
    int sent;
  };
  const Case cases[] = {
      {DevicePlatform::Android, 4, 1}, {DevicePlatform::Windows, 4, 1}, {DevicePlatform::IOS, 4, 2},
      {DevicePlatform::Mac, 4, 2},     {DevicePlatform::Linux, 4, 4},   {DevicePlatform::Linux, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    setDevicePlatform(c.platform);
    G().OS = c.osBefore;
    login().requestLogin();  // not connected: sets OS, sends nothing
    EXPECT_EQ(G().OS, c.sent);
    EXPECT_EQ(login().loginRequestBody()["os"], c.sent);
  }
}

// The road of a desktop sign-in, on the real socket manager, to the scripted game server: the
// phone information links, the login request goes out as a hall message, and a reconnection
// sends it again through the socket manager's hook.
TEST_F(LoginInfoTest, LoginRequestReachesTheGameServerAndIsSentAgainAfterAReconnection) {
  testsupport::GameServerPeer server(json{{"replies", json::object()}});
  ASSERT_TRUE(server.started()) << server.error();
  useServer(server);
  setIdentity();
  setDevicePlatform(DevicePlatform::Windows);

  // The desktop host answers 1001 from the settings; 0.1 s later the connection opens.
  login().getPhoneInfoAndLink();
  ASSERT_TRUE(runUntil([] { return SocketManager::getInstance().isConnected(); }));
  login().requestLogin();
  ASSERT_TRUE(runUntil([&] { return server.log().count("frame") >= 1; }));

  const json frame = server.log().records("frame").at(0);
  EXPECT_EQ(frame["code"], CODE_TYPE_HALL);
  EXPECT_EQ(frame["command"], HallSocketCmd::CODE_SEND_LOGIN);
  expectRequestBody(frame["body"], 1);

  SocketManager::getInstance().reconnetSocket();
  ASSERT_TRUE(runUntil([&] { return server.log().count("frame") >= 2; }));
  const json again = server.log().records("frame").at(1);
  EXPECT_EQ(again["conn"], frame["conn"].get<int>() + 1) << "on the new connection";
  EXPECT_EQ(again["command"], HallSocketCmd::CODE_SEND_LOGIN);
  EXPECT_EQ(again["body"], frame["body"]);

  // The account travels in the request, never in a log line.
  EXPECT_EQ(log().find("o-open-id"), std::string::npos) << log();
}

// --- phone information -----------------------------------------------------------------------

TEST_F(LoginInfoTest, PhoneInformationReplacesTheDeviceSettingsAndOpensTheConnection) {
  login().getPhoneInfoCallBack(json{{"imei", "86001"},
                                    {"model", "P40"},
                                    {"pu", 3403},
                                    {"spid", 10005},
                                    {"version", "1.2.0"},
                                    {"netmode", 2}});
  EXPECT_EQ(G().IMEI, "86001");
  EXPECT_EQ(G().MODEL, "P40");
  EXPECT_EQ(REGION, 3403);
  EXPECT_EQ(G().SPID, 10005);
  EXPECT_EQ(G().VERSION, "1.2.0");
  EXPECT_EQ(G().NETMODE, 2);
  EXPECT_TRUE(linked());
  frames(2);
  EXPECT_FALSE(topDialog());
}

TEST_F(LoginInfoTest, MissingOrUnusableKeysOfThePhoneInformationKeepTheSettings) {
  // No spid: the request carries the build's channel id 10001. Numbers as texts are read.
  login().getPhoneInfoCallBack(
      json{{"imei", 86002}, {"pu", "3405"}, {"version", json::array()}, {"netmode", "1"}});
  EXPECT_EQ(G().IMEI, "86002");
  EXPECT_EQ(G().MODEL, "desktop-pc");
  EXPECT_EQ(REGION, 3405);
  EXPECT_EQ(G().SPID, 10001);
  EXPECT_EQ(G().VERSION, "1.0.0");
  EXPECT_EQ(login().loginRequestBody()["sp"], 10001);
  EXPECT_TRUE(linked());
}

TEST_F(LoginInfoTest, NoPhoneInformationDoesNothing) {
  for (const json& reply : {json(), json("text"), json::array({1})}) {
    login().getPhoneInfoCallBack(reply);
  }
  frames(4);
  EXPECT_FALSE(linked());
  EXPECT_FALSE(topDialog());
}

TEST_F(LoginInfoTest, NoNetworkShowsTheTwoButtonDialogOneHundredthOfASecondLaterAndNoConnection) {
  for (const int mode : {0, -1}) {
    SCOPED_TRACE(mode);
    releaseClient();
    startClient();
    frames(2);  // the main scene is entered with its login window
    LoadingView::getInstance().show("正在连接服务器，请稍后...", 1000.0);
    const auto below = stack().getTopWnd();
    login().getPhoneInfoCallBack(json{{"netmode", mode}});
    EXPECT_EQ(stack().getTopWnd(), below) << "nothing before 0.01 s";
    EXPECT_TRUE(loadingVisible());
    frames(1);  // one frame of 0.025 s passes the 0.01 s

    const auto dialog = topDialog();
    ASSERT_TRUE(dialog);
    const CommonDialogData& data = dialog->getInfo();
    EXPECT_EQ(data.type, 2);
    EXPECT_EQ(data.title, "提示");
    EXPECT_EQ(data.yesTitle, "退出游戏");
    EXPECT_EQ(data.cancelTitle, "关闭");
    EXPECT_EQ(data.content, "网络未连接，请检查您的网络是否正常再进入游戏");
    EXPECT_FALSE(loadingVisible());
    frames(40);
    EXPECT_FALSE(linked());

    // "关闭" only closes the dialog; "退出游戏" ends the application.
    EXPECT_FALSE(data.cancalCallback);
    EXPECT_FALSE(MyAppInstance()->isExitRequested());
    ASSERT_TRUE(data.yesCallback);
    data.yesCallback();
    EXPECT_TRUE(MyAppInstance()->isExitRequested());
    stack().popWnd(*dialog);
  }
}

TEST_F(LoginInfoTest, CheckNetWorkPassesAModeAboveZeroAtOnce) {
  EXPECT_TRUE(login().checkNetWork(1));
  frames(1);
  EXPECT_FALSE(topDialog());
  EXPECT_FALSE(login().checkNetWork(0));
  frames(1);
  EXPECT_TRUE(topDialog());
}

TEST_F(LoginInfoTest, DesktopLinkOpensTheConnectionOneTenthOfASecondAfterTheSimulatedAnswer) {
  G().NETMODE = 1;
  login().getPhoneInfoAndLink();
  frames(3);
  EXPECT_FALSE(linked());
  frames(1);
  EXPECT_TRUE(linked());
}

// --- native WeChat login answer --------------------------------------------------------------

TEST_F(LoginInfoTest, NativeWeChatAnswerDecidesBetweenTokenRequestToastAndNothing) {
  struct Case {
    json reply;
    bool loading;
    std::optional<std::string> toast;
    std::size_t requests;
  };
  const std::vector<Case> cases{
      {json{{"errCode", 0}, {"appid", "wx"}, {"secret", "s"}, {"code", "c"}}, true, std::nullopt, 1},
      {json{{"errCode", -8}}, false, "您未安装微信,请安装微信后重试", 0},
      {json{{"errCode", -2}}, false, std::nullopt, 0},
      {json{{"errCode", "0"}}, false, std::nullopt, 0},
      {json::object(), false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    HttpManager::releaseInstance();
    Toast::releaseInstance();
    LoadingView::getInstance().show("正在连接服务器，请稍后...", 1000.0);
    login().weChatLoginCallBack(c.reply);
    EXPECT_EQ(loadingVisible(), c.loading);
    if (c.loading) {
      EXPECT_EQ(loadingText(), "正在登录，请稍后...");
      frames(1);
      EXPECT_TRUE(loadingVisible());
    }
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(HttpManager::pendingCount(), c.requests);
  }
}

// --- saved accounts --------------------------------------------------------------------------

TEST_F(LoginInfoTest, ANewPairGoesFirstAndASavedPairLeavesTheListAsItWas) {
  login().recordAccountInfo(pair("a1", "p1"));
  login().recordAccountInfo(pair("a2", "p2"));
  EXPECT_EQ(savedList(), json::array({pair("a2", "p2"), pair("a1", "p1")}));

  login().recordAccountInfo(pair("a1", "p1"));
  EXPECT_EQ(savedList(), json::array({pair("a2", "p2"), pair("a1", "p1")})) << "order kept";

  login().recordAccountInfo(pair("a1", "new"));
  EXPECT_EQ(savedList(), json::array({pair("a1", "new"), pair("a2", "p2"), pair("a1", "p1")}));
  EXPECT_EQ(login().getLastAccount(), pair("a1", "new"));
}

TEST_F(LoginInfoTest, AnEmptyOrUnreadableListCountsAsEmpty) {
  for (const char* stored : {"", "{}", "[]", "not json", "{\"act\":\"x\"}", "5"}) {
    SCOPED_TRACE(stored);
    vault().setStringForKey(LoginInfo::kAccountKey, stored);
    EXPECT_FALSE(login().getLastAccount());
    login().recordAccountInfo(pair("a", "p"));
    EXPECT_EQ(savedList(), json::array({pair("a", "p")}));
  }
}

TEST_F(LoginInfoTest, RecordAndClearOldReplacesTheFirstUnlessTheRestHoldsThePair) {
  saveList(threeAccounts());
  login().recordAccountInfoAndClearOld(pair("a2", "p2"));
  EXPECT_EQ(savedList(), threeAccounts()) << "the second equals the new one: all three stay";

  login().recordAccountInfoAndClearOld(pair("a4", "p4"));
  EXPECT_EQ(savedList(), json::array({pair("a4", "p4"), pair("a2", "p2"), pair("a3", "p3")}));

  saveList(json::array());
  login().recordAccountInfoAndClearOld(pair("a5", "p5"));
  EXPECT_EQ(savedList(), json::array({pair("a5", "p5")}));
}

TEST_F(LoginInfoTest, ChangeAccountPwdChangesTheFirstRecordOfThatAccount) {
  json list = threeAccounts();
  list.push_back(pair("a2", "older"));
  saveList(list);
  login().changeAccountPwd(pair("a2", "changed"));
  list[1]["pwd"] = "changed";
  EXPECT_EQ(savedList(), list);

  login().changeAccountPwd(pair("nobody", "x"));
  EXPECT_EQ(savedList(), list);
}

TEST_F(LoginInfoTest, DeletionAndChangeStayWithinTheList) {
  struct Case {
    std::size_t position;
    bool done;
    json afterDelete;
    json afterChange;
  };
  const std::vector<Case> cases{
      {0, true, json::array({pair("a2", "p2"), pair("a3", "p3")}), threeAccounts()},
      {1, true, json::array({pair("a1", "p1"), pair("a3", "p3")}),
       json::array({pair("a2", "p2"), pair("a1", "p1"), pair("a3", "p3")})},
      {2, true, json::array({pair("a1", "p1"), pair("a2", "p2")}),
       json::array({pair("a3", "p3"), pair("a2", "p2"), pair("a1", "p1")})},
      {3, false, threeAccounts(), threeAccounts()},
      {SIZE_MAX, false, threeAccounts(), threeAccounts()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    saveList(threeAccounts());
    EXPECT_EQ(login().delAccountInfo(c.position), c.done);
    EXPECT_EQ(savedList(), c.afterDelete);
    saveList(threeAccounts());
    EXPECT_EQ(login().changeAccountInfo(c.position), c.done);
    EXPECT_EQ(savedList(), c.afterChange);
  }
  saveList(json::array());
  EXPECT_FALSE(login().delAccountInfo(0));
  EXPECT_FALSE(login().changeAccountInfo(0));
}

TEST_F(LoginInfoTest, DeletingAVisitorRecordTakesOneOffTheRegistrations) {
  login().recordVisitorRegister();
  login().recordVisitorRegister();
  saveList(json::array({json{{"act", "v"}, {"pwd", "p"}, {"status", 0}},
                        json{{"act", "w"}, {"pwd", "p"}, {"status", 1}}, pair("x", "p")}));
  EXPECT_TRUE(login().delAccountInfo(2));
  EXPECT_TRUE(login().delAccountInfo(1));
  EXPECT_EQ(login().getVisitorRegisterTime(), 2);
  EXPECT_TRUE(login().delAccountInfo(0));
  EXPECT_EQ(login().getVisitorRegisterTime(), 1);
}

TEST_F(LoginInfoTest, ClearAccountInfoStoresAnEmptyRecordAndZeroesTheCounters) {
  saveList(threeAccounts());
  login().recordVisitorRegister();
  login().recordVisitorActive();
  login().clearAccountInfo();
  EXPECT_EQ(vault().getStringForKey(LoginInfo::kAccountKey, ""), "{}");
  EXPECT_EQ(login().getAccountRecord(), json::array());
  EXPECT_FALSE(login().getLastAccount());
  EXPECT_EQ(store().getIntegerForKey("VisitorRegisterTime", -1), 0);
  EXPECT_EQ(store().getIntegerForKey("VisitorActiveTime", -1), 0);
}

TEST_F(LoginInfoTest, GetAccountRecordIsAbsentUntilAListIsStored) {
  EXPECT_FALSE(login().getAccountRecord());
  login().recordAccountInfo(pair("a", "p"));
  EXPECT_EQ(login().getAccountRecord(), json::array({pair("a", "p")}));
}

TEST_F(LoginInfoTest, SavedValuesOutliveARestart) {
  login().recordAccountInfo(pair("a", "p"));
  login().recordVisitorAccountInfo("visitor17000000001000100010000");
  login().setIsReview();
  test::ScratchStore::closeStores();
  LoginInfo::cleanup();
  EXPECT_EQ(login().getLastAccount(), pair("a", "p"));
  EXPECT_EQ(login().getVisitorAccount(), "visitor17000000001000100010000");
  EXPECT_TRUE(login().getIsReview());
}

// --- credentials -----------------------------------------------------------------------------

TEST_F(LoginInfoTest, CredentialsAreKeptOnlyInTheProtectedStoreAndNeverLogged) {
  login().recordAccountInfo(pair("acct-7731", "pw-9f2c1e"));
  login().recordVisitorAccountInfo("visitor-5e8d2a");
  login().recordWeChatTokens(json{{"access_token", "at-71c0d3"},
                                  {"openid", "oid-44b9e1"},
                                  {"refresh_token", "rt-0a6f52"},
                                  {"expires_in", 7200}});
  // Something is in the ordinary store too, so its file is there to be read.
  login().recordVisitorActive();
  login().setIsNewer(false);

  EXPECT_EQ(login().getAccessToken(), "at-71c0d3");
  EXPECT_EQ(login().getOpenId(), "oid-44b9e1");
  EXPECT_EQ(login().getRefreshToken(), "rt-0a6f52");
  EXPECT_EQ(login().getVisitorAccount(), "visitor-5e8d2a");

  const std::string ordinary = storeBytes(store().getPath());
  ASSERT_FALSE(ordinary.empty());
  const std::string protectedBytes = storeBytes(vault().getPath());
  for (const char* secret :
       {"acct-7731", "pw-9f2c1e", "visitor-5e8d2a", "at-71c0d3", "oid-44b9e1", "rt-0a6f52"}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(ordinary.find(secret), std::string::npos);
    EXPECT_NE(protectedBytes.find(secret), std::string::npos);
    EXPECT_EQ(log().find(secret), std::string::npos);
  }
  for (const char* key : {"account", "visitor_account", "access_token", "openid", "refresh_token"}) {
    EXPECT_FALSE(store().hasKey(key)) << key;
  }
}

TEST_F(LoginInfoTest, ATokenReplyStoresOnlyTheTextValuesItCarries) {
  login().recordWeChatTokens(json{{"access_token", "A"}, {"openid", "O"}, {"refresh_token", "R"}});
  login().recordWeChatTokens(json{{"access_token", "A2"}, {"openid", 5}});
  EXPECT_EQ(login().getAccessToken(), "A2");
  EXPECT_EQ(login().getOpenId(), "O");
  EXPECT_EQ(login().getRefreshToken(), "R");
  login().clearRefreshToken();
  EXPECT_EQ(login().getRefreshToken(), "");
  EXPECT_TRUE(vault().hasKey("refresh_token")) << "stored as \"\", not removed";
}

// --- visitor, counters and flags --------------------------------------------------------------

TEST_F(LoginInfoTest, VisitorCountersAndFlagsLiveUnderTheirKeys) {
  EXPECT_EQ(login().getVisitorRegisterTime(), 0);
  EXPECT_EQ(login().getVisitorActiveTime(), 0);
  EXPECT_TRUE(login().getIsNewer());
  EXPECT_FALSE(login().getIsReview());
  EXPECT_EQ(login().getVisitorAccount(), "");

  login().recordVisitorRegister();
  login().recordVisitorRegister();
  login().recordVisitorActive();
  login().setIsNewer(false);
  login().setIsReview();

  EXPECT_EQ(store().getIntegerForKey("VisitorRegisterTime", -1), 2);
  EXPECT_EQ(store().getIntegerForKey("VisitorActiveTime", -1), 1);
  EXPECT_FALSE(store().getBoolForKey("cf_isNewer", true));
  EXPECT_TRUE(store().getBoolForKey("reveiw_version", false));
  EXPECT_EQ(login().getVisitorRegisterTime(), 2);
  EXPECT_EQ(login().getVisitorActiveTime(), 1);

  login().setIsNewer(true);
  EXPECT_TRUE(login().getIsNewer());
  login().setIsReview();
  EXPECT_TRUE(login().getIsReview());
}

TEST_F(LoginInfoTest, VisitorIdIsTheTimeAndThreeSecureNumbers) {
  const std::regex shape("visitor1700000123([0-9]{12,15})");
  std::set<std::string> ids;
  for (int i = 0; i < 50; ++i) {
    // The game's generator, seeded alike each time, has no say in the id.
    engine::Random::getInstance().seed(7);
    const std::string id = LoginInfo::createVisitorAccount(1700000123);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(id, m, shape)) << id;
    ids.insert(id);
  }
  EXPECT_GT(ids.size(), 45u);

  const std::string now = LoginInfo::createVisitorAccount();
  EXPECT_TRUE(std::regex_match(now, std::regex("visitor[0-9]{10}[0-9]{12,15}"))) << now;
}

}  // namespace
}  // namespace app
