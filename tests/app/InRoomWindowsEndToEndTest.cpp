// The windows of a friend room as a player meets them, through the desktop program's test driver
// against the scripted server's table mode on 127.0.0.1: a hand's result, the next hand asked
// for from it, a dismiss vote a bot starts, the player's agreement, the room dissolved into the
// final standings, and back to the hall.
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
using testsupport::textsOf;

constexpr std::int64_t kOwn = 10086;
constexpr std::int64_t kRoom = 123456;

class InRoomWindowsEndToEndTest : public testsupport::EndToEndTest {
 protected:
  static std::string textOf(const std::vector<Json>& nodes, const std::string& name) {
    const auto node = find(nodes, name);
    return node ? node->value("text", "") : "";
  }
  // Waits on the client's clock until the server has logged `count` frames of `command`.
  std::vector<Json> framesUntil(int command, std::size_t count) {
    std::vector<Json> frames = framesOf(*m_peer, command);
    for (int i = 0; i < 50 && frames.size() < count; ++i) {
      if (!m_client->command("wait 0.1").ok()) break;
      frames = framesOf(*m_peer, command);
    }
    return frames;
  }
  void shot(const std::string& name) {
    ASSERT_TRUE(m_client->command("shot " + (m_dir.path() / (name + ".png")).string()).ok());
    if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
      ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/" + name + ".png").ok());
    }
  }
};

// The first bot draws its winning tile on its first turn (the player's seat is played by the
// server); in the second hand that bot starts a dismiss vote.
TEST_F(InRoomWindowsEndToEndTest, AResultTheNextHandAVoteAndTheStandings) {
  ASSERT_NO_FATAL_FAILURE(startTable(Json{
      {"pao", false},
      {"trustee", true},
      {"bots", Json::array()},
      {"bot_delay", 0.3},
      {"deal_delay", 0.5},
      {"wins", Json::array({{{"hand", 1},
                             {"seat", 2},
                             {"kind", "zimo"},
                             {"after", 1},
                             {"toG", {-4, 12, -4, -4}},
                             {"PoN", {"自摸", "清一色"}},
                             {"PoS", {2, 4}}}})},
      {"table_script", Json::array({{{"hand", 2}, {"do", "vote"}, {"seat", 2}, {"after", 1.0}}})}}));

  // The hand ends; its result opens within 1.1 s, the owner's row first.
  auto nodes = dumpUntil([](const auto& n) { return find(n, "hand_end_dim").has_value(); }, 200);
  ASSERT_TRUE(find(nodes, "hand_end_dim").has_value()) << "the first hand did not end";
  nodes = dumpUntil([](const auto& n) { return find(n, "btn_start").has_value(); }, 11);
  ASSERT_TRUE(find(nodes, "btn_start").has_value()) << "no result within 1.1 s";
  EXPECT_EQ(textsOf(nodes, "lab_nick"), (std::vector<std::string>{"房主", "东风", "南风", "西风"}));
  EXPECT_EQ(textsOf(nodes, "lab_point"), (std::vector<std::string>{"-4", "+12", "-4", "-4"}));
  const auto fans = textsOf(nodes, "lab_fan");
  ASSERT_EQ(fans.size(), 4u);
  EXPECT_EQ(fans[1], " 自摸 2倍底注 清一色 4番");
  EXPECT_EQ(fans[0], "") << "only the winner's row tells the fans";
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  ASSERT_NO_FATAL_FAILURE(shot("in-room-result"));

  // The next hand is asked for and dealt.
  ASSERT_TRUE(m_client->command("tap btn_start").ok());
  const auto asked = framesUntil(20011, 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["body"], (Json{{"gaI", 10007}, {"roI", kRoom}, {"ty", 1}}));
  std::size_t dealt = 0;
  for (int i = 0; i < 50 && dealt < 2; ++i) {
    dealt = 0;
    for (const auto& r : m_peer->log().records("sent")) dealt += r.value("command", 0) == 31001 ? 1 : 0;
    if (dealt < 2) {
      ASSERT_TRUE(m_client->command("wait 0.1").ok());
    }
  }
  EXPECT_EQ(dealt, 2u) << "no second hand";
  nodes = dumpUntil([](const auto& n) { return find(n, "status_panel").has_value(); });
  EXPECT_TRUE(find(nodes, "status_panel").has_value()) << "no table for the second hand";
  EXPECT_FALSE(find(nodes, "btn_start").has_value());

  // The bot's vote opens the dialog; its countdown runs.
  nodes = dumpUntil([](const auto& n) { return find(n, "btn_agree").has_value(); }, 100);
  ASSERT_TRUE(find(nodes, "btn_agree").has_value()) << "no dismiss vote";
  EXPECT_EQ(textOf(nodes, "lab_title"), "玩家东风发起解散牌桌");
  const std::string before = textOf(nodes, "lab_time");
  ASSERT_TRUE(m_client->command("fast 1.2").ok());
  nodes = dumpNodes(*m_client);
  const std::string after = textOf(nodes, "lab_time");
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  EXPECT_LE(std::stoi(before), 30);
  EXPECT_LT(std::stoi(after), std::stoi(before)) << "the countdown stands";
  ASSERT_NO_FATAL_FAILURE(shot("in-room-dismiss-vote"));

  // The player agrees; the bots agree; the room is dissolved.
  ASSERT_TRUE(m_client->command("tap btn_agree").ok());
  const auto votes = framesUntil(22020, 1);
  ASSERT_EQ(votes.size(), 1u);
  EXPECT_EQ(votes[0]["body"], (Json{{"usI", kOwn}, {"re", 1}, {"niN", "房主"}, {"isF", 1}}));
  nodes = dumpUntil([](const auto& n) { return find(n, "txt_content").has_value(); }, 50);
  ASSERT_TRUE(find(nodes, "txt_content").has_value()) << "no dissolved dialog";
  EXPECT_FALSE(find(nodes, "btn_agree").has_value());
  ASSERT_TRUE(m_client->command("fast 0.5").ok());

  // Closing the dialog opens the standings with the server's totals.
  ASSERT_TRUE(m_client->command("tap btn_close").ok());
  nodes = dumpUntil([](const auto& n) { return find(n, "lab_room_num").has_value(); }, 50);
  ASSERT_TRUE(find(nodes, "lab_room_num").has_value()) << "no standings";
  EXPECT_EQ(textOf(nodes, "lab_room_num"), "房间号:" + std::to_string(kRoom));
  const auto names = textsOf(nodes, "lab_nick");
  const auto totals = textsOf(nodes, "lab_total");
  ASSERT_EQ(names.size(), 4u);
  ASSERT_EQ(totals.size(), 4u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(totals[i], names[i] == "东风" ? "+12" : "-4") << names[i];
  }
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  ASSERT_NO_FATAL_FAILURE(shot("in-room-standings"));

  ASSERT_TRUE(m_client->command("tap btn_back").ok());
  nodes = dumpUntil([](const auto& n) { return find(n, "nickName").has_value(); });
  EXPECT_TRUE(find(nodes, "nickName").has_value()) << "not back in the main hall";
  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

}  // namespace
