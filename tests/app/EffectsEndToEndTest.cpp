// The table's effects as a player meets them: the desktop program, driven through its test
// driver, plays a hand against the scripted server's table mode on 127.0.0.1. The hand's start
// lays the wall and rolls the server's dice, the turn clock counts for the seat it points at, the
// wild tile flies to its corner, a bot's kong rolls the dice again; an own win scored "跑配" shows
// the winning hand before the result.
#include <algorithm>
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

class EffectsEndToEndTest : public testsupport::EndToEndTest {
 protected:
  static std::size_t countOf(const std::vector<Json>& nodes, const std::string& name) {
    return static_cast<std::size_t>(std::count_if(nodes.begin(), nodes.end(), [&](const Json& node) {
      return node.value("name", "") == name && node.value("visible", false);
    }));
  }
  static bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  }
  // The top of the screen: the running scene's (the dump's first node's) height.
  static double screenTop(const std::vector<Json>& nodes) { return nodes.empty() ? 0.0 : nodes.front().value("h", 0.0); }
  void expectCleanLog() {
    const std::string log = clientLog();
    ASSERT_NE(log.find("writable path"), std::string::npos) << "the client's log was not captured: " << log;
    EXPECT_EQ(log.find("sound file not found"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot decode"), std::string::npos) << log;
  }
};

// The player deals (seat 1) and lets the turn run out; the server then plays it and discards 11,
// and the next bot, holding four 41, declares a concealed kong on its first turn.
TEST_F(EffectsEndToEndTest, TheWallDiceClockWildTileAndAKongsDice) {
  const Json wall = Json::array({11, 46, 21, 22, 23, 24, 25, 26, 31, 32, 34, 35, 36, 12,
                                 11, 11, 41, 41, 41, 41, 33, 17, 18, 37, 38, 42, 43,
                                 33, 33, 16, 12, 13, 27, 28, 37, 38, 39, 42, 43, 44,
                                 14, 47, 15, 15, 19, 29, 39, 45, 45, 35, 36, 27, 24});
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"pao", false},
                                          {"laizi", 15},
                                          {"dice", {3, 4}},
                                          {"wall", wall},
                                          {"discards", {{"1", {11, 46}}}},
                                          {"bots", Json::array({"gang"})},
                                          {"bot_delay", 0.3},
                                          {"deal_delay", 1.0},
                                          {"turn_timeout", 8.0},
                                          {"claim_timeout", 1.0}}));

  // The hand's start: the wall of 144 stacks while the dice shake, the faces 3 and 4 by 0.82 s.
  auto nodes = dumpUntil([](const auto& n) { return countOf(n, "wall_stack") > 0; }, 200);
  ASSERT_EQ(countOf(nodes, "wall_stack"), 144u) << "no wall at the hand's start";
  EXPECT_FALSE(find(nodes, "dice_1").has_value()) << "the faces show before the roll ends";
  nodes = dumpUntil([](const auto& n) { return find(n, "dice_1").has_value(); }, 9);
  const auto die1 = find(nodes, "dice_1");
  const auto die2 = find(nodes, "dice_2");
  ASSERT_TRUE(die1.has_value() && die2.has_value()) << "no dice faces by 0.9 s";
  EXPECT_TRUE(endsWith(die1->value("image", ""), "000003.png")) << die1->value("image", "");
  EXPECT_TRUE(endsWith(die2->value("image", ""), "000004.png")) << die2->value("image", "");
  ASSERT_TRUE(m_client->command("fast 1").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_EQ(countOf(nodes, "dice_1") + countOf(nodes, "dice_2") + countOf(nodes, "dice_roll"), 0u);
  EXPECT_EQ(countOf(nodes, "wall_stack"), 0u) << "the wall stays after the deal began";

  // The wild tile comes up and settles at the upper left corner, its label beside it.
  nodes = dumpUntil([](const auto& n) { return find(n, "laizi_show").has_value(); }, 100);
  ASSERT_TRUE(find(nodes, "laizi_show").has_value()) << "no wild tile reveal";
  ASSERT_TRUE(m_client->command("fast 2.1").ok());
  nodes = dumpNodes(*m_client);
  const auto laizi = find(nodes, "laizi_show");
  ASSERT_TRUE(laizi.has_value()) << "the wild tile went";
  EXPECT_NEAR(laizi->value("x", 0.0) + laizi->value("w", 0.0) / 2, 240.0, 1.0);
  EXPECT_NEAR(laizi->value("y", 0.0) + laizi->value("h", 0.0) / 2, screenTop(nodes) - 51.0, 1.0);
  EXPECT_TRUE(find(nodes, "laizi_label").has_value());
  ASSERT_TRUE(m_client->command("shot " + (m_dir.path() / "reveal.png").string()).ok());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-reveal-end-to-end.png").ok());
  }

  // The own turn: the clock points at the own seat and counts down a second a second.
  nodes = dumpUntil([](const auto& n) {
    return find(n, "clock_light_1").has_value() && find(n, "clock_time").has_value();
  });
  ASSERT_TRUE(find(nodes, "clock_light_1").has_value()) << "the clock does not point at the own seat";
  const int before = std::atoi(find(nodes, "clock_time")->value("text", "").c_str());
  ASSERT_TRUE(m_client->command("wait 2").ok());
  nodes = dumpNodes(*m_client);
  ASSERT_TRUE(find(nodes, "clock_time").has_value());
  EXPECT_EQ(std::atoi(find(nodes, "clock_time")->value("text", "").c_str()), before - 2);
  EXPECT_GT(before, 2);
  EXPECT_TRUE(find(nodes, "clock_light_1").has_value()) << "the light went out while the clock counts";

  // The turn runs out, the server discards for the player, the next bot's kong rolls the dice,
  // which go a moment later; no wall comes with them.
  nodes = dumpUntil([](const auto& n) { return find(n, "dice_1").has_value(); }, 150);
  ASSERT_TRUE(find(nodes, "dice_1").has_value() || find(nodes, "dice_roll").has_value()) << "no dice after the kong";
  EXPECT_EQ(countOf(nodes, "wall_stack"), 0u);
  ASSERT_TRUE(m_client->command("fast 1.3").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_EQ(countOf(nodes, "dice_1") + countOf(nodes, "dice_2") + countOf(nodes, "dice_roll"), 0u)
      << "the kong's dice stay";

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
  expectCleanLog();
}

