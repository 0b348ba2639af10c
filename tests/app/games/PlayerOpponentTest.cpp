// The opponent seats: the deal and draws of the hidden hand, the enlarged discard and its
// hand-off, the rebuilds after melds and snapshots, the melds and their records, the reactions
// to actions and the reveal. Points go left, right, opposite.
#include "OpponentSeatFixture.h"

#include "app/games/doziriruzid/DOZIRIRUZIDConfig.h"
#include "app/games/rizirave/RIZIRAVEConfig.h"
#include "GameRules.h"

#include <gtest/gtest.h>

namespace app::rizirave::test {
namespace {

using engine::Vec2;

// Seat numbers: 4 is left, 2 is right, 3 is opposite. Arrays of expected points below are indexed
// by this number, so their entries 0 and 1 are empty fillers.
constexpr int kSeats[] = {4, 2, 3};

// Runs each TEST_P once per seat; GetParam() gives the seat number.
class OpponentSeatParam : public OpponentSeatTest, public ::testing::WithParamInterface<int> {};

// --- deal ----------------------------------------------------------------------------------------

TEST_P(OpponentSeatParam, ABankerIsDealtFourFourFourTwoOnTheClockAndItsFourteenthBackStandsInPlace) {
  const int s = GetParam();
  // Being the banker is what earns the 14th tile: the last batch then brings two backs instead of
  // one.
  store()._gameStartData->bankPlay = userOf(s);
  makeSeat(s).distrMj();
  // Sample times come in pairs 0.02 s apart, just before and just after a landing. Batches land
  // 0.8 s apart, near 0.35, 1.15, 1.95 and 2.75 s, so the count goes from 0 to 4 at the first pair
  // and from 12 to 14 at the last.
  const double at[] = {0.34, 0.36, 1.14, 1.16, 1.94, 1.96, 2.74, 2.76};
  const std::size_t counts[] = {0, 4, 4, 8, 8, 12, 12, 14};
  double t = 0;
  for (std::size_t i = 0; i < std::size(at); ++i) {
    // wait() advances by a duration, so the time already passed is subtracted from the absolute
    // sample time.
    wait(at[i] - t);
    t = at[i];
    EXPECT_EQ(seat().m_arrMj.size(), counts[i]) << "at " << at[i];
  }
  // The 14th back stands 13 plain pitches from the first, without the gap a drawn tile gets. Right
  // seat: 230 + 13 * 24 = 542; opposite: 890 - 13 * 38 = 396; left: 630 - 13 * 24 = 318.
  const Vec2 fourteenth[] = {{}, {}, {1105, 542}, {396, 640}, {192, 318}};
  EXPECT_EQ(hand().back(), fourteenth[s]);
  EXPECT_TRUE(named(PlayerOpponent::kStackName).empty());
}

TEST_P(OpponentSeatParam, AnOtherSeatIsDealtThirteenAndItsLastStackIsOneSpriteAlone) {
  const int s = GetParam();
  makeSeat(s).distrMj();
  // The fourth batch sets off at 2.4 s and lands near 2.75 s, so at 2.45 s its stack is still
  // under way and can be inspected.
  wait(2.45);
  const auto stacks = named(PlayerOpponent::kStackName);
  ASSERT_EQ(stacks.size(), 1u);
  EXPECT_TRUE(stacks[0]->getChildren().empty());
  wait(0.5);
  EXPECT_EQ(seat().m_arrMj.size(), 13u);
  // The stacks' landings sound; the first dealt backs follow the seat's line.
  std::size_t deals = 0;
  // The comparison adds 1 for each matching path. Four sounds stand for the batches of 4, 4, 4 and
  // 1.
  for (const std::string& path : effects()) deals += path.find("fapai") != std::string::npos;
  EXPECT_EQ(deals, 4u);
  const Vec2 first[] = {{}, {}, {1105, 230}, {890, 640}, {192, 630}};
  EXPECT_EQ(hand().front(), first[s]);
}

TEST_P(OpponentSeatParam, TheStackStartIsReadForEachBatch) {
  const int s = GetParam();
  // The flag picks where a stack starts: the corner (W, H) when false, a point near the middle of
  // the table when true.
  kDefine().isVisibleTrick = false;
  makeSeat(s).distrMj();
  ASSERT_EQ(named(PlayerOpponent::kStackName).size(), 1u);
  EXPECT_EQ(named(PlayerOpponent::kStackName)[0]->getPosition(), Vec2(W(), H()));
  // At 0.5 s the first stack has landed and the second has not begun, so changing the flag here
  // can affect only the batches still to come.
  wait(0.5);
  kDefine().isVisibleTrick = true;
  wait(0.3);  // batch 2 starts at 0.8 s
  ASSERT_EQ(named(PlayerOpponent::kStackName).size(), 1u);
  EXPECT_EQ(named(PlayerOpponent::kStackName)[0]->getPosition(), Vec2(W() / 2 - 30, H() / 2));
}

TEST_F(OpponentSeatTest, TheChangzhouLeftSeatIsDealtFourteenWhenItPlaysFirstAndTheOthersByTheBanker) {
  // The banker and the first player are set to different seats, so that the two rule sets give
  // different counts for seat 4: 14 by first play, 13 by banker.
  store()._gameStartData->bankPlay = userOf(2);
  store()._gameStartData->firstplay = userOf(4);
  makeSeat(4, doziriruzid::opponentRules()).distrMj();
  wait(3);
  EXPECT_EQ(seat().m_arrMj.size(), 14u);
  // The xuzhou left seat goes by the banker.
  m_seat->removeFromParent();
  makeSeat(4).distrMj();
  wait(3);
  EXPECT_EQ(seat().m_arrMj.size(), 13u);
  m_seat->removeFromParent();
  // Seat 4 is still the first player here, so the 14 tiles of seat 2 can come only from its being
  // the banker.
  makeSeat(2, doziriruzid::opponentRules()).distrMj();
  wait(3);
  EXPECT_EQ(seat().m_arrMj.size(), 14u);
}

// load() must run before makeOtherSeat(), which takes the rules of the game loaded last. The
// addresses are compared, so the seat has to refer to the shared rules object itself. Seat 1 gets
// no opponent seat.
TEST_F(OpponentSeatTest, TheGamesLoaderNamesTheRulesThePlayLayersSeatsAreMadeWith) {
  doziriruzid::DOZIRIRUZIDConfig::load();
  auto changzhou = std::dynamic_pointer_cast<PlayerOpponent>(makeOtherSeat(store(), 4, nullptr, m_root));
  ASSERT_TRUE(changzhou);
  EXPECT_EQ(&changzhou->rules(), &doziriruzid::opponentRules());
  RIZIRAVEConfig::load();
  auto xuzhou = std::dynamic_pointer_cast<PlayerOpponent>(makeOtherSeat(store(), 4, nullptr, m_root));
  ASSERT_TRUE(xuzhou);
  EXPECT_EQ(&xuzhou->rules(), &OpponentRules::rizirave());
  EXPECT_STREQ(xuzhou->getTypeName(), "PlayerLeft");
  EXPECT_EQ(makeOtherSeat(store(), 1, nullptr, m_root), nullptr);
  ::test::setGame(MjProxy::create(), Define::gameId_vuvidi);
}

TEST_F(OpponentSeatTest, WithoutAHandRecordTheDealDoesNothing) {
  store()._gameStartData.reset();
  makeSeat(3).distrMj();
  wait(3);
  EXPECT_TRUE(seat().m_arrMj.empty());
  EXPECT_TRUE(named(PlayerOpponent::kStackName).empty());
}

// --- draw ----------------------------------------------------------------------------------------

TEST_P(OpponentSeatParam, ADrawOnThirteenAddsAFaintBackOnePitchAndAGapBeyond) {
  const int s = GetParam();
  makeSeat(s).distrMj();
  wait(3);
  ASSERT_EQ(seat().m_arrMj.size(), 13u);
  // Kept before the draw, because the drawn tile becomes the new back of m_arrMj.
  const int lastZ = seat().m_arrMj.back()->getLocalZOrder();
  seat().getTheNewMj(1);
  ASSERT_EQ(seat().m_arrMj.size(), 14u);
  const engine::Node& drawn = *seat().m_arrMj.back();
  EXPECT_EQ(drawn.getOpacity(), 200);
  // The 13th back is at 230 + 12 * 24 = 518 and the drawn one 24 + 5 further, at 547. Its z is one
  // lower, so it is painted behind its neighbour.
  if (s == 2) {
    EXPECT_EQ(drawn.getPosition(), Vec2(1105, 547));
    EXPECT_EQ(lastZ, -1);
    EXPECT_EQ(drawn.getLocalZOrder(), -2);
  }
  if (s == 4) {
    EXPECT_EQ(drawn.getPosition(), Vec2(192, 313));
  }
  // The opposite seat's back starts 50 px above its place and within 0.21 s has dropped into it
  // and turned opaque. Its x is 434 - 38 - 10 = 386.
  if (s == 3) {
    EXPECT_EQ(drawn.getPosition(), Vec2(386, 690));
    wait(0.21);
    EXPECT_EQ(drawn.getPosition(), Vec2(386, 640));
    EXPECT_EQ(drawn.getOpacity(), 255);
  }
  // A second draw first pulls the first one in: only the newest stands apart.
  seat().getTheNewMj(1);
  const auto at = hand();
  const float pitch = s == 3 ? 38 : 24;
  const std::size_t n = at.size();
  // Turns a point into a distance that grows away from the first tile, whichever way the hand
  // runs: leftwards for seat 3, upwards for seat 2, downwards for seat 4.
  auto along = [s](Vec2 p) { return s == 3 ? -p.x : s == 2 ? p.y : -p.y; };
  EXPECT_FLOAT_EQ(along(at[n - 2]) - along(at[n - 3]), pitch);
  EXPECT_FLOAT_EQ(along(at[n - 1]) - along(at[n - 2]), pitch + (s == 3 ? 10 : 5));
}

TEST_F(OpponentSeatTest, ADrawLowersTheWallCounterOfTheGameAlsoOnAnEmptyHand) {
  struct Case {
    int gameId;
    const char* counter;
  };
  for (const Case& c : {Case{10007, "refreshRemainPaiCount"}, Case{10008, "refreshRemainBareCount"},
                        Case{10006, "refreshRemainPaiCount"}}) {
    ::test::setGame(store(), c.gameId);
    // Emptied so that the comparison below covers this draw alone: exactly one counter call, and
    // no other call on the layer.
    m_root->calls.clear();
    makeSeat(3).getTheNewMj(1);
    EXPECT_EQ(m_root->calls, std::vector<std::string>{c.counter}) << c.gameId;
    EXPECT_TRUE(seat().m_arrMj.empty());
    m_seat->removeFromParent();
  }
}

// --- discard -------------------------------------------------------------------------------------

TEST_P(OpponentSeatParam, ADiscardShowsAtOnceLandsAtPointTwoFromTheHandsEndAndGoesAtOnePointTwo) {
  const int s = GetParam();
  // One meld leaves 14 - 3 = 11 backs. The draw makes 12 and the discard 11 again, so the hand's
  // end must return to the point saved in eleventh.
  player(s).setActionTimes(1);
  makeSeat(s).refreshMj(Define::action_peng);
  ASSERT_EQ(seat().m_arrMj.size(), 11u);
  const Vec2 eleventh = hand().back();
  seat().getTheNewMj(1);
  seat().playMj(23);

  EXPECT_EQ(seat().m_playMj, 23);
  EXPECT_EQ(seat().m_arrMj.size(), 11u);
  ASSERT_TRUE(seat().m_showMjBg);
  EXPECT_EQ(seat().m_showMjBg->getLocalZOrder(), PlayerOpponent::kShowZ);
  const Vec2 spot[] = {{}, {}, {W() - 227, 370}, {353, H() - 100}, {265, 370}};
  EXPECT_EQ(seat().m_showMjBg->getPosition(), spot[s]);
  const Vec2 anchor[] = {{}, {}, {0.5f, 0}, {0.5f, 0.5f}, {0.5f, 0}};
  EXPECT_EQ(seat().m_showMjBg->getAnchorPoint(), anchor[s]);
  ASSERT_EQ(seat().m_showMjBg->getChildren().size(), 1u);
  auto* big = dynamic_cast<Mj*>(seat().m_showMjBg->getChildren()[0].get());
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->getValue(), 23);
  EXPECT_TRUE(m_putDowns.empty());

