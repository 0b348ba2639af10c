// The mahjong table as a player meets it: the desktop program, driven through its test driver,
// creates a friend room against the scripted server on 127.0.0.1; the room fills and starts,
// the server's hand start asks for pao bets, the player taps one, the echoes build the table,
// and a draw and a discard land on it.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/DesktopClient.h"
#include "../support/DriverDump.h"
#include "../support/GameServerPeer.h"
#include "../support/TempDir.h"

namespace {

using Json = nlohmann::json;
using testsupport::DesktopClient;
using testsupport::dumpNodes;
using testsupport::find;
using testsupport::framesOf;
using testsupport::hasPath;

constexpr std::int64_t kOwn = 10086;
const std::int64_t kBots[] = {20001, 20002, 20003};

class TableEndToEndTest : public ::testing::Test {
 protected:
  void start(const Json& scenario) {
    m_peer = std::make_unique<testsupport::GameServerPeer>(scenario);
    ASSERT_TRUE(m_peer->started()) << m_peer->error();
    m_client = std::make_unique<DesktopClient>(
        MJ_CLIENT_PATH, std::vector<std::string>{"--headless", "--writable", m_dir.path(), "--server",
                                                 "127.0.0.1:" + std::to_string(m_peer->port()), "--drive", "-"});
    ASSERT_TRUE(m_client->started()) << m_client->error();
  }
  std::vector<Json> dumpUntil(const std::function<bool(const std::vector<Json>&)>& done, int tries = 100) {
    return testsupport::dumpUntil(*m_client, done, tries);
  }
  // A game message from the server (code type 3).
  bool push(int command, const Json& body) {
    return m_peer->command("push " + Json{{"code", 3}, {"command", command}, {"body", body}}.dump());
  }
  static std::string textOf(const std::vector<Json>& nodes, const std::string& name) {
    const auto node = find(nodes, name);
    return node ? node->value("text", "") : "";
  }
  static std::size_t countOf(const std::vector<Json>& nodes, const std::string& name) {
    std::size_t n = 0;
    for (const Json& node : nodes) n += node.value("name", "") == name && node.value("visible", false) ? 1 : 0;
    return n;
  }

