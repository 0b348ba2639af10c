// The mahjong table as a player meets it: the desktop program, driven through its test driver,
// creates a friend room against the scripted server's table mode on 127.0.0.1; the room fills
// and starts, the server's hand start asks for pao bets, the player taps one, the bots bet and
// the echoes build the table, and the banker bot's discard and the next bot's draw land on it.
#include <algorithm>
#include <chrono>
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
using testsupport::hasPath;

constexpr std::int64_t kOwn = 10086;

class TableEndToEndTest : public testsupport::EndToEndTest {
 protected:
  static std::string textOf(const std::vector<Json>& nodes, const std::string& name) {
    const auto node = find(nodes, name);
    return node ? node->value("text", "") : "";
  }
  static std::size_t countOf(const std::vector<Json>& nodes, const std::string& name) {
    std::size_t n = 0;
    for (const Json& node : nodes) n += node.value("name", "") == name && node.value("visible", false) ? 1 : 0;
    return n;
  }
};

// The road every build of this table plays, once per game id.
using TableRoadEndToEndTest = testsupport::GameIdEndToEndTest;

// A room of two short hands, the player's seat played by the server: both hands run to their
// results, numbered 1 and 2 of 8, the first result's button asks for the next hand, the last
// one's opens the standings, and they close into the hall.
TEST_P(TableRoadEndToEndTest, TwoShortHandsPlayOutToTheStandings) {
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"trustee", true},
                                          {"hands", 2},
                                          {"wall_size", 8},
                                          {"pao", false},
                                          {"bots", Json::array()},
                                          {"bot_delay", 0.1},
                                          {"deal_delay", 0.5}}));

  // The first result's button asks for the next hand; the last one's opens the standings.
  for (int hand = 1; hand <= 2; ++hand) {
    auto nodes = dumpUntil([](const auto& n) { return find(n, "btn_start").has_value(); }, 300);
    ASSERT_TRUE(find(nodes, "btn_start").has_value()) << "no result of hand " << hand;
    // The table numbers the hand from the room's count of hands played, which the server
    // raises before each later deal; the room has the create window's 8 hands (the server
    // ends it after 2).
    const auto label = find(nodes, "hand_label");
    ASSERT_TRUE(label.has_value()) << "no hand label in hand " << hand;
    EXPECT_TRUE(label->value("text", "").ends_with("第 " + std::to_string(hand) + "/8 局")) << label->value("text", "");
    ASSERT_TRUE(m_client->command("fast 0.5").ok());
    ASSERT_TRUE(m_client->command("tap btn_start").ok());
    if (hand == 1) {
      nodes = dumpUntil([](const auto& n) { return !find(n, "btn_start").has_value(); });
      ASSERT_FALSE(find(nodes, "btn_start").has_value()) << "the first result stays";
    }
  }
  const auto asked = framesOf(*m_peer, 20011);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["code"], 2);
  EXPECT_EQ(asked[0]["body"], (Json{{"gaI", GetParam()}, {"roI", 123456}, {"ty", 1}}));

  // The standings, with the four players, and no room-closed dialog over them.
  auto nodes = dumpUntil([](const auto& n) { return find(n, "mj_total_over_item").has_value(); }, 100);
  ASSERT_TRUE(find(nodes, "mj_total_over_item").has_value()) << "no standings";
  std::vector<std::string> names;
  for (const Json& node : nodes) {
    if (node.value("name", "") == "lab_nick" && node.value("visible", false)) names.push_back(node.value("text", ""));
  }
  for (const char* name : {"房主", "东风", "南风", "西风"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  EXPECT_FALSE(find(nodes, "txt_content").has_value());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-standings-end-to-end-" +
                                  std::to_string(GetParam()) + ".png")
                    .ok());
  }
  ASSERT_TRUE(m_client->command("tap btn_back").ok());
  nodes = dumpUntil([](const auto& n) { return find(n, "nickName").has_value(); });
  EXPECT_TRUE(find(nodes, "nickName").has_value()) << "not back in the main hall";
  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, TableRoadEndToEndTest, ::testing::Values(10007, 10006), testsupport::gameIdCaseName);

