// The own seat as a player meets it: the desktop program, driven through its test driver, plays
// a friend-room hand against the scripted server's table mode on 127.0.0.1. The left bot deals
// and lets go a 25 the player holds twice; the action bar offers peng and pass; the peng goes to
// the server and its echo lays the meld, the row moving one meld right. The player then lets the
// turn run out: the server takes over (30008 isM 1), the trusteeship overlay covers the hand, its
// cancel button asks to end it and the server's answer takes it away. The same road runs under
// the xuzhou build and the changzhou one (its records one at a time through its queue).
#include <algorithm>
#include <set>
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

class OwnSeatEndToEndTest : public testsupport::GameIdEndToEndTest {
 protected:
  static std::size_t countOf(const std::vector<Json>& nodes, const std::string& name) {
    std::size_t n = 0;
    for (const Json& node : nodes) n += node.value("name", "") == name && node.value("visible", false) ? 1 : 0;
    return n;
  }
  // The leftmost x of the own row's tiles.
  static double rowStart(const std::vector<Json>& nodes) {
    double x = 1e9;
    for (const Json& node : nodes) {
      if (ownRowTile(node)) {
        x = std::min(x, node.value("x", 1e9));
      }
    }
    return x;
  }
};

TEST_P(OwnSeatEndToEndTest, APengFromTheBarLaysTheMeldAndTheOverlayEndsTrusteeship) {
  // The left bot (server seat 4) deals: it lets go its lone 25 and keeps a ready hand; the
  // player holds two 25s and nothing that runs with one.
  const std::vector<int> banker = {12, 13, 14, 15, 16, 17, 32, 33, 34, 35, 36, 37, 47, 25};
  const std::vector<int> mine = {25, 25, 11, 14, 17, 31, 34, 37, 41, 42, 43, 44, 46};
  std::vector<int> wall = banker;
  wall.insert(wall.end(), mine.begin(), mine.end());
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"banker", 4},
                                          {"pao", false},
                                          {"wall", wall},
                                          {"bots", Json::array()},
                                          {"bot_delay", 0.3},
                                          {"deal_delay", 1.0},
                                          {"claim_timeout", 60},
                                          {"turn_timeout", 3}}));

  // The deal, the bot's 25 held meanwhile, then the offer.
  auto nodes = dumpUntil([](const auto& n) { return find(n, "action_2").has_value(); }, 200);
  ASSERT_TRUE(find(nodes, "action_2").has_value()) << "no peng offered";
  EXPECT_TRUE(find(nodes, "action_101").has_value()) << "no pass button";
  EXPECT_EQ(countOf(nodes, "action_1") + countOf(nodes, "action_3") + countOf(nodes, "action_7"), 0u);
  EXPECT_EQ(std::count_if(nodes.begin(), nodes.end(), ownRowTile), 13);
  EXPECT_EQ(countOf(nodes, "hand_25"), 2u);
  const double before = rowStart(nodes);

  ASSERT_TRUE(m_client->command("tap action_2").ok());
  const std::vector<Json> answers = framesAwaited(31004);
  ASSERT_EQ(answers.size(), 1u);
  const Json& body = answers[0]["body"];
  std::set<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.insert(it.key());
  EXPECT_EQ(keys, (std::set<std::string>{"plID", "usID", "acID", "acR", "acC0"})) << body.dump();
  EXPECT_EQ(body["usID"], kOwn);
  EXPECT_EQ(body["acID"], 2);
  EXPECT_EQ(body["acR"], 1);
  EXPECT_EQ(body["acC0"], 25);
  EXPECT_EQ(body["plID"].dump(), "900001001") << "the server's number, not its digits as text";

  // The echo lays the meld: three 25s, the row one meld (165 px) further right.
  nodes = dumpUntil([](const auto& n) { return std::count_if(n.begin(), n.end(), [](const Json& j) {
                                                 return j.value("name", "") == "meld_25" && j.value("visible", false);
                                               }) == 3; });
  EXPECT_EQ(countOf(nodes, "meld_25"), 3u);
  EXPECT_EQ(countOf(nodes, "hand_25"), 0u);
  EXPECT_FALSE(find(nodes, "action_2").has_value()) << "the bar closed";
  EXPECT_NEAR(rowStart(nodes) - before, 165, 1);
  const std::string meldShot = (m_dir.path() / "own-meld.png").string();
  ASSERT_TRUE(m_client->command("shot " + meldShot).ok());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/own-seat-meld-" + std::to_string(GetParam()) + ".png").ok());
  }

  // The turn runs out: the server plays the seat and the overlay covers the hand.
  nodes = dumpUntil([](const auto& n) { return find(n, "robot_cancel").has_value(); }, 200);
  ASSERT_TRUE(find(nodes, "robot_cancel").has_value()) << "no trusteeship overlay";
  EXPECT_TRUE(find(nodes, "robot_bg").has_value());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/own-seat-trusteeship-" + std::to_string(GetParam()) + ".png").ok());
  }
  // Meanwhile the server discards for the player; its echo takes the tile out of the hand.
  nodes = dumpUntil([](const auto& n) { return std::count_if(n.begin(), n.end(), ownRowTile) == 10; }, 100);
  EXPECT_EQ(std::count_if(nodes.begin(), nodes.end(), ownRowTile), 10);
  EXPECT_EQ(countOf(nodes, "robot_cancel"), 1u);
  ASSERT_TRUE(m_client->command("tap robot_cancel").ok());
  const std::vector<Json> asks = framesAwaited(30008);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0]["body"], (Json{{"maPI", kOwn}, {"isM", 0}}));
  nodes = dumpUntil([](const auto& n) { return !find(n, "robot_cancel").has_value(); });
  EXPECT_FALSE(find(nodes, "robot_bg").has_value()) << "the answer removes the overlay";
  EXPECT_EQ(framesOf(*m_peer, 30005).size(), 0u) << "nothing asked for a rebuild";

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, OwnSeatEndToEndTest, ::testing::Values(10007, 10008), testsupport::gameIdCaseName);

}  // namespace
