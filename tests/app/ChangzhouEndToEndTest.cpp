// The changzhou own seat as a player meets it: the desktop program under the changzhou build
// (game id 10008) plays a friend-room hand against the scripted server's table mode on
// 127.0.0.1, every record shown one at a time through the game's queue. The player deals with
// two flowers: each flies off in turn, its replacement drawn, and the flower display shows both;
// then two taps discard one tile, whose echo takes nothing more out of the hand.
#include <algorithm>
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

class ChangzhouEndToEndTest : public testsupport::EndToEndTest {
 protected:
  void SetUp() override { m_clientArgs = {"--set", "CONFIG_GAEMID=10008"}; }

  static std::size_t rowTiles(const std::vector<Json>& nodes) {
    return static_cast<std::size_t>(std::count_if(nodes.begin(), nodes.end(), ownRowTile));
  }
  static bool rowHoldsAFlower(const std::vector<Json>& nodes) {
    return std::any_of(nodes.begin(), nodes.end(), [](const Json& n) {
      const std::string name = n.value("name", "");
      return ownRowTile(n) && name.size() == 7 && name[5] == '5';
    });
  }
  static bool displayed(const std::vector<Json>& nodes, const std::string& flower) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const Json& n) {
      return n.value("name", "") == flower && n.value("path", "").find("flower_display_1") != std::string::npos;
    });
  }
};

TEST_F(ChangzhouEndToEndTest, TwoOwnFlowersFlyOffInTurnAndTheBankersTwoTapsDiscardOnce) {
  const std::vector<int> banker = {51, 52, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23};
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"pao", false},
                                          {"flowers", true},
                                          {"wall", banker},
                                          {"bots", Json::array()},
                                          {"bot_delay", 0.3},
                                          {"deal_delay", 1.0},
                                          {"turn_timeout", 60},
                                          {"claim_timeout", 1}}));

  // The deal, then the flowers one after another: none left in the row, both on display.
  auto nodes = dumpUntil(
      [&](const auto& n) {
        return rowTiles(n) == 14 && !rowHoldsAFlower(n) && displayed(n, "flower_51") && displayed(n, "flower_52");
      },
      250);
  ASSERT_EQ(rowTiles(nodes), 14u);
  EXPECT_FALSE(rowHoldsAFlower(nodes));
  EXPECT_TRUE(displayed(nodes, "flower_51"));
  EXPECT_TRUE(displayed(nodes, "flower_52"));
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/changzhou-flowers.png").ok());
  }

  // Touch is back once every flower has had its show (the bots' come after the player's, 0.6 s
  // each, the clock back at the banker after them): two taps on a tile send one discard.
  ASSERT_TRUE(m_client->command("fast 4").ok());
  ASSERT_TRUE(m_client->command("tap hand_19").ok());
  ASSERT_TRUE(m_client->command("fast 0.2").ok());
  EXPECT_TRUE(framesOf(*m_peer, 31002).empty()) << "the first tap only lifts the tile";

  ASSERT_TRUE(m_client->command("tap hand_19").ok());
  const std::vector<Json> discards = framesAwaited(31002);
  ASSERT_EQ(discards.size(), 1u);
  EXPECT_EQ(discards[0]["body"]["ca"], 19);

  // The echo is the seat's own: it takes no second tile (the row keeps 13 until the next draw).
  ASSERT_TRUE(m_client->command("fast 0.5").ok());
  nodes = dumpNodes(*m_client);
  EXPECT_EQ(rowTiles(nodes), 13u);
  EXPECT_EQ(framesOf(*m_peer, 30005).size(), 0u) << "nothing asked for a rebuild";

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

// After ting the player's hand plays itself: the drawn tile of a turn with nothing offered goes
// by itself, once, and nothing else does.
TEST_F(ChangzhouEndToEndTest, AfterTingTheDrawnTileOfATurnWithNothingOfferedLeavesOnce) {
  // The player deals ready once a 19 goes (waiting on 15); the others hold no characters and
  // draw 29, 39 and 47, then the player draws 28, which the hand does not hold.
  Json wall = Json::array({11, 11, 12, 12, 13, 13, 14, 15, 15, 16, 17, 18, 19, 19});
  for (int suit : {2, 3, 4}) {
    for (int rank = 1; rank <= 6; ++rank) {
      wall.push_back(suit * 10 + rank);
      wall.push_back(suit * 10 + rank);
    }
    wall.push_back(suit == 4 ? 38 : suit * 10 + 7);
  }
  for (int t : {29, 39, 47, 28}) wall.push_back(t);
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"pao", false},
                                          {"wall", wall},
                                          {"bots", Json::array()},
                                          {"bot_delay", 0.3},
                                          {"deal_delay", 1.0},
                                          {"turn_timeout", 60},
                                          {"claim_timeout", 60}}));

  // The banker's first turn offers ting: the button, then two taps on a 19.
  auto nodes = dumpUntil([&](const auto& n) { return rowTiles(n) == 14 && find(n, "action_6").has_value(); }, 250);
  ASSERT_TRUE(find(nodes, "action_6").has_value()) << "no ting offered";
  ASSERT_TRUE(m_client->command("tap action_6").ok());
  ASSERT_TRUE(m_client->command("fast 0.2").ok());
  ASSERT_TRUE(m_client->command("tap hand_19").ok());
  ASSERT_TRUE(m_client->command("fast 0.2").ok());
  ASSERT_TRUE(m_client->command("tap hand_19").ok());
  const std::vector<Json> ting = framesAwaited(31004);
  ASSERT_EQ(ting.size(), 1u);
  EXPECT_EQ(ting[0]["body"]["acID"], 6);
  EXPECT_EQ(ting[0]["body"]["acC0"], 19);
  EXPECT_TRUE(framesOf(*m_peer, 31002).empty()) << "the ting's discard goes as the ting";

  // The others play; the player's draw of 28 goes by itself.
  const std::vector<Json> discards = framesAwaited(31002);
  ASSERT_EQ(discards.size(), 1u) << "the drawn tile stayed in the hand";
  EXPECT_EQ(discards[0]["body"]["ca"], 28);
  ASSERT_TRUE(m_client->command("fast 2").ok());
  ASSERT_TRUE(m_client->command("wait 0.3").ok());
  EXPECT_EQ(framesOf(*m_peer, 31002).size(), 1u) << "one discard for the turn";
  EXPECT_EQ(framesOf(*m_peer, 30005).size(), 0u) << "nothing asked for a rebuild";

  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

}  // namespace
