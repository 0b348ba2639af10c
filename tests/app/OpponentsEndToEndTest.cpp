// The three opponents as a player meets them: the desktop program, driven through its test
// driver, plays a friend-room hand against the scripted server's table mode on 127.0.0.1 (the
// player's seat in trusteeship, the bots claiming pengs). The bots' hands are dealt as backs, a
// bot's discard lands in its area, a peng lies with its claimed tile across and the hidden hand
// shrinks behind it, and at the hand's end every bot's tiles lie face up.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EndToEndTest.h"

namespace {

using Json = nlohmann::json;
using testsupport::dumpNodes;
using testsupport::find;

const char* const kSeatNames[] = {"PlayerRight", "PlayerOther", "PlayerLeft"};

class OpponentsEndToEndTest : public testsupport::EndToEndTest {
 protected:
  // The visible nodes of that name directly in the seat.
  static std::size_t countIn(const std::vector<Json>& nodes, const std::string& seat, const std::string& name) {
    std::size_t n = 0;
    for (const Json& node : nodes) {
      const std::string path = node.value("path", "");
      n += node.value("visible", false) && node.value("name", "") == name &&
                   path.size() > seat.size() + name.size() + 2 &&
                   path.compare(path.size() - name.size() - seat.size() - 2, std::string::npos, "/" + seat + "/" + name) == 0
               ? 1
               : 0;
    }
    return n;
  }
  static std::size_t backs(const std::vector<Json>& nodes, const std::string& seat) {
    return countIn(nodes, seat, "hand_back");
  }
  // A meld of the seat holding a tile that lies across (its body a "_tang" picture).
  static bool hasLyingMeldTile(const std::vector<Json>& nodes, const std::string& seat) {
    for (const Json& node : nodes) {
      const std::string path = node.value("path", "");
      if (path.find("/" + seat + "/meld_") != std::string::npos &&
          node.value("image", "").find("_tang") != std::string::npos) {
        return true;
      }
    }
    return false;
  }
  static std::size_t melds(const std::vector<Json>& nodes, const std::string& seat) {
    return countIn(nodes, seat, "meld_1") + countIn(nodes, seat, "meld_2") + countIn(nodes, seat, "meld_3");
  }
};

TEST_F(OpponentsEndToEndTest, BotsAreDealtBacksDiscardPengAndLayTheirHandsOpen) {
  // The first bot (the right seat) deals; the server plays the player's seat; the wall is short.
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"banker", 2},
                                          {"pao", false},
                                          {"bots", Json::array({"peng"})},
                                          {"trustee", true},
                                          {"seed", 3},
                                          {"wall_size", 20},
                                          {"bot_delay", 0.2}}));

  // The deal: 14 backs at the banker on the right, 13 at the others.
  auto nodes = dumpUntil(
      [](const auto& n) {
        return backs(n, "PlayerRight") == 14 && backs(n, "PlayerOther") == 13 && backs(n, "PlayerLeft") == 13;
      },
      200);
  ASSERT_EQ(backs(nodes, "PlayerRight"), 14u);
  EXPECT_EQ(backs(nodes, "PlayerOther"), 13u);
  EXPECT_EQ(backs(nodes, "PlayerLeft"), 13u);

  // The banker's discard lands in its area.
  nodes = dumpUntil([](const auto& n) { return find(n, "out_mj_2").has_value(); }, 200);
  ASSERT_TRUE(find(nodes, "out_mj_2").has_value()) << "no discard of the right seat";

  // A bot pengs: the meld lies with a tile across, and after its discard 10 backs stand.
  std::string penger;
  nodes = dumpUntil(
      [&](const auto& n) {
        for (const char* seat : kSeatNames) {
          if (melds(n, seat) == 3 && backs(n, seat) == 10) {
            penger = seat;
            return true;
          }
        }
        return false;
      },
      400);
  ASSERT_FALSE(penger.empty()) << "no bot's peng came with its discard";
  EXPECT_TRUE(hasLyingMeldTile(nodes, penger));

  // The wall runs out: every bot's closed tiles lie face up, no backs stay.
  nodes = dumpUntil(
      [](const auto& n) {
        for (const char* seat : kSeatNames) {
          if (countIn(n, seat, "ming") == 0) return false;
        }
        return true;
      },
      600);
  for (const char* seat : kSeatNames) {
    EXPECT_GT(countIn(nodes, seat, "ming"), 0u) << seat;
    EXPECT_EQ(backs(nodes, seat), 0u) << seat;
  }

  const std::string shot = (m_dir.path() / "opponents.png").string();
  ASSERT_TRUE(m_client->command("shot " + shot).ok());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    ASSERT_TRUE(m_client->command(std::string("shot ") + folder + "/opponents-end-to-end.png").ok());
  }
  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

}  // namespace
