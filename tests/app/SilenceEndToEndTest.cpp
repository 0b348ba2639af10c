// Two silences of the line during a hand, as a phone meets them: the desktop program under its
// driver plays as the banker against the table mode on 127.0.0.1, and twice, 25 s apart on the
// client's clock, the server stops answering (heartbeats included) for 12 s. Each silence costs
// exactly one reconnection, one login and one resume; the resumed connection stays, and every
// own turn's discard reaches the server and comes back as its echo.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EndToEndTest.h"

namespace {

using Json = nlohmann::json;
using testsupport::dumpNodes;
using testsupport::find;

constexpr int kDiscard = 31002;
constexpr int kResume = 30005;
constexpr int kLogin = 10020;

class SilenceEndToEndTest : public testsupport::EndToEndTest {
 protected:
  // The own hand's tiles on screen ("hand_" and a tile value).
  static std::vector<int> handTiles(const std::vector<Json>& nodes) {
    std::vector<int> tiles;
    for (const Json& node : nodes) {
      if (!ownRowTile(node)) continue;
      const std::string rest = node.value("name", "").substr(5);
      if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) continue;
      tiles.push_back(std::stoi(rest));
    }
    return tiles;
  }
  // Frames of that command the server received and handled (not lost in a silence).
  std::size_t handled(int command) const {
    std::size_t n = 0;
    for (const Json& f : m_peer->log().records("frame")) {
      n += f.value("command", 0) == command && !f.value("lost", false) ? 1 : 0;
    }
    return n;
  }
  // Runs the client's clock on, `seconds` at most, a second at a time (real time in between for
  // the bytes), until `done`.
  bool runUntil(double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds; t += 1.0) {
      if (done()) return true;
      if (!m_client->command("fast 1").ok()) return false;
      m_clock += 1.0;
      if (!m_client->command("wait 0.05").ok()) return false;
      m_clock += 0.05;
    }
    return done();
  }
  // Dumps every 0.1 s of the client's time (counted) until `done` holds.
  std::vector<Json> dumpCounting(const std::function<bool(const std::vector<Json>&)>& done, int tries) {
    std::vector<Json> nodes;
    for (int i = 0; i < tries; ++i) {
      nodes = dumpNodes(*m_client);
      if (done(nodes)) break;
      if (!m_client->command("wait 0.1").ok()) break;
      m_clock += 0.1;
    }
    return nodes;
  }
  // The own turn: the hand of 14 on screen; one tile tapped twice. True once the server has
  // handled the discard and the echo has brought the hand back to 13.
  bool discardOnOwnTurn() {
    auto nodes = dumpCounting([](const auto& n) { return handTiles(n).size() == 14; }, 150);
    const std::vector<int> tiles = handTiles(nodes);
    if (tiles.size() != 14) {
      ADD_FAILURE() << "no own turn (" << tiles.size() << " tiles)";
      return false;
    }
    const std::size_t before = handled(kDiscard);
    const std::string tile = "hand_" + std::to_string(tiles.back());
    if (!m_client->command("fast 0.3").ok() || !m_client->command("tap " + tile).ok() ||
        !m_client->command("fast 0.2").ok() || !m_client->command("tap " + tile).ok()) {
      ADD_FAILURE() << "could not tap " << tile;
      return false;
    }
    for (int i = 0; i < 50 && handled(kDiscard) == before; ++i) {
      m_client->command("wait 0.1");
      m_clock += 0.1;
    }
    EXPECT_EQ(handled(kDiscard), before + 1) << "the discard of " << tile << " did not go through";
    nodes = dumpCounting([](const auto& n) { return handTiles(n).size() == 13; }, 50);
    EXPECT_EQ(handTiles(nodes).size(), 13u) << "no echo of " << tile;
    m_clock += 0.5;  // the two fast steps
    return handled(kDiscard) == before + 1;
  }
  // The server goes silent for 12 s; the client's clock runs until it has reconnected, logged
  // in and asked for the resume, and the resumed table is on screen.
  void silenceAndResume(std::size_t nth) {
    ASSERT_TRUE(m_peer->command("silence 12"));
    ASSERT_TRUE(runUntil(40, [&] { return m_peer->log().count("connect") >= nth + 1 && handled(kResume) >= nth; }))
        << "silence " << nth << ": no reconnection with a resume";
    ASSERT_TRUE(m_client->command("fast 1.5").ok());
    m_clock += 1.5;
  }

  double m_clock = 0;  // the client's seconds run by this test's commands
};

TEST_F(SilenceEndToEndTest, TwoSilencesGiveTwoReconnectionsTwoResumesAndEveryDiscardGoesThrough) {
  ASSERT_NO_FATAL_FAILURE(startTable(Json{{"pao", false},
                                          {"bots", Json::array()},
                                          {"bot_delay", 0.2},
                                          {"deal_delay", 1.0},
                                          {"claim_timeout", 0.5},
                                          {"turn_timeout", 120}}));
  auto nodes = dumpUntil([](const auto& n) { return find(n, "status_panel").has_value(); });
  ASSERT_TRUE(find(nodes, "status_panel").has_value()) << "no table";
  ASSERT_TRUE(m_client->command("fast 6.5").ok());  // the dice and the deal

  int turns = 0;
  ASSERT_TRUE(discardOnOwnTurn());
  ++turns;
  const double firstSilence = m_clock;
  ASSERT_NO_FATAL_FAILURE(silenceAndResume(1));
  ASSERT_TRUE(discardOnOwnTurn()) << "the first turn after the resume";
  ++turns;
  // On, every frame answered (the next own turn may wait meanwhile), until 25 s after the first
  // silence began and at least 12 s after its resume: a timer of the silent connection left
  // armed would have ended this one by now.
  const double resumed = m_clock;
  runUntil(30, [&] { return m_clock - firstSilence >= 25.0 && m_clock - resumed >= 12.0; });
  EXPECT_EQ(m_peer->log().count("connect"), 2u) << "the resumed connection was dropped";
  ASSERT_NO_FATAL_FAILURE(silenceAndResume(2));
  for (int more = 0; more < 2; ++more) {
    ASSERT_TRUE(discardOnOwnTurn()) << "turn " << turns + 1;
    ++turns;
  }
  // Another 12 s with every frame answered: the second resumed connection stays too.
  const double resumedAgain = m_clock;
  runUntil(14, [&] { return m_clock - resumedAgain >= 12.0; });

  EXPECT_EQ(m_peer->log().count("connect"), 3u) << "one reconnection per silence";
  EXPECT_EQ(handled(kResume), 2u);
  EXPECT_EQ(handled(kLogin), 3u);
  EXPECT_EQ(m_peer->log().count("silence"), 2u);
  EXPECT_GE(turns, 4);
  EXPECT_TRUE(m_client->command("quit").ok());
  EXPECT_EQ(m_client->stop(), 0);
}

}  // namespace