// A bot deals; the player's first draw completes a ready hand, it takes the self-drawn win and the
// server scores it "跑配": the hand shows from 1 s to 3 s after the hand's end, the result at 3 s.
TEST_F(EffectsEndToEndTest, AnOwnPaoPeiWinShowsTheHandBeforeTheResult) {
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"pao", false},
                                          {"banker", 2},
                                          {"wins", Json::array({{{"hand", 1},
                                                                 {"seat", 1},
                                                                 {"kind", "zimo"},
                                                                 {"after", 1},
                                                                 {"PoN", {"跑配"}},
                                                                 {"PoS", {4}}}})},
                                          {"bots", Json::array()},
                                          {"bot_delay", 0.2},
                                          {"deal_delay", 1.0},
                                          {"turn_timeout", 60.0},
                                          {"claim_timeout", 60.0}}));

  auto nodes = dumpUntil([](const auto& n) { return find(n, "action_8").has_value(); }, 250);
  ASSERT_TRUE(find(nodes, "action_8").has_value()) << "no self-drawn win offered";
  ASSERT_TRUE(m_client->command("tap action_8").ok());

  // The hand's end dims the table; the show stands at 2 s, the result replaces it at 3 s.
  nodes = dumpUntil([](const auto& n) { return find(n, "hand_end_dim").has_value(); }, 30);
  ASSERT_TRUE(find(nodes, "hand_end_dim").has_value()) << "the hand did not end";
  EXPECT_FALSE(find(nodes, "paopei_show").has_value()) << "the show comes at once";
  ASSERT_TRUE(m_client->command("wait 1.9").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_TRUE(find(nodes, "paopei_show").has_value()) << "no winning-hand show at 2 s";
  EXPECT_GT(countOf(nodes, "paopei_tile"), 0u);
  EXPECT_FALSE(find(nodes, "btn_start").has_value()) << "the result opens during the show";
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/table-paopei-end-to-end.png").ok());
  }
  ASSERT_TRUE(m_client->command("wait 1.1").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_TRUE(find(nodes, "btn_start").has_value()) << "no result at 3 s";
  EXPECT_FALSE(find(nodes, "paopei_show").has_value()) << "the show stays over the result";

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
  expectCleanLog();
}

}  // namespace