TEST_F(TableEndToEndTest, APaoHandBetsBuildsTheTableAndLandsADiscard) {
  // The first bot deals and plays first; the bots bet 0, 2 and 1 and claim nothing.
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"banker", 2},
                                          {"pao_bets", {{"2", 0}, {"3", 2}, {"4", 1}}},
                                          {"bots", Json::array()},
                                          {"bot_delay", 0.3},
                                          {"deal_delay", 1.0}}));

  // The new room's table.
  auto nodes = dumpUntil([](const auto& n) { return find(n, "match_loading").has_value(); });
  ASSERT_TRUE(hasPath(nodes, "MjGameScene/GameLayer/BgLayer")) << "no table";
  EXPECT_EQ(textOf(nodes, "hand_label"), "第 1/8 局");
  EXPECT_EQ(textOf(nodes, "rule_label"), "  下嘴");

  // The server's hand start asks for pao bets.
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

  // The four echoes (the player's and the bots'): the last builds the table, the dice roll, the
  // deal ends.
  nodes = dumpUntil([](const auto& n) { return find(n, "status_panel").has_value(); });
  EXPECT_FALSE(find(nodes, "xiapao_layer").has_value());
  EXPECT_EQ(textOf(nodes, "hand_label"), "剩余 83 张    第 1/8 局");
  EXPECT_EQ(textOf(nodes, "room_number"), "123456");
  EXPECT_EQ(countOf(nodes, "head_pao"), 4u) << "one, two and one mark for the bets 1, 2 and 1";
  ASSERT_TRUE(m_client->command("fast 1").ok());

  // The banker bot discards its fourteenth tile, the other bots draw and discard while the own
  // hand is still dealt (held until its end), and the player draws: the table waits for the
  // player.
  nodes = dumpUntil([](const auto& n) {
    return find(n, "out_mj_4").has_value() && textOf(n, "hand_label") == "剩余 80 张    第 1/8 局";
  });
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_EQ(textOf(nodes, "hand_label"), "剩余 80 张    第 1/8 局");
  EXPECT_EQ(countOf(nodes, "out_mj_2"), 1u);
  EXPECT_EQ(countOf(nodes, "out_mj_3"), 1u);
  EXPECT_EQ(countOf(nodes, "out_mj_4"), 1u);
  EXPECT_TRUE(find(nodes, "out_poker_point").has_value());
  EXPECT_EQ(framesOf(*m_peer, 30005).size(), 0u) << "nothing asked for a rebuild";

  const std::string shot = (m_dir.path() / "table.png").string();
  ASSERT_TRUE(m_client->command("shot " + shot).ok());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-end-to-end.png").ok());
  }
  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

// A hand without a pao stage: the own flower's clip shows, a marquee scrolls, a tapped phrase and
// a typed text reach the server.
TEST_F(TableEndToEndTest, TheOwnFlowerAMarqueeAPhraseAndATextAtTheTable) {
  // The player is the banker; its first tile is a flower.
  std::vector<int> wall = {51, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24};
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"pao", false},
                                          {"flowers", true},
                                          {"wall", wall},
                                          {"turn_timeout", 60.0},
                                          {"claim_timeout", 1.0},
                                          {"bots", Json::array({"peng"})},
                                          {"bot_delay", 0.3},
                                          {"deal_delay", 1.0},
                                          {"table_script", Json::array({{{"do", "marquee"},
                                                                         {"text", "欢迎来到牌桌"},
                                                                         {"after", 1.5}}})}}));

  // The own flower flies with its clip.
  auto nodes = dumpUntil([](const auto& n) { return find(n, "AnimationBUHUA").has_value(); }, 200);
  ASSERT_TRUE(find(nodes, "AnimationBUHUA").has_value()) << "no flower clip";

  // The marquee scrolls.
  nodes = dumpUntil([](const auto& n) { return textOf(n, "notice_text") == "欢迎来到牌桌"; }, 60);
  EXPECT_TRUE(find(nodes, "notice_banner").has_value()) << "no marquee";

  // A phrase from the chat window reaches the server.
  ASSERT_TRUE(m_client->command("tap btn_chat").ok());
  ASSERT_TRUE(m_client->command("fast 0.3").ok());
  const auto tapped = m_client->command("tap phrase_3/img_bg");
  ASSERT_TRUE(tapped.ok()) << tapped.last;
  std::vector<Json> phrases;
  for (int i = 0; i < 50 && phrases.empty(); ++i) {
    phrases = framesOf(*m_peer, 30010);
    if (phrases.empty()) {
      ASSERT_TRUE(m_client->command("wait 0.1").ok());
    }
  }
  ASSERT_EQ(phrases.size(), 1u);
  EXPECT_EQ(phrases[0]["body"], (Json{{"gaPI", 10007}, {"usI", kOwn}, {"ty", 2}, {"emI", 3}}));

  // A typed text goes as 30009 with exactly the game id, the own id and the text.
  ASSERT_TRUE(m_client->command("fast 0.3").ok());
  ASSERT_TRUE(m_client->command("tap btn_chat").ok());
  ASSERT_TRUE(m_client->command("fast 0.3").ok());
  ASSERT_TRUE(m_client->command("type tf_chat 大家好").ok());
  ASSERT_TRUE(m_client->command("tap btn_send").ok());
  std::vector<Json> texts;
  for (int i = 0; i < 50 && texts.empty(); ++i) {
    texts = framesOf(*m_peer, 30009);
    if (texts.empty()) {
      ASSERT_TRUE(m_client->command("wait 0.1").ok());
    }
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]["body"], (Json{{"gaPI", 10007}, {"usI", kOwn}, {"co", "大家好"}}));

  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-chat.png").ok());
  }
  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

