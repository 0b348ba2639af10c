// The opponent seats during a replay: the hand face up, sorted and marked, kept in step with
// the recorded draws, discards, melds and flowers; a hand of backs plays as live.
#include "OpponentSeatFixture.h"

#include "app/games/common/mj/LaiziMark.h"

#include <gtest/gtest.h>

namespace app::rizirave::test {
namespace {

using engine::Vec2;

constexpr int kSeats[] = {4, 2, 3};

class OpponentReplayTest : public OpponentSeatTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    OpponentSeatTest::SetUp();
    startReplay();
  }
  int s() const { return GetParam(); }
  PlayerOpponent& faceUp(const std::vector<int>& tiles) {
    makeSeat(s()).gameVideoMingPai(&tiles, 0);
    return seat();
  }
  // Distance along the hand from each tile to the next.
  std::vector<float> steps() const {
    const auto at = hand();
    std::vector<float> out;
    for (std::size_t i = 1; i < at.size(); ++i) {
      const Vec2 d = at[i] - at[i - 1];
      out.push_back(s() == 3 ? -d.x : s() == 2 ? d.y : -d.y);
    }
    return out;
  }
};

TEST_P(OpponentReplayTest, TheFaceUpDealIsSortedWithTheWildTileFirstAndMarked) {
  store().setLaizi(25);
  faceUp({47, 31, 25, 11, 21});
  EXPECT_EQ(handValues(), (std::vector<int>{25, 11, 21, 47, 31}));
  EXPECT_TRUE(seat().isFaceUp());
  int marked = 0;
  for (const auto& tile : seat().m_arrMj) marked += tile->getChildByName(kLaiziMarkName) != nullptr;
  EXPECT_EQ(marked, 1);
  EXPECT_NE(seat().m_arrMj[0]->getChildByName(kLaiziMarkName), nullptr);
  const Vec2 first[] = {{}, {}, {W() - 175, H() / 2 - 180 + 32}, {W() - 390 - 38, H() - 80}, {192, H() / 2 + 290 - 32}};
  EXPECT_EQ(hand()[0], first[s()]);
  if (s() == 2) {
    EXPECT_EQ(seat().m_arrMj[0]->getLocalZOrder(), -1);
  }
  if (s() == 4) {
    EXPECT_EQ(seat().m_arrMj[1]->getLocalZOrder(), 2);
  }
  // A second face-up deal replaces the first hand; an empty list leaves none.
  const std::vector<int> again{12, 13};
  seat().gameVideoMingPai(&again, 0);
  EXPECT_EQ(handValues(), again);
  const std::vector<int> none;
  seat().gameVideoMingPai(&none, 0);
  EXPECT_TRUE(seat().m_arrMj.empty());
  seat().videoGetTheNewMj(14);
  EXPECT_TRUE(seat().m_arrMj.empty());
}

TEST_P(OpponentReplayTest, WithoutARecordedHandTheHandStays) {
  faceUp({11, 12});
  seat().gameVideoMingPai(nullptr, 0);
  EXPECT_EQ(handValues(), (std::vector<int>{11, 12}));
  EXPECT_TRUE(logged("no recorded hand"));
}

TEST_P(OpponentReplayTest, ADrawStandsFaintAtTheEndAndStaysFaintWhenADiscardSortsItIn) {
  faceUp({11, 12, 13, 14});
  seat().videoGetTheNewMj(12);
  const float pitch = s() == 3 ? 38 : 24;
  const float gap = s() == 3 ? 10 : 5;
  // The side seats pull the last tile from 32 to 24 and put the new one 29 beyond; the opposite
  // seat moves nothing and puts it 48 beyond.
  EXPECT_EQ(steps(), (std::vector<float>{s() == 3 ? 38.f : 32.f, s() == 3 ? 38.f : 32.f, pitch, pitch + gap}));
  const engine::NodePtr drawn = seat().m_arrMj.back();
  EXPECT_EQ(drawn->getOpacity(), 200);
  EXPECT_EQ(PlayerOpponent::valueOf(*drawn), 12);
  // The discard of a 12 takes the sorted one, which stands earlier; the drawn one is sorted in.
  seat().videoPlayMj(12);
  EXPECT_EQ(handValues(), (std::vector<int>{11, 12, 13, 14}));
  EXPECT_EQ(seat().m_arrMj[1], drawn);
  EXPECT_EQ(drawn->getOpacity(), 200);
  ASSERT_TRUE(seat().m_showMjBg);
  wait(0.21);
  ASSERT_EQ(m_putDowns.size(), 1u);
  EXPECT_EQ(Vec2(m_putDowns[0].x, m_putDowns[0].y), hand().back());
  EXPECT_EQ(m_putDowns[0].tile, 12);
}