  testsupport::TempDir m_dir;
  std::unique_ptr<testsupport::GameServerPeer> m_peer;
  std::unique_ptr<DesktopClient> m_client;
};

TEST_F(TableEndToEndTest, APaoHandBetsBuildsTheTableAndLandsADiscard) {
  const Json script = Json::array({
      {{"do", "join"}, {"after", 0.1}},
      {{"do", "join"}, {"after", 0.1}},
      {{"do", "join"}, {"after", 0.1}},
      {{"do", "start"}, {"after", 0.1}},
  });
  start(Json{{"kind", "friend_room"}, {"user", {{"niN", "房主"}, {"diamonds", 6}}}, {"room_script", script}});

  // Into the hall, a new room with the window's choices (8 hands, "xiazui"), the table.
  ASSERT_FALSE(dumpUntil([](const auto& n) { return find(n, "btn_login").has_value(); }).empty());
  ASSERT_TRUE(m_client->command("tap btn_login").ok());
  ASSERT_TRUE(dumpUntil([](const auto& n) { return find(n, "nickName").has_value(); }).size() > 0);
  ASSERT_TRUE(m_client->command("fast 0.3").ok());
  if (find(dumpNodes(*m_client), "txt_content")) {
    ASSERT_TRUE(m_client->command("tap btn_close").ok());
    ASSERT_TRUE(m_client->command("fast 0.3").ok());
  }
  ASSERT_TRUE(m_client->command("tap btn_new").ok());
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  ASSERT_TRUE(m_client->command("tap btn_sure").ok());
  auto nodes = dumpUntil([](const auto& n) { return find(n, "match_loading").has_value(); });
  ASSERT_TRUE(hasPath(nodes, "MjGameScene/GameLayer/BgLayer")) << "no table";
  EXPECT_EQ(textOf(nodes, "hand_label"), "第 1/8 局");
  EXPECT_EQ(textOf(nodes, "rule_label"), "  下嘴");

  // The hand starts with pao bets.
  Json players = Json::array({{{"usID", kOwn}, {"niN", "房主"}, {"doW", 1}, {"se", 1}}});
  const char* names[] = {"东风", "南风", "西风"};
  for (int i = 0; i < 3; ++i) players.push_back({{"usID", kBots[i]}, {"niN", names[i]}, {"doW", i + 2}, {"se", 1}});
  ASSERT_TRUE(push(31001, {{"plN", 4},
                           {"usII", players},
                           {"flC", Json::array({Json::array(), Json::array(), Json::array(), Json::array()})},
                           {"ac", Json::array()},
                           {"xi", Json::array({1})},
                           {"baUID", kOwn},
                           {"ba", 1},
                           {"clC", {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25}},
                           {"plID", "900001"},
                           {"reC", 83},
                           {"di", {3, 4}},
                           {"la1", 1}}));
  nodes = dumpUntil([](const auto& n) { return find(n, "btn_1zui").has_value(); });
  ASSERT_TRUE(find(nodes, "btn_1zui").has_value()) << "no pao selector";
  EXPECT_TRUE(find(nodes, "btn_buxia").has_value());
  EXPECT_TRUE(find(nodes, "btn_2zui").has_value());
  EXPECT_FALSE(find(nodes, "match_loading").has_value());

  ASSERT_TRUE(m_client->command("tap btn_1zui").ok());
  ASSERT_TRUE(m_client->command("fast 0.2").ok());
  EXPECT_FALSE(find(dumpNodes(*m_client), "btn_2zui").has_value()) << "the buttons go with the tap";
  std::vector<Json> bets;
  for (int i = 0; i < 50 && bets.empty(); ++i) {
    bets = framesOf(*m_peer, 31004);
    if (bets.empty()) {
      ASSERT_TRUE(m_client->command("wait 0.1").ok());
    }
  }
  ASSERT_EQ(bets.size(), 1u);
  EXPECT_EQ(bets[0]["code"], 3);
  EXPECT_EQ(bets[0]["body"]["acID"], 29);
  EXPECT_EQ(bets[0]["body"]["acR"], 1);
  EXPECT_EQ(bets[0]["body"]["acC0"], 1);
  EXPECT_EQ(bets[0]["body"]["usID"], kOwn);

  // The four echoes: the last builds the table, the dice roll, the deal ends.
  const std::pair<std::int64_t, int> echoes[] = {{kOwn, 1}, {kBots[0], 0}, {kBots[1], 2}, {kBots[2], 1}};
  for (const auto& [user, bet] : echoes) {
    ASSERT_TRUE(push(31004, {{"usID", user}, {"acID", 29}, {"acR", 1}, {"acC0", bet}}));
  }
  nodes = dumpUntil([](const auto& n) { return find(n, "status_panel").has_value(); });
  EXPECT_FALSE(find(nodes, "xiapao_layer").has_value());
  EXPECT_EQ(textOf(nodes, "hand_label"), "剩余 83 张    第 1/8 局");
  EXPECT_EQ(textOf(nodes, "room_number"), "123456");
  EXPECT_EQ(countOf(nodes, "head_pao"), 4u) << "one, two and one mark for the bets 1, 2 and 1";
  ASSERT_TRUE(m_client->command("fast 1").ok());

  // A bot draws and discards.
  ASSERT_TRUE(push(31011, {{"plID", "900001"}, {"usID", kBots[0]}, {"ca", 0}}));
  ASSERT_TRUE(push(31003, {{"pl", kBots[0]}, {"plC", 27}, {"neP", kBots[1]}, {"Do", 0}, {"ac0", Json::array()},
                           {"reC", 82}, {"re", 0}}));
  nodes = dumpUntil([](const auto& n) { return find(n, "out_mj_2").has_value(); });
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_EQ(textOf(nodes, "hand_label"), "剩余 82 张    第 1/8 局");
  EXPECT_EQ(countOf(nodes, "out_mj_2"), 1u);
  EXPECT_TRUE(find(nodes, "out_poker_point").has_value());

  const std::string shot = (m_dir.path() / "table.png").string();
  ASSERT_TRUE(m_client->command("shot " + shot).ok());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-end-to-end.png").ok());
  }
  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

}  // namespace