// A hand the server plays for the player (trusteeship from its first turn) runs out by the
// wall: a bot's peng shows its clip, and the result opens a second after the hand's 31006.
TEST_F(TableEndToEndTest, AHandPlaysOutWithAPengAndTheResultASecondAfterItsEnd) {
  // The player (the banker) discards 11 first, and the next bot holds two of them.
  const Json wall = Json::array({11, 46, 21, 22, 23, 24, 25, 26, 31, 32, 34, 35, 36, 12,
                                 11, 11, 41, 41, 41, 41, 33, 17, 18, 37, 38, 42, 43,
                                 33, 33, 16, 12, 13, 27, 28, 37, 38, 39, 42, 43, 44,
                                 14, 47, 15, 15, 19, 29, 39, 45, 45, 35, 36, 27, 24});
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"pao", false},
                                          {"trustee", true},
                                          {"wall", wall},
                                          {"discards", {{"1", {11, 46}}}},
                                          {"wall_size", 24},
                                          {"claim_timeout", 1.0},
                                          {"bots", Json::array({"peng"})},
                                          {"bot_delay", 0.2},
                                          {"deal_delay", 1.0}}));

  bool peng = false;
  auto nodes = dumpUntil(
      [&](const auto& n) {
        peng = peng || find(n, "AnimationPENG").has_value();
        return find(n, "hand_end_dim").has_value();
      },
      250);
  ASSERT_TRUE(find(nodes, "hand_end_dim").has_value()) << "the hand did not end";
  EXPECT_TRUE(peng) << "no peng clip; the server's pengs: " << [this] {
    int n = 0;
    for (const auto& r : m_peer->log().records("sent")) {
      if (r.value("command", 0) == 31004 && r.contains("body") && r["body"].value("acID", 0) == 2) ++n;
    }
    return n;
  }();
  EXPECT_EQ(framesOf(*m_peer, 30005).size(), 0u) << "nothing asked for a rebuild";
  // The second itself is pinned on the virtual clock by the table's own tests; here the client runs
  // in real time and each poll costs a dump, so only a short wait is safe to assert on under load.
  // A loaded machine can starve the client past the second between two dumps; the check counts
  // only when the two dumps came close together.
  EXPECT_FALSE(find(nodes, "btn_start").has_value()) << "the result opened with the dimming";
  const auto dimmedSeen = std::chrono::steady_clock::now();
  ASSERT_TRUE(m_client->command("wait 0.2").ok());
  const bool resultShown = find(dumpNodes(*m_client), "btn_start").has_value();
  if (std::chrono::steady_clock::now() - dimmedSeen < std::chrono::milliseconds(500)) {
    EXPECT_FALSE(resultShown) << "the result waits a second";
  }
  nodes = dumpUntil([](const auto& n) { return find(n, "btn_start").has_value(); }, 10);
  EXPECT_TRUE(find(nodes, "btn_start").has_value()) << "no result window";
  EXPECT_FALSE(find(nodes, "hand_end_dim").has_value());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-hand-result.png").ok());
  }
  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

}  // namespace