TEST_P(OpponentReplayTest, ADiscardTheHandDoesNotHoldStillSortsAndLands) {
  faceUp({21, 22});
  seat().videoGetTheNewMj(11);
  seat().playMj(45);
  EXPECT_EQ(seat().m_playMj, 45);
  EXPECT_EQ(handValues(), (std::vector<int>{11, 21, 22}));
  wait(0.21);
  EXPECT_EQ(m_putDowns.size(), 1u);
}

TEST_P(OpponentReplayTest, MeldsTakeTheirShareOutOfTheFaceUpHand) {
  struct Case {
    int id;
    std::vector<int> hand, cb;
    int card;
    std::vector<int> left;
  };
  const Case cases[] = {
      {Define::action_chi, {24, 24, 26, 26, 33}, {24, 25, 26}, 25, {24, 26, 33}},
      {Define::action_peng, {33, 33, 33, 12}, {33, 33, 33}, 33, {12, 33}},
      {Define::action_mingGang, {33, 33, 33, 12}, {33, 33, 33, 33}, 33, {12}},
      {Define::action_anGang, {33, 33, 33, 33, 12}, {33, 33, 33, 33}, 33, {12}},
      {Define::action_jiaGang, {12, 33, 14}, {33, 33, 33, 33}, 33, {12, 14}},
      {Define::action_ting, {12, 13}, {}, 0, {12, 13}},
  };
  for (const Case& c : cases) {
    player(s()).setActionTimes(c.id == Define::action_jiaGang || c.id == Define::action_ting ? 0 : 1);
    faceUp(c.hand);
    seat().handleOtherAction(action(s(), c.id, c.cb, c.card, userOf(1)));
    EXPECT_EQ(handValues(), c.left) << c.id;
    // Laid again after the melds at the replay pitch, unsorted.
    if (!c.left.empty() && c.id != Define::action_ting && c.id != Define::action_jiaGang) {
      const float start = s() == 3 ? W() - 390 - 38 - 125 : s() == 2 ? H() / 2 - 180 + 32 + 112 : H() / 2 + 290 - 32 - 107;
      EXPECT_FLOAT_EQ(s() == 3 ? hand()[0].x : hand()[0].y, start) << c.id;
    }
    m_seat->removeFromParent();
  }
}

TEST_P(OpponentReplayTest, AReplacedFlowerLeavesTheFaceUpHand) {
  faceUp({11, 12});
  seat().videoGetTheNewMj(51);
  seat().handleOtherAction(action(s(), Define::action_buhua, {}, 51));
  EXPECT_EQ(handValues(), (std::vector<int>{11, 12}));
  EXPECT_EQ(m_root->count("refreshFlower " + std::to_string(s()) + " 51"), 1u);
}

TEST_P(OpponentReplayTest, AHandOfBacksPlaysAsLive) {
  player(s()).setCardNum(13);
  makeSeat(s()).recoveryMj();
  ASSERT_FALSE(seat().isFaceUp());
  seat().getTheNewMj(1);
  seat().playMj(15);
  EXPECT_EQ(seat().m_arrMj.size(), 13u);
  EXPECT_EQ(PlayerOpponent::valueOf(*seat().m_arrMj.back()), 0);
  EXPECT_TRUE(seat().m_showMjBg);
  player(s()).setActionTimes(1);
  seat().handleOtherAction(action(s(), Define::action_peng, {15, 15, 15}, 15, userOf(1)));
  EXPECT_EQ(seat().m_arrMj.size(), 11u);
  EXPECT_EQ(named("meld_1").size() + named("meld_2").size() + named("meld_3").size(), 3u);
  seat().videoGetTheNewMj(16);
  EXPECT_EQ(seat().m_arrMj.size(), 12u);
  EXPECT_EQ(PlayerOpponent::valueOf(*seat().m_arrMj.back()), 0);
}

INSTANTIATE_TEST_SUITE_P(Seats, OpponentReplayTest, ::testing::ValuesIn(kSeats),
                         seatName);

TEST_F(OpponentSeatTest, TheChangzhouSeatsHaveNoReplay) {
  startReplay();
  makeSeat(3, doziriruzid::opponentRules());
  const std::vector<int> tiles{11, 12};
  seat().gameVideoMingPai(&tiles, 0);
  seat().playMj(11);
  // Played as live: the last tile goes, whatever its value.
  EXPECT_EQ(handValues(), std::vector<int>{11});
}

}  // namespace
}  // namespace app::rizirave::test
