// The own hand under the player's finger, end to end: the desktop program under its driver
// plays a hand as the banker against the scripted server's table mode on 127.0.0.1. After the
// deal a tile is tapped twice and its discard reaches the server; the server's echo leaves the
// hand as it is; at the player's next draw the drawn tile is dragged up and discarded too.
// It runs once for each build of the table: the xuzhou and the hongzhong rules.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EndToEndTest.h"

namespace {

using Json = nlohmann::json;
using testsupport::dumpNodes;
using testsupport::find;
using testsupport::framesOf;

constexpr std::int64_t kOwn = 10086;

class PlayEndToEndTest : public testsupport::GameIdEndToEndTest {
 protected:
  // The own hand's tiles on screen ("hand_" and a tile value).
  static std::vector<int> handTiles(const std::vector<Json>& nodes) {
    std::vector<int> tiles;
    for (const Json& node : nodes) {
      const std::string name = node.value("name", "");
      if (name.rfind("hand_", 0) != 0 || !node.value("visible", false)) continue;
      const std::string rest = name.substr(5);
      if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) continue;
      tiles.push_back(std::stoi(rest));
    }
    return tiles;
  }
  // Waits, on the client's clock, until the server has received `count` frames of `command`.
  std::vector<Json> framesUntil(int command, std::size_t count) {
    std::vector<Json> frames;
    for (int i = 0; i < 50; ++i) {
      frames = framesOf(*m_peer, command);
      if (frames.size() >= count) break;
      if (!m_client->command("wait 0.1").ok()) break;
    }
    return frames;
  }
  // Into the hall, a new room, the pao bet, the table dealt.
  void toTheDealtTable() {
    signInAndCreateRoom();
    if (HasFatalFailure()) return;
    auto nodes = dumpUntil([](const auto& n) { return find(n, "btn_1zui").has_value(); });
    ASSERT_TRUE(find(nodes, "btn_1zui").has_value()) << "no pao selector";
    ASSERT_TRUE(m_client->command("tap btn_1zui").ok());
    nodes = dumpUntil([](const auto& n) { return find(n, "status_panel").has_value(); });
    ASSERT_TRUE(find(nodes, "status_panel").has_value()) << "no table";
    // The dice (0.82 s), then the own seat dealt 0.15 s later for 5.25 s.
    ASSERT_TRUE(m_client->command("fast 6.5").ok());
  }
};

TEST_P(PlayEndToEndTest, TheBankersTwoTapsAndALaterDragSendTheirDiscards) {
  const Json script = Json::array({
      {{"do", "join"}, {"after", 0.1}},
      {{"do", "join"}, {"after", 0.1}},
      {{"do", "join"}, {"after", 0.1}},
      {{"do", "start"}, {"after", 0.1}},
  });
  // The player's hand holds no two tiles that a bot's discard could join (no claims); the
  // bots hold the rest.
  const Json wall = Json::array({11, 14, 17, 21, 24, 27, 31, 34, 37, 41, 42, 43, 44, 19,  //
                                 12, 12, 12, 13, 13, 13, 15, 15, 15, 16, 16, 16, 18,      //
                                 22, 22, 22, 23, 23, 23, 25, 25, 25, 26, 26, 26, 28,      //
                                 32, 32, 32, 33, 33, 33, 35, 35, 35, 36, 36, 36, 38,      //
                                 45, 46, 47, 29});
  start(Json{{"kind", "table"},
             {"user", {{"niN", "房主"}, {"diamonds", 6}}},
             {"room_script", script},
             {"banker", 1},
             {"wall", wall},
             {"pao_bets", {{"2", 0}, {"3", 0}, {"4", 0}}},
             {"bots", Json::array()},
             {"bot_delay", 0.3},
             // The road passes the pao bet: each build's room offers 下嘴 first here (the
             // hongzhong server's own options have none).
             {"room_config", {{"wanfa", "xiazui|buxiazui"}}}});
  toTheDealtTable();
  if (HasFatalFailure()) return;

  const std::vector<Json> created = framesOf(*m_peer, 22004);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]["body"]["gaI"], GetParam()) << "the room of the build's game";
  auto nodes = dumpNodes(*m_client);
  ASSERT_EQ(handTiles(nodes).size(), 14u) << "the banker's hand";
  // The first tap lifts the tile; nothing is sent.
  ASSERT_TRUE(m_client->command("tap hand_19").ok());
  ASSERT_TRUE(m_client->command("fast 0.2").ok());
  EXPECT_TRUE(framesOf(*m_peer, 31002).empty()) << "one tap only lifts";
  // The second discards it.
  ASSERT_TRUE(m_client->command("tap hand_19").ok());
  const std::vector<Json> discards = framesUntil(31002, 1);
  ASSERT_EQ(discards.size(), 1u);
  EXPECT_EQ(discards[0]["code"], 3);
  EXPECT_EQ(discards[0]["body"]["ca"], 19);
  EXPECT_EQ(discards[0]["body"]["usID"], kOwn);
  // The play id goes back as the number the server sent (hand 1 of play id 900001).
  EXPECT_EQ(discards[0]["body"]["plID"].dump(), "900001001");

  // The echo (31003 naming the player) reaches the table: no rebuild asked, 13 tiles left.
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_EQ(framesOf(*m_peer, 30005).size(), 0u) << "nothing asked for a rebuild";
  EXPECT_EQ(handTiles(nodes).size(), 13u);
  EXPECT_TRUE(find(nodes, "out_mj_1").has_value()) << "the discard lies in the own area";

  // The bots draw and discard; the player draws 29 and drags it up out of the row.
  nodes = dumpUntil([](const auto& n) { return find(n, "hand_29").has_value(); });
  ASSERT_TRUE(find(nodes, "hand_29").has_value()) << "no own draw";
  ASSERT_TRUE(m_client->command("fast 0.3").ok());
  ASSERT_TRUE(m_client->command("drag hand_29 0 150").ok());
  const std::vector<Json> second = framesUntil(31002, 2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1]["body"]["ca"], 29);
  EXPECT_EQ(second[1]["body"]["usID"], kOwn);
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_EQ(handTiles(nodes).size(), 13u);
  EXPECT_FALSE(find(nodes, "drag_mj").has_value()) << "the dragged copy is gone";
  EXPECT_EQ(framesOf(*m_peer, 30005).size(), 0u);
  EXPECT_EQ(second[1]["body"]["plID"].dump(), "900001001");

  // A refused discard asks for the running hand, with the play id still the server's number.
  ASSERT_TRUE(m_peer->command(R"(push {"code": 3, "command": 31002, "body": {"opS": -1}})"));
  const std::vector<Json> resumes = framesAwaited(30005);
  ASSERT_EQ(resumes.size(), 1u);
  EXPECT_EQ(resumes[0]["body"].dump(), R"({"plID":900001001})");
  const std::string shot = (m_dir.path() / "play.png").string();
  ASSERT_TRUE(m_client->command("shot " + shot).ok());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(
        m_client->command(std::string("shot ") + folder + "/play-end-to-end-" + std::to_string(GetParam()) + ".png")
            .ok());
  }

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, PlayEndToEndTest, ::testing::Values(10007, 10006), testsupport::gameIdCaseName);

}  // namespace
