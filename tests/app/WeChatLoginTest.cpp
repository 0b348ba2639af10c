/*
 * Runs the WeChat sign-in against a test HTTP peer and checks where each road ends. A native code
 * is exchanged for a token, or a stored refresh token is renewed; both roads then ask for the
 * user, whose reply fills the `G().WX_` fields before the connection is made. `startPeer` has to
 * come before the requests, as it points the API base at the peer. The tests then run frames until
 * there is a connection or a toast, and read back what the peer recorded and what the login info,
 * the stores and the log hold.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LoginTestSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"

namespace app {
namespace {

using nlohmann::json;
using test::HttpPeer;

class WeChatLoginTest : public test::LoginFixture {
 protected:
  // `config` changes the peer's replies per endpoint: `default` replaces the usual reply, while
  // `cases` answers only requests whose parameters match. Calling this again within a test builds
  // the new peer before the old one is destroyed and moves the API base over to it.
  void startPeer(const json& config = json::object()) {
    m_peer = std::make_unique<HttpPeer>(config);
    ASSERT_TRUE(m_peer->started());
    G().WX_API_BASE = m_peer->base() + "/";
    G().WX_APP_ID = "wx-app-id";
  }
  HttpPeer& peer() { return *m_peer; }

  // Runs frames until the road has ended: connected, or stopped with a toast.
  bool runToTheEnd() {
    // A toast left from an earlier run would end this at once, so tests that loop over cases
    // release the toast first.
    return runUntil([&] { return linked() || toast().has_value(); });
  }
  // The road stopped: the loading view hidden, this toast shown, no connection.
  void expectStoppedWith(const char* text) {
    EXPECT_EQ(toast(), text);
    EXPECT_FALSE(loadingVisible());
    EXPECT_FALSE(linked());
  }
  // The spinner the login window shows while it signs in.
  static void showConnecting() { LoadingView::getInstance().show("正在连接服务器，请稍后...", 1000.0); }
  // The parameters are a list of key and value pairs, so the order of the query and any repeated
  // key stay visible to the comparison.
  static std::vector<std::string> keysOf(const json& request) {
    std::vector<std::string> keys;
    for (const auto& p : request["params"]) keys.push_back(p[0]);
    return keys;
  }
  static std::string param(const json& request, const std::string& key) {
    for (const auto& p : request["params"]) {
      if (p[0] == key) return p[1];
    }
    // A marker instead of an empty string, so that a missing key is not mistaken for one sent with
    // an empty value.
    return "<absent>";
  }
  engine::KeyValueStore& vault() { return engine::ProtectedStore::getInstance(); }

  // The secret holds characters that cannot stand raw in a query value: `&` must go out as `%26`,
  // the space as `%20`, `/` as `%2F` and the two UTF-8 bytes of `é` as `%C3%A9`. A raw `&` would
  // cut the value and begin another parameter.
  static json nativeAnswer(const std::string& code) {
    return json{{"cmd", 1012}, {"errCode", 0}, {"appid", "wx-app-id"}, {"secret", "s3cr&t x/é"},
                {"code", code}};
  }

  void expectIdentityOfTheStandInUser() {
    EXPECT_EQ(G().WX_OPENID, "OPENID");
    EXPECT_EQ(G().WX_NAME, "测试玩家");
    EXPECT_EQ(G().WX_SEX, 1);
    EXPECT_EQ(G().WX_PR, "广东");
    EXPECT_EQ(G().WX_CITY, "深圳");
    EXPECT_EQ(G().WX_CO, "中国");
    EXPECT_EQ(G().WX_HEAD, peer().base() + "/files/head.jpg");
  }

 private:
  std::unique_ptr<HttpPeer> m_peer;
};

TEST_F(WeChatLoginTest, CodeGivesTokenThenUserThenTheConnection) {
  startPeer();
  showConnecting();
  kLoginInfo().weChatLoginCallBack(nativeAnswer("c0de+1"));
  // No frame has run yet: the callback itself replaces the spinner's text, before any reply can
  // arrive.
  EXPECT_EQ(loadingText(), "正在登录，请稍后...");
  ASSERT_TRUE(runToTheEnd());
  EXPECT_TRUE(linked());
  EXPECT_FALSE(toast());

  const auto token = peer().requests("/sns/oauth2/access_token");
  ASSERT_EQ(token.size(), 1u);
  EXPECT_EQ(keysOf(token[0]), (std::vector<std::string>{"appid", "secret", "code", "grant_type"}));
  EXPECT_EQ(param(token[0], "appid"), "wx-app-id");
  EXPECT_EQ(param(token[0], "secret"), "s3cr&t x/é");
  EXPECT_EQ(param(token[0], "code"), "c0de+1");
  EXPECT_EQ(param(token[0], "grant_type"), "authorization_code");
  // Every value is percent-encoded, so no value can add a key of its own.
  EXPECT_EQ(token[0]["query"],
            "appid=wx-app-id&secret=s3cr%26t%20x%2F%C3%A9&code=c0de%2B1&grant_type=authorization_code");

  const auto user = peer().requests("/sns/userinfo");
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(keysOf(user[0]), (std::vector<std::string>{"access_token", "openid"}));
  EXPECT_EQ(param(user[0], "access_token"), "ACCESS_TOKEN");
  EXPECT_EQ(param(user[0], "openid"), "OPENID");
  expectIdentityOfTheStandInUser();

  EXPECT_EQ(kLoginInfo().getAccessToken(), "ACCESS_TOKEN");
  EXPECT_EQ(kLoginInfo().getOpenId(), "OPENID");
  EXPECT_EQ(kLoginInfo().getRefreshToken(), "REFRESH_TOKEN");

  // The login request that follows carries the WeChat identity.
  const json body = kLoginInfo().loginRequestBody();
  EXPECT_EQ(body["ac"], "OPENID");
  EXPECT_EQ(body["niN"], "测试玩家");
  EXPECT_EQ(body["se"], 1);
  EXPECT_EQ(body["he"], peer().base() + "/files/head.jpg");
}

TEST_F(WeChatLoginTest, NoSecretCodeOrTokenReachesTheLogOrTheOrdinaryStore) {
  startPeer();
  // The whole road, the native bridge's answer included, as the login window starts it.
  NativeCall::getInstance().callNative(
      json{{"cmd", NativeCall::CMD_WECHAT_LOGIN}},
      [](const json& reply) { kLoginInfo().weChatLoginCallBack(reply); });
  // Hands over the answer as the native side would, so that it passes through the bridge and its
  // logging before it reaches the callback given above.
  NativeCallReply(nativeAnswer("code-5d1e7a"));
  ASSERT_TRUE(runToTheEnd());
  ASSERT_TRUE(linked());
  // The raw bytes of the store file are searched, so a secret is found under whatever key it was
  // saved.
  const std::string ordinary = storeBytes(engine::KeyValueStore::getInstance().getPath());
  // Without this check an empty log would pass every search below.
  ASSERT_NE(log().find("NativeCall"), std::string::npos) << "the debug log is written";
  // `s3cr` is the part of the secret before its first special character, so it matches both the
  // raw text and the percent-encoded form in a logged address.
  for (const char* secret : {"s3cr", "code-5d1e7a", "ACCESS_TOKEN", "REFRESH_TOKEN", "OPENID"}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(log().find(secret), std::string::npos) << log();
    EXPECT_EQ(ordinary.find(secret), std::string::npos);
  }
}

TEST_F(WeChatLoginTest, InvalidCodeStopsWithTheLoginFailedToast) {
  startPeer();
  kLoginInfo().weChatLoginCallBack(nativeAnswer("invalid"));
  ASSERT_TRUE(runToTheEnd());
  expectStoppedWith("微信登录失败，请重试");
  // The road has to stop at the token step: no user request goes out and no access token is kept.
  EXPECT_TRUE(peer().requests("/sns/userinfo").empty());
  EXPECT_EQ(kLoginInfo().getAccessToken(), "");
}

TEST_F(WeChatLoginTest, RefreshTokenRoadRefreshesThenAsksForTheUser) {
  startPeer({{"refresh_token",
              {{"default",
                {{"access_token", "NEW_ACCESS"}, {"refresh_token", "NEW_REFRESH"}, {"openid", "OPENID"}}}}}});
  // The login info reads both values from the protected store, so they must be there before the
  // request is built from them. `stored-refresh` arriving at the peer shows that they were.
  vault().setStringForKey("refresh_token", "stored-refresh");
  vault().setStringForKey("openid", "OPENID");
  showConnecting();
  HttpManager::getWeChatRefresh_token(
      json{{"refresh_token", kLoginInfo().getRefreshToken()}, {"openid", kLoginInfo().getOpenId()}});
  ASSERT_TRUE(runToTheEnd());
  EXPECT_TRUE(linked());
  EXPECT_FALSE(toast());

  const auto refresh = peer().requests("/sns/oauth2/refresh_token");
  ASSERT_EQ(refresh.size(), 1u);
  EXPECT_EQ(keysOf(refresh[0]), (std::vector<std::string>{"appid", "grant_type", "refresh_token"}));
  EXPECT_EQ(param(refresh[0], "appid"), "wx-app-id");
  EXPECT_EQ(param(refresh[0], "grant_type"), "refresh_token");
  EXPECT_EQ(param(refresh[0], "refresh_token"), "stored-refresh");
  // The refresh takes the place of the code exchange; only the user request is common to both
  // roads.
  EXPECT_TRUE(peer().requests("/sns/oauth2/access_token").empty());

  const auto user = peer().requests("/sns/userinfo");
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(param(user[0], "access_token"), "NEW_ACCESS");
  EXPECT_EQ(param(user[0], "openid"), "OPENID");
  EXPECT_EQ(kLoginInfo().getAccessToken(), "NEW_ACCESS");
  EXPECT_EQ(kLoginInfo().getRefreshToken(), "NEW_REFRESH");
  expectIdentityOfTheStandInUser();
}

TEST_F(WeChatLoginTest, RefreshReplyWithoutOpenIdUsesTheStoredOne) {
  // The reply brings an access token and nothing else. The user request still needs an open id, so
  // the one known from before is used, and the stored refresh token must not be overwritten with
  // an empty value.
  startPeer({{"refresh_token", {{"default", {{"access_token", "NEW_ACCESS"}}}}}});
  vault().setStringForKey("openid", "OPENID");
  vault().setStringForKey("refresh_token", "R");
  HttpManager::getWeChatRefresh_token(json{{"refresh_token", "R"}, {"openid", "OPENID"}});
  ASSERT_TRUE(runToTheEnd());
  EXPECT_TRUE(linked());
  EXPECT_EQ(kLoginInfo().getRefreshToken(), "R") << "a value the reply lacks keeps its stored one";
  EXPECT_EQ(param(peer().requests("/sns/userinfo").at(0), "openid"), "OPENID");
}

TEST_F(WeChatLoginTest, ExpiredRefreshTokenIsEmptiedWithTheExpiredToast) {
  startPeer();
  vault().setStringForKey("refresh_token", "expired");
  showConnecting();
  HttpManager::getWeChatRefresh_token(json{{"refresh_token", "expired"}, {"openid", "OPENID"}});
  ASSERT_TRUE(runToTheEnd());
  expectStoppedWith("您的微信授权已过期，请重新登录");
  // The refused token is emptied in the store, unlike on the other failures this has a toast of
  // its own that asks for a new sign-in.
  EXPECT_EQ(kLoginInfo().getRefreshToken(), "");
  EXPECT_TRUE(peer().requests("/sns/userinfo").empty());
}

// Every other dead end hides the loading view and says the sign-in failed; nothing connects.
TEST_F(WeChatLoginTest, FailuresOfAnyStepEndWithTheLoginFailedToast) {
  struct Case {
    const char* name;
    json config;
    bool refreshRoad;
  };
  const json notAnObject = "just text";
  // The matched values `c` and `R` are the ones the loop sends, so the two must change together.
  // In the user info cases the token step gets the peer's usual reply and succeeds, which puts the
  // failure in the second step; the 502 case matches on the open id from that reply.
  const std::vector<Case> cases{
      {"token status 500", {{"access_token", {{"cases", {{{"match", {{"code", "c"}}}, {"status", 500}, {"reply", {{"x", 1}}}}}}}}}, false},
      {"token reply not a record", {{"access_token", {{"default", notAnObject}}}}, false},
      {"token errcode of another kind", {{"access_token", {{"default", {{"errcode", 40163}}}}}}, false},
      {"token without open id", {{"access_token", {{"default", {{"access_token", "A"}}}}}}, false},
      {"refresh status 404", {{"refresh_token", {{"cases", {{{"match", {{"refresh_token", "R"}}}, {"status", 404}, {"reply", json::object()}}}}}}}, true},
      {"user info errcode", {{"userinfo", {{"default", {{"errcode", 40001}}}}}}, false},
      {"user info status 502", {{"userinfo", {{"cases", {{{"match", {{"openid", "OPENID"}}}, {"status", 502}, {"reply", json::object()}}}}}}}, false},
      {"user info without open id", {{"userinfo", {{"default", {{"nickname", "x"}}}}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with a fresh request manager and no toast; otherwise the previous case's
    // toast would count as the end of this one.
    HttpManager::releaseInstance();
    Toast::releaseInstance();
    startPeer(c.config);
    showConnecting();
    if (c.refreshRoad) {
      HttpManager::getWeChatRefresh_token(json{{"refresh_token", "R"}, {"openid", "OPENID"}});
    } else {
      HttpManager::getWeChatAccess_token(json{{"appid", "wx"}, {"secret", "s"}, {"code", "c"}});
    }
    ASSERT_TRUE(runToTheEnd());
    expectStoppedWith("微信登录失败，请重试");
  }
}

TEST_F(WeChatLoginTest, NoAnswerAtAllEndsWithTheLoginFailedToast) {
  // The fixture's WeChat address refuses every connection.
  showConnecting();
  HttpManager::getWeChatAccess_token(json{{"appid", "wx"}, {"secret", "s"}, {"code", "c"}});
  ASSERT_TRUE(runToTheEnd());
  expectStoppedWith("微信登录失败，请重试");
}

TEST_F(WeChatLoginTest, RequestsBuiltFromAbsentValuesAreNeverSent) {
  startPeer();
  // Each call lacks one value its request needs, and an empty code counts as absent. The refusal
  // is immediate: the toast and the hidden view are checked without running a frame.
  const std::vector<std::function<void()>> incomplete{
      [] { HttpManager::getWeChatAccess_token(json{{"secret", "s"}, {"code", "c"}}); },
      [] { HttpManager::getWeChatAccess_token(json{{"appid", "wx"}, {"code", "c"}}); },
      [] { HttpManager::getWeChatAccess_token(json{{"appid", "wx"}, {"secret", "s"}}); },
      [] { HttpManager::getWeChatAccess_token(json{{"appid", "wx"}, {"secret", "s"}, {"code", ""}}); },
      [] { HttpManager::getWeChatRefresh_token(json{{"openid", "O"}}); },
      [] { HttpManager::getWeChatUserInfo(json{{"openid", "O"}}); },
      [] { HttpManager::getWeChatUserInfo(json{{"access_token", "A"}}); },
  };
  for (std::size_t i = 0; i < incomplete.size(); ++i) {
    SCOPED_TRACE(i);
    Toast::releaseInstance();
    showConnecting();
    incomplete[i]();
    EXPECT_EQ(HttpManager::pendingCount(), 0u);
    expectStoppedWith("微信登录失败，请重试");
  }
  // Gives a request that was queued after all the time to reach the peer before its list is
  // checked.
  frames(10);
  EXPECT_TRUE(peer().requests().empty());
}

}  // namespace
}  // namespace app
