// The desktop program as a newcomer uses it: started against the scripted game server on
// 127.0.0.1, driven through its test driver (a tap on the login button), watched through the
// server's log and the driver's dump of the screen.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/DesktopClient.h"
#include "../support/GameServerPeer.h"
#include "../support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testsupport::DesktopClient;

// The nodes of one dump, as the driver lists them.
std::vector<Json> dumpNodes(DesktopClient& client) {
  std::vector<Json> nodes;
  const auto answer = client.command("dump");
  if (!answer.ok()) return nodes;
  for (const std::string& line : answer.lines) {
    auto node = Json::parse(line, nullptr, false);
    if (!node.is_discarded()) nodes.push_back(std::move(node));
  }
  return nodes;
}

// The first visible node of that name.
std::optional<Json> find(const std::vector<Json>& nodes, const std::string& name) {
  for (const Json& node : nodes) {
    if (node.value("name", "") == name && node.value("visible", false)) return node;
  }
  return std::nullopt;
}

class LobbyEndToEndTest : public ::testing::Test {
 protected:
  void start(const Json& scenario) {
    m_peer = std::make_unique<testsupport::GameServerPeer>(scenario);
    ASSERT_TRUE(m_peer->started()) << m_peer->error();
    m_client = std::make_unique<DesktopClient>(
        MJ_CLIENT_PATH, std::vector<std::string>{"--headless", "--writable", m_dir.path(), "--server",
                                                 "127.0.0.1:" + std::to_string(m_peer->port()), "--drive", "-"});
    ASSERT_TRUE(m_client->started()) << m_client->error();
  }

  // Dumps the screen every 0.1 s of the client's time until `done` holds for a dump.
  std::vector<Json> dumpUntil(const std::function<bool(const std::vector<Json>&)>& done, int tries = 100) {
    std::vector<Json> nodes;
    for (int i = 0; i < tries; ++i) {
      nodes = dumpNodes(*m_client);
      if (done(nodes)) return nodes;
      if (!m_client->command("wait 0.1").ok()) break;
    }
    return nodes;
  }

  testsupport::TempDir m_dir;
  std::unique_ptr<testsupport::GameServerPeer> m_peer;
  std::unique_ptr<DesktopClient> m_client;
};

TEST_F(LobbyEndToEndTest, TapLoginLandsInTheMainHall) {
  start(Json{{"kind", "hall"}, {"user", {{"niN", "端到端玩家"}, {"diamonds", 6}}}, {"notice", "今日公告"}});

  // The login window is on screen, waiting for a tap.
  auto nodes = dumpUntil([](const auto& n) { return find(n, "btn_login").has_value(); });
  const auto login = find(nodes, "btn_login");
  ASSERT_TRUE(login.has_value()) << "no login window";
  EXPECT_EQ((*login)["text"], "微信登录");
  EXPECT_EQ((*login)["image"], "hall/loginUI/btn_login.png");

  ASSERT_TRUE(m_client->command("tap btn_login").ok());
  nodes = dumpUntil([](const auto& n) {
    const auto name = find(n, "nickName");
    return name && (*name)["text"] == "端到端玩家" && find(n, "lab_notice") &&
           (*find(n, "lab_notice"))["text"] != "";
  });

  // One well-formed login request, with the build's test identity.
  const auto frames = m_peer->log().records("frame");
  std::vector<Json> logins;
  for (const Json& f : frames) {
    if (f.value("command", 0) == 10020) logins.push_back(f);
  }
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["code"], 1);
  const Json& body = logins[0]["body"];
  ASSERT_TRUE(body.is_object());
  for (const char* key : {"os", "sp", "ve", "neF", "ac", "niN", "se", "wxP", "wxC", "wxC0", "he", "gaI", "apI"}) {
    EXPECT_TRUE(body.contains(key)) << key;
  }
  EXPECT_EQ(body["gaI"], 10007);
  EXPECT_TRUE(body["ac"].is_string() && !body["ac"].get<std::string>().empty());

  // The main hall with the player's data, the notice line and its buttons.
  const auto name = find(nodes, "nickName");
  ASSERT_TRUE(name.has_value()) << "no main hall";
  EXPECT_EQ((*name)["text"], "端到端玩家");
  EXPECT_EQ((*find(nodes, "lb_id"))["text"], "ID:10086");
  EXPECT_EQ((*find(nodes, "money"))["text"], "6");
  EXPECT_EQ((*find(nodes, "lab_notice"))["text"], "今日公告");
  for (const char* button : {"btn_new", "btn_join", "btn_record", "btn_help", "btn_share", "btn_setting",
                             "btn_money", "btn_ad"}) {
    EXPECT_TRUE(find(nodes, button).has_value()) << button;
  }
  EXPECT_FALSE(find(nodes, "btn_login").has_value());
  // A first run on this device: the newcomer tips stand over the hall.
  EXPECT_TRUE(find(nodes, "txt_content").has_value());

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

}  // namespace