  // The put-down is handed over 0.2 s after the discard, carrying the hand's end as its start
  // point, while the enlarged tile stays up.
  wait(0.21);
  ASSERT_EQ(m_putDowns.size(), 1u);
  EXPECT_EQ(m_putDowns[0].seat, s);
  EXPECT_EQ(m_putDowns[0].tile, 23);
  EXPECT_EQ(Vec2(m_putDowns[0].x, m_putDowns[0].y), eleventh);
  if (s == 2) {
    EXPECT_EQ(Vec2(m_putDowns[0].x, m_putDowns[0].y).x, W() - 175);
  }
  EXPECT_TRUE(seat().m_showMjBg);
  // The total is now 1.19 s, just short of the removal at 1.2 s; the next 0.02 s passes it.
  wait(0.98);
  EXPECT_TRUE(seat().m_showMjBg);
  wait(0.02);
  EXPECT_FALSE(seat().m_showMjBg);
  EXPECT_TRUE(named(PlayerOpponent::kShowName).empty());
}

TEST_F(OpponentSeatTest, ARevealWithinPointTwoOfADiscardRaisesNoPutDownAndTheEnlargedTileStillGoes) {
  player(2).setCardNum(13);
  makeSeat(2).recoveryMj();
  seat().playMj(15);
  wait(0.1);
  // The reveal comes between the discard and its put-down at 0.2 s and cancels only the put-down;
  // the removal at 1.2 s still has to run, or the enlarged tile would stay on the table.
  seat().gameEndMingPai({11, 12, 13}, 0);
  wait(0.11);
  EXPECT_TRUE(m_putDowns.empty());
  EXPECT_TRUE(seat().m_showMjBg);
  wait(1.0);
  EXPECT_FALSE(seat().m_showMjBg);
  // A second discard replaces the first enlarged tile and its pending steps.
  seat().playMj(16);
  seat().playMj(17);
  EXPECT_EQ(named(PlayerOpponent::kShowName).size(), 1u);
}

TEST_P(OpponentSeatParam, TheRebuildAfterAMeldShowsTheBacksThatAreLeft) {
  struct Case {
    int melds;
    int action;
    std::size_t backs;
  };
  const int s = GetParam();
  // After a chi or peng a discard is still due, so 14 - 3 per meld remain: 11, then 8. After a
  // gang it is 13 - 3 per meld: 10 with one meld, 4 with three.
  for (const Case& c : {Case{1, Define::action_chi, 11}, Case{1, Define::action_peng, 11},
                        Case{1, Define::action_mingGang, 10}, Case{1, Define::action_jiaGang, 10},
                        Case{2, Define::action_peng, 8}, Case{3, Define::action_anGang, 4}}) {
    player(s).setActionTimes(c.melds);
    makeSeat(s).refreshMj(c.action);
    EXPECT_EQ(seat().m_arrMj.size(), c.backs) << c.melds << " " << c.action;
    m_seat->removeFromParent();
  }
  // Where the rebuilt hand starts, after one meld.
  player(s).setActionTimes(1);
  makeSeat(s).refreshMj(Define::action_peng);
  const Vec2 first[] = {{}, {}, {W() - 175, H() / 2 - 180 + 137}, {W() - 390 - 140, H() - 80}, {192, H() / 2 + 290 - 148}};
  EXPECT_EQ(hand().front(), first[s]);
  if (s == 2) {
    EXPECT_EQ(seat().m_arrMj.front()->getLocalZOrder(), 10);
    // The changzhou right seat stands one z lower.
    m_seat->removeFromParent();
    makeSeat(2, doziriruzid::opponentRules()).refreshMj(Define::action_peng);
    EXPECT_EQ(seat().m_arrMj.front()->getLocalZOrder(), 9);
  }
}

// --- reveal --------------------------------------------------------------------------------------

TEST_F(OpponentSeatTest, TheOppositeWinnerRevealsItsClosedTilesAfterTwoMeldsAndTheWinningTileApart) {
  store()._gameOverData = MjGameOverData{};
  store()._gameOverData->winnerId = userOf(3);
  player(3).setActionTimes(2);
  makeSeat(3).gameEndMingPai({11, 12, 13, 21, 22, 23, 31}, 25);
  EXPECT_TRUE(seat().m_arrMj.empty());
  const auto ming = named("ming");
  ASSERT_EQ(ming.size(), 7u);
  for (std::size_t k = 0; k < ming.size(); ++k) {
    // The row starts beyond the two melds and runs left, 38 px per tile.
    EXPECT_EQ(ming[k]->getPosition(), Vec2(W() - 659 - 38 * static_cast<float>(k), H() - 80)) << k;
    EXPECT_NE(dynamic_cast<Mj*>(ming[k]), nullptr);
  }
  const auto last = named("ming_last");
  ASSERT_EQ(last.size(), 1u);
  // Seven tiles take 7 * 38 = 266 px, and the winning tile stands 20 px past the next free slot.
  EXPECT_EQ(last[0]->getPosition(), Vec2(W() - 659 - 266 - 20, H() - 80));
  EXPECT_EQ(PlayerOpponent::valueOf(*last[0]), 25);
}

// After a self-drawn win the closed tiles hold the winning tile: its first copy leaves the row
// and it stands apart once; a win on a discard lays every closed tile.
TEST_F(OpponentSeatTest, ASelfDrawnWinningTileStandsApartOnce) {
  for (const int winType : {1, 2}) {
    SCOPED_TRACE(winType);
    store()._gameOverData = MjGameOverData{};
    store()._gameOverData->winnerId = userOf(3);
    store()._gameOverData->winType = winType;
    // The first round has no seat to remove. In the second, the old seat must go, or its revealed
    // tiles would be counted with the new ones.
    if (m_seat) m_seat->removeFromParent();
    makeSeat(3).gameEndMingPai({25, 11, 12, 25}, 25);
    std::vector<int> laid;
    float leftmost = W();
    for (engine::Node* tile : named("ming")) {
      laid.push_back(PlayerOpponent::valueOf(*tile));
      leftmost = std::min(leftmost, tile->getPositionX());
    }
    std::sort(laid.begin(), laid.end());
    // With winType 1 one of the two 25s moves out of the row, leaving 11, 12, 25; with winType 2
    // both stay and the winning tile is an additional one.
    EXPECT_EQ(laid, winType == 1 ? (std::vector<int>{11, 12, 25}) : (std::vector<int>{11, 12, 25, 25}));
    const auto last = named("ming_last");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_FLOAT_EQ(last[0]->getPositionX(), leftmost - 38 - 20) << "one slot and 20 px beyond the row";
  }
}

TEST_P(OpponentSeatParam, OnlyTheWinnerShowsAWinningTileAndABadTileIsSkipped) {
  const int s = GetParam();
  store()._gameOverData = MjGameOverData{};
  // Picks a winner that is never the seat under test: 3 for the right seat, 2 for the others.
  store()._gameOverData->winnerId = userOf(s == 2 ? 3 : 2);
  makeSeat(s).gameEndMingPai({11, 0, 12}, 25);
  EXPECT_EQ(named("ming").size(), 2u);
  EXPECT_TRUE(named("ming_last").empty());
  EXPECT_TRUE(logged("not a tile"));
  // Side seats: 32 apart after the melds; the right seat's lower tiles in front.
  if (s != 3) {
    auto ming = named("ming");
    ASSERT_EQ(ming.size(), 2u);
    // In the order laid: from the melds outwards.
    std::sort(ming.begin(), ming.end(), [s](engine::Node* a, engine::Node* b) {
      return (s == 2 ? 1 : -1) * (a->getPositionY() - b->getPositionY()) < 0;
    });
    // The 0 stood between 11 and 12, yet they are one pitch apart, not 64 px: a skipped value
    // takes up no slot.
    EXPECT_FLOAT_EQ(std::abs(ming[1]->getPositionY() - ming[0]->getPositionY()), 32);
    if (s == 2) {
      EXPECT_EQ(ming[0]->getLocalZOrder(), 15);
      EXPECT_EQ(ming[1]->getLocalZOrder(), 14);
    }
  }
  // Even the winner shows no separate tile when the winning value is 0.
  store()._gameOverData->winnerId = userOf(s);
  seat().gameEndMingPai({11}, 0);
  EXPECT_TRUE(named("ming_last").empty());
}

INSTANTIATE_TEST_SUITE_P(Seats, OpponentSeatParam, ::testing::ValuesIn(kSeats), seatName);

}  // namespace
}  // namespace app::rizirave::test
