// The opponent seats' melds and meld records, the rebuild from a snapshot, the reactions to the
// seat's actions and the replay's face-up hand.
#include "OpponentSeatFixture.h"

#include "engine/render/ScreenCapture.h"
#include "engine/scene/LayerColor.h"
#include "GameRules.h"

#include <gtest/gtest.h>

namespace app::rizirave::test {
namespace {

using engine::Vec2;

constexpr int kSeats[] = {4, 2, 3};
// Test names may hold only letters, digits and underscores, so the float height is cut to an int:
// seat 2 at 591.0f becomes Right_H591.
std::string resumeName(const ::testing::TestParamInfo<std::tuple<int, float>>& param) {
  const int s = std::get<0>(param.param);
  return std::string(s == 2 ? "Right" : s == 3 ? "Opposite" : "Left") + "_H" +
         std::to_string(static_cast<int>(std::get<1>(param.param)));
}

class OpponentMeldTest : public OpponentSeatTest {
 protected:
  // Every meld tile drawn (places, fourth tiles, a concealed gang's tile).
  std::size_t meldTiles() const {
    // Backs are not counted, so a peng or chi gives 3, an exposed or added gang 4, and a concealed
    // gang 1, its face tile alone.
    std::size_t n = named(PlayerOpponent::kGangFaceName).size();
    for (int k = 1; k <= 4; ++k) n += named("meld_" + std::to_string(k)).size();
    return n;
  }
  // Place k (1-3, 4 the fourth tile) of the meld with that index (0 first), melds counted from
  // the strip's start.
  engine::Node* place(int k, std::size_t meldIndex = 0) const {
    auto nodes = named("meld_" + std::to_string(k));
    const int s = seat().seat();
    // Turns each seat's running direction into a rising number: the right seat runs upwards, the
    // opposite one to the left, the left one downwards. On the left seat y 550 and 440 become -550
    // and -440, so the higher meld comes first.
    auto along = [s](engine::Node* n) { return s == 2 ? n->getPositionY() : s == 3 ? -n->getPositionX() : -n->getPositionY(); };
    std::sort(nodes.begin(), nodes.end(), [&](engine::Node* a, engine::Node* b) { return along(a) < along(b); });
    // The index counts only melds that have a place k. For k = 4 index 0 is therefore the first
    // gang with a fourth tile, even if a peng stands before it. Null when there is no such meld.
    return meldIndex < nodes.size() ? nodes[meldIndex] : nullptr;
  }
  // The side seats' tiles tell it by their type, the Mj tiles by the name of their background
  // picture. A null node fails both casts and counts as not lying.
  static bool isLying(const engine::Node* node) {
    if (const auto* side = dynamic_cast<const MjSide*>(node)) return side->_type == MjSide::e_type_action_tang;
    if (const auto* tile = dynamic_cast<const Mj*>(node)) return tile->_spMjBg->getImageName().find("tang") != std::string::npos;
    return false;
  }
  // Which place (1-3) of that meld lies across; 0 for none.
  int lyingPlace(std::size_t meldIndex = 0) const {
    for (int k = 1; k <= 3; ++k) {
      if (isLying(place(k, meldIndex))) return k;
    }
    // A meld that does not exist also ends here, so 0 alone does not prove that a meld was drawn
    // upright.
    return 0;
  }
  // Tiles, types and givers are kept in three lists that run in parallel, one entry per meld; a
  // giver of 0 stands for none. They belong to the Player and outlive the seat node.
  static std::vector<int> givers(int s) { return player(s).m_arrLastPlayerIndexs; }
  static std::vector<int> types(int s) { return player(s).m_arrMyActionType; }
};

class OpponentMeldSeatTest : public OpponentMeldTest, public ::testing::WithParamInterface<int> {};

// --- melds ---------------------------------------------------------------------------------------

TEST_F(OpponentMeldTest, TheLeftSeatsSecondMeldAPengOfTheRightSeatLiesAcrossInTheMiddle) {
  // The count already includes the meld about to be drawn, so it has to be set before
  // drawActionMajiang: 2 puts this peng in the second slot.
  player(4).setActionTimes(2);
  // Start of the left seat's strip, which runs downwards. At a height of 720 it is 650, so the
  // three places stand at y 550, 519 and 480.
  const float S = H() / 2 + 290;
  makeSeat(4).drawActionMajiang(action(4, 2, {33, 33, 33}, 33, userOf(2)), 2, {33, 33, 33});
  ASSERT_EQ(meldTiles(), 3u);
  EXPECT_EQ(place(1)->getPosition(), Vec2(192, S - 100));
  // The lying tile stands 7 px left of the upright ones, and the next place is 39 px further on
  // instead of 31 because it lies across.
  EXPECT_EQ(place(2)->getPosition(), Vec2(185, S - 131));
  EXPECT_EQ(place(3)->getPosition(), Vec2(192, S - 170));
  EXPECT_EQ(place(1)->getLocalZOrder(), 8);
  EXPECT_EQ(place(2)->getLocalZOrder(), 9);
  EXPECT_EQ(place(3)->getLocalZOrder(), 10);
  EXPECT_EQ(place(2)->getTag(), 150 + 33);
  EXPECT_EQ(place(1)->getAnchorPoint(), Vec2(0, 0.5f));
  EXPECT_EQ(lyingPlace(), 2);
  ASSERT_EQ(seat().getActionThreeArray().size(), 1u);
  EXPECT_EQ(seat().getActionThreeArray()[0].mj, 33);
  EXPECT_EQ(seat().getActionThreeArray()[0].playerIndex, 2);
  EXPECT_EQ(seat().getActionThreeArray()[0].actionTimes, 8);
  EXPECT_EQ(player(4).m_arrMyActionMj, (std::vector<std::vector<int>>{{33, 33, 33}}));
  EXPECT_EQ(types(4), std::vector<int>{2});
  EXPECT_EQ(givers(4), std::vector<int>{2});
}

TEST_F(OpponentMeldTest, TheRightSeatsConcealedGangAsFourthMeldShowsThreeBacksAndItsTileOnTheMiddleOne) {
  player(2).setActionTimes(4);
  player(2).setGangTimes(1);
  // The right seat's strip starts low and runs upwards: 180 at a height of 720, with the backs at
  // 506, 530 and 554.
  const float S = H() / 2 - 180;
  makeSeat(2).drawActionMajiang(action(2, 5, {19, 19, 19, 19}, 19), 5, {19, 19, 19, 19});
  auto backs = named(PlayerOpponent::kGangBackName);
  std::sort(backs.begin(), backs.end(), [](engine::Node* a, engine::Node* b) { return a->getPositionY() < b->getPositionY(); });
  ASSERT_EQ(backs.size(), 3u);
  const float y[] = {S + 326, S + 350, S + 374};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(backs[i]->getPosition(), Vec2(W() - 175, y[i])) << i;
    // The order falls as y rises, 3, 2, 1, so each back covers the edge of the one above it.
    EXPECT_EQ(backs[i]->getLocalZOrder(), 3 - static_cast<int>(i));
  }
  EXPECT_EQ(backs[1]->getTag(), 150 + 19);
  ASSERT_EQ(meldTiles(), 1u);
  engine::Node* face = named(PlayerOpponent::kGangFaceName)[0];
  // 8 px above the middle back, whose order is 2; order 3 keeps the face on top of it.
  EXPECT_EQ(face->getPosition(), Vec2(W() - 175, S + 358));
  EXPECT_EQ(face->getLocalZOrder(), 3);
  // Nobody gave a tile, so the list of given tiles stays empty and the meld's giver is 0.
  EXPECT_TRUE(seat().getActionThreeArray().empty());
  EXPECT_EQ(types(2), std::vector<int>{5});
  EXPECT_EQ(givers(2), std::vector<int>{0});
  // Its fourth meld's places stand 4, 3, 2.
  m_seat->removeFromParent();
  // The action count is still 4, so the new seat draws this peng in the fourth slot too.
  makeSeat(2).drawActionMajiang(action(2, 2, {21, 21, 21}, 21, userOf(3)), 2, {21, 21, 21});
  EXPECT_EQ(place(1)->getLocalZOrder(), 4);
  EXPECT_EQ(place(2)->getLocalZOrder(), 3);
  EXPECT_EQ(place(3)->getLocalZOrder(), 2);
}

TEST_F(OpponentMeldTest, ALiveAddedGangLiesBesideItsPengAndRewritesThePengsRecordInPlace) {
  player(4).setActionTimes(1);
  const float S = H() / 2 + 290;
  makeSeat(4).drawActionMajiang(action(4, 2, {45, 45, 45}, 45, userOf(3)), 2, {45, 45, 45});
  // Seat 3 is the left seat's upper hand, and its tile lies at place 1; the fourth tile of the
  // added gang then goes beside that place.
  EXPECT_EQ(lyingPlace(), 1);
  ASSERT_TRUE(seat().drawActionMajiang(action(4, 4, {45, 45, 45, 45}, 45), 4, {45, 45, 45, 45}));
  ASSERT_EQ(meldTiles(), 4u);
  EXPECT_EQ(place(4)->getPosition(), Vec2(192 + 31, S + 10));
  EXPECT_EQ(place(4)->getLocalZOrder(), 5);
  // The peng's row is overwritten, not followed by a second one. The giver stays 3 although the
  // gang's own action names nobody.
  EXPECT_EQ(player(4).m_arrMyActionMj, (std::vector<std::vector<int>>{{45, 45, 45, 45}}));
  EXPECT_EQ(types(4), std::vector<int>{4});
  EXPECT_EQ(givers(4), std::vector<int>{3});
  // Without a peng of the tile nothing is drawn and no record changes.
  seat().drawActionMajiang(action(4, 4, {46, 46, 46, 46}, 46), 4, {46, 46, 46, 46});
  EXPECT_EQ(meldTiles(), 4u);
  EXPECT_EQ(types(4), std::vector<int>{4});
  EXPECT_EQ(player(4).m_arrMyActionMj.size(), 1u);
}

TEST_P(OpponentMeldSeatTest, AChiLiesAcrossAtTheTakenTilesPlaceAndAtPlaceOneUnderChangzhou) {
  const int s = GetParam();
  // The seat before this one: 1 for seat 2, 2 for seat 3, 3 for seat 4.
  const int upper = s == 2 ? 1 : s - 1;
  struct Case {
    int taken;
    int xuzhou[5];  // lying place per seat
  };
  // In the run 23, 24, 25 the taken 24 lies at place 2 and the taken 23 at place 1. 29 is not in
  // the run, so no tile matches: seats 2 and 3 then lay place 1 across, seat 4 place 2.
  for (const Case& c : {Case{24, {0, 0, 2, 2, 2}}, Case{23, {0, 0, 1, 1, 1}}, Case{29, {0, 0, 1, 1, 2}}}) {
    // The records stay with the Player when a seat is removed; uncleared, the giver list would
    // hold the former case's entries as well.
    player(s).m_arrMyActionMj.clear();
    player(s).m_arrLastPlayerIndexs.clear();
    player(s).m_arrMyActionType.clear();
    player(s).setActionTimes(1);
    makeSeat(s).drawActionMajiang(action(s, 1, {23, 24, 25}, c.taken, userOf(upper)), 1, {23, 24, 25});
    EXPECT_EQ(lyingPlace(), c.xuzhou[s]) << "taken " << c.taken;
    EXPECT_EQ(givers(s), std::vector<int>{upper});
    if (c.taken == 24 && s == 2) {
      // Not the giver: the middle place of the right seat answers to seat 4, and that is what this
      // list stores. The meld record checked above keeps the real giver, 1.
      EXPECT_EQ(seat().getActionThreeArray()[0].playerIndex, 4);
    }
    for (int k = 1; k <= 3; ++k) {
      // Unlike a peng, whose given tile carries 150 plus its value, a chi leaves its tiles without
      // a tag.
      EXPECT_EQ(place(k)->getTag(), engine::Node::INVALID_TAG);
    }
    m_seat->removeFromParent();
    makeSeat(s, doziriruzid::opponentRules()).drawActionMajiang(action(s, 1, {23, 24, 25}, c.taken, userOf(upper)), 1,
                                                                {23, 24, 25});
    EXPECT_EQ(lyingPlace(), 1) << "changzhou, taken " << c.taken;
    m_seat->removeFromParent();
  }
}

TEST_P(OpponentMeldSeatTest, AGiverAtNoSeatOrTheSeatItselfLiesAsTheFirstRowAndIsRecordedAsZero) {
  const int s = GetParam();
  // Indexed by seat. The meld lies as if seat 1 had given it: place 1 on the right seat, 2 on the
  // opposite, 3 on the left. The array hides the fixture's place() inside this test.
  const int place[] = {0, 0, 1, 2, 3};
  player(s).setActionTimes(1);
  makeSeat(s).drawActionMajiang(action(s, 2, {17, 17, 17}, 17, 99999), 2, {17, 17, 17});
  EXPECT_EQ(lyingPlace(), place[s]);
  EXPECT_EQ(givers(s), std::vector<int>{0});
  player(s).setActionTimes(2);
  seat().drawActionMajiang(action(s, 2, {18, 18, 18}, 18, userOf(s)), 2, {18, 18, 18});
  EXPECT_EQ(lyingPlace(1), place[s]);
}

TEST_F(OpponentMeldTest, AnExposedGangGetsOneFourthTileOnTheSideTowardsTheMiddle) {
  player(4).setActionTimes(1);
  player(4).setGangTimes(1);
  const float S = H() / 2 + 290;
  makeSeat(4).drawActionMajiang(action(4, 3, {36, 36, 36, 36}, 36, userOf(2)), 3, {36, 36, 36, 36});
  ASSERT_EQ(meldTiles(), 4u);
  // Seat 2 sits opposite the left seat, so place 2 lies across and the fourth tile goes beside it,
  // at x 223, 31 px nearer the table's middle than the upright tiles.
  EXPECT_EQ(place(4)->getPosition(), Vec2(192 + 31, S - 21));
  EXPECT_EQ(place(4)->getLocalZOrder(), 2 + 3 * 2 + 1);
  EXPECT_EQ(types(4), std::vector<int>{3});
  // The opposite seat, given by its upper hand: 24 px below the lying place 1.
  player(3).setActionTimes(1);
  player(3).setGangTimes(1);
  m_seat->removeFromParent();
  makeSeat(3).drawActionMajiang(action(3, 3, {36, 36, 36, 36}, 36, userOf(2)), 3, {36, 36, 36, 36});
  ASSERT_EQ(meldTiles(), 4u);
  // Compared with place 1 rather than with a fixed y, so only the 24 px between the two tiles
  // matter here.
  EXPECT_EQ(place(4)->getPosition().y, place(1)->getPosition().y - 24);
  EXPECT_EQ(place(4)->getLocalZOrder(), 3);
}

TEST_F(OpponentMeldTest, TheChangzhouRowsLieLowerAndTheRightAddedGangSitsAtTheExposedPlace) {
  // 180 at a height of 720. The added gang's fourth tile then stands at y 167 under the changzhou
  // rules and at 168 under the default ones, 30 px left of the column in both.
  const float S = H() / 2 - 180;
  player(2).setActionTimes(1);
  makeSeat(2, doziriruzid::opponentRules()).drawActionMajiang(action(2, 2, {41, 41, 41}, 41, kOwn), 2, {41, 41, 41});
  EXPECT_EQ(place(1)->getPosition(), Vec2(W() - 175 + 8, S - 13));
  EXPECT_EQ(place(2)->getPosition(), Vec2(W() - 175, S + 21));
  seat().drawActionMajiang(action(2, 4, {41, 41, 41, 41}, 41), 4, {41, 41, 41, 41});
  EXPECT_EQ(place(4)->getPosition(), Vec2(W() - 175 - 30, S - 13));
  m_seat->removeFromParent();
  makeSeat(2).drawActionMajiang(action(2, 2, {41, 41, 41}, 41, kOwn), 2, {41, 41, 41});
  seat().drawActionMajiang(action(2, 4, {41, 41, 41, 41}, 41), 4, {41, 41, 41, 41});
  EXPECT_EQ(place(4)->getPosition(), Vec2(W() - 175 - 30, S - 12));
  // The changzhou left p = 1 row: 1 px lower.
  player(4).setActionTimes(1);
  m_seat->removeFromParent();
  makeSeat(4, doziriruzid::opponentRules()).drawActionMajiang(action(4, 2, {41, 41, 41}, 41, kOwn), 2, {41, 41, 41});
  const float L = H() / 2 + 290;
  // At a height of 720 the strip starts at 650: place 1 stands at y 659, and place 3, the lying
  // one, at 597.
  EXPECT_EQ(place(1)->getPosition(), Vec2(192, L + 9));
  EXPECT_EQ(place(3)->getPosition(), Vec2(185, L - 53));
}

TEST_P(OpponentMeldSeatTest, ALiveMeldWithoutAUsableListIsNotDrawnAndAsksForAResync) {
  const int s = GetParam();
  player(s).setActionTimes(1);
  player(s).setCardNum(13);
  makeSeat(s).recoveryMj();
  // Set again because recoveryMj writes the number of rebuilt melds into the count, which is 0
  // here.
  player(s).setActionTimes(1);
  // An empty list, a list with a 0 among its tiles, and a run one tile short; the last is sent as
  // a chi, the other two as a peng.
  for (const std::vector<int>& list : {std::vector<int>{}, std::vector<int>{33, 0, 33}, std::vector<int>{23, 24}}) {
    m_root->calls.clear();
    seat().handleOtherAction(action(s, list.size() == 2 ? 1 : 2, list, 33, userOf(1)));
    EXPECT_EQ(meldTiles(), 0u);
    // The hand must stay whole: taking tiles out for a meld that was not drawn would leave the
    // seat short until the resync.
    EXPECT_EQ(seat().m_arrMj.size(), 13u);
    EXPECT_EQ(rootCount("requestResumeGame"), 1u);
  }
  EXPECT_TRUE(player(s).m_arrMyActionMj.empty());
  // Not during a replay.
  startReplay();
  m_root->calls.clear();
  seat().handleOtherAction(action(s, 2, {}, 33, userOf(1)));
  EXPECT_EQ(rootCount("requestResumeGame"), 0u);
}

// --- snapshot ------------------------------------------------------------------------------------

class OpponentResumeTest : public OpponentMeldTest, public ::testing::WithParamInterface<std::tuple<int, float>> {
 protected:
  void SetUp() override {
    // The base set-up comes first so that the parameter's size is the one in force when a test
    // makes its seat; W(), H() and the seat's positions must agree on it.
    OpponentMeldTest::SetUp();
    kDefine().applyVisibleSize(1280, std::get<1>(GetParam()));
  }
  int s() const { return std::get<0>(GetParam()); }
};

TEST_P(OpponentResumeTest, TheBacksStartAfterTheMeldsAndRunAtThePitch) {
  struct Case {
    std::vector<int> opC, opCT;
    int caN;
    Vec2 first[5];
  };
  const float w = W(), h = H();
  // At a height of 720 the right seat's first back stands at y 255 and the left one's at 589. One
  // peng moves the start 62 px up on the right, 125 px left on the opposite seat and 87 px down on
  // the left. 13 and 14 tiles start at the same point; the extra one is added at the far end.
  const Case cases[] = {
      {{}, {}, 13, {{}, {}, {w - 175, h / 2 - 105}, {w - 409, h - 80}, {192, h / 2 + 229}}},
      {{}, {}, 14, {{}, {}, {w - 175, h / 2 - 105}, {w - 409, h - 80}, {192, h / 2 + 229}}},
      {{15}, {2}, 10, {{}, {}, {w - 175, h / 2 - 43}, {w - 534, h - 80}, {192, h / 2 + 142}}},
  };
  for (const Case& c : cases) {
    Player& p = player(s());
    p.m_openCards = c.opC;
    p.m_openCardsType = c.opCT;
    p.m_openCardsUserIds.assign(c.opC.size(), userOf(1));
    p.setCardNum(c.caN);
    makeSeat(s()).recoveryMj();
    const auto at = hand();
    ASSERT_EQ(at.size(), static_cast<std::size_t>(c.caN));
    EXPECT_EQ(at[0], c.first[s()]) << c.caN;
    const Vec2 step = s() == 2 ? Vec2(0, 24) : s() == 3 ? Vec2(-38, 0) : Vec2(0, -24);
    EXPECT_EQ(at[1] - at[0], step);
    if (s() == 2) {
      // The first of 13 backs gets order 12, since the right seat's hand runs upwards and each
      // tile has to cover the one above.
      EXPECT_EQ(seat().m_arrMj[0]->getLocalZOrder(), c.caN - 1);
    }
    // The count comes from the snapshot's rows, not from a value set beforehand.
    EXPECT_EQ(p.getActionTimes(), static_cast<int>(c.opC.size()));
    m_seat->removeFromParent();
    // The next case uses the same Player, so the melds recorded by this one must go first.
    p.m_arrMyActionMj.clear();
    p.m_arrMyActionType.clear();
    p.m_arrLastPlayerIndexs.clear();
  }
}

// Three seats at two heights give six runs of the test.
INSTANTIATE_TEST_SUITE_P(Seats, OpponentResumeTest, ::testing::Combine(::testing::ValuesIn(kSeats), ::testing::Values(720.0f, 591.0f)), resumeName);

TEST_F(OpponentMeldTest, ASnapshotsChisFollowTheWildTileUnderXuzhouAndRunPlainUnderChangzhou) {
  // With 25 wild, tile 47 plays the value 25. The row that starts with 47 becomes 47, 26, 27, the
  // one with 24 becomes 24, 47, 26, and 21, 22, 23 does not touch 25 and stays plain.
  store().setLaizi(25);
  Player& p = player(3);
  p.m_openCards = {47, 24, 23, 21};
  p.m_openCardsType = {1, 1, 1, 1};
  p.m_openCardsUserIds = {userOf(2), userOf(2), userOf(2), userOf(2)};
  // The taken tile of each row; 0 in the last one means that it is not known.
  p.m_openActionCards = {26, 26, 23, 0};
  makeSeat(3).recoveryMj();
  EXPECT_EQ(p.m_arrMyActionMj,
            (std::vector<std::vector<int>>{{47, 26, 27}, {24, 47, 26}, {23, 24, 47}, {21, 22, 23}}));
  EXPECT_EQ(p.getActionTimes(), 4);
  EXPECT_EQ(p.m_arrMyActionType, (std::vector<int>{1, 1, 1, 1}));
  // A chi rebuilt without its taken tile lies at the giver's place: the upper hand, place 1.
  EXPECT_EQ(lyingPlace(3), 1);

  ::test::setGame(store(), Define::gameId_changzhou);
  // 25 is still the wild tile here, yet the run is rebuilt as 24, 25, 26: under these rules 47
  // does not take its place. No givers are supplied for this row.
  Player& q = player(2);
  q.m_openCards = {24};
  q.m_openCardsType = {1};
  m_seat->removeFromParent();
  makeSeat(2, doziriruzid::opponentRules()).recoveryMj();
  EXPECT_EQ(q.m_arrMyActionMj, (std::vector<std::vector<int>>{{24, 25, 26}}));
}

TEST_F(OpponentMeldTest, ASnapshotsAddedGangIsAnExposedOneAndTheCountsFollowTheMelds) {
  Player& p = player(4);
  // Each row holds one tile and a type, and the rebuild fills in the rest: 41 with type 4 becomes
  // four 41s, 21 with type 1 becomes 21, 22, 23.
  p.m_openCards = {41, 12, 13, 21};
  p.m_openCardsType = {4, 3, 3, 1};
  p.m_openCardsUserIds = {userOf(4), userOf(2), userOf(3), userOf(3)};
  p.m_openActionCards = {41, 12, 13, 22};
  p.setCardNum(1);
  makeSeat(4).recoveryMj();
  EXPECT_EQ(p.m_arrMyActionType, (std::vector<int>{3, 3, 3, 1}));
  EXPECT_EQ(p.m_arrMyActionMj[0], (std::vector<int>{41, 41, 41, 41}));
  EXPECT_EQ(p.getActionTimes(), 4);
  // 2, although three rows are recorded as type 3: it matches the two that arrived as type 3, not
  // the added gang that was turned into one.
  EXPECT_EQ(p.getGangTimes(), 2);
  EXPECT_EQ(p.m_arrLastPlayerIndexs, (std::vector<int>{4, 2, 3, 3}));
  // The seat's own added gang lies as p = 1: place 3 on the left seat, fourth tile included.
  EXPECT_EQ(lyingPlace(), 3);
  EXPECT_EQ(place(4, 0)->getPosition().x, 192 + 31);
}

TEST_F(OpponentMeldTest, BadSnapshotRowsAreSkippedAndNoSnapshotMakesMoreThanAHand) {
  store().setLaizi(18);
  Player& p = player(2);
  // Seven tiles against six types. The cut to four rows comes before the rows are judged: 11 has
  // an unknown type, 47 plays the wild 18 and its run would reach 20, so 12 and 13 remain and 14
  // does not move up.
  p.m_openCards = {11, 47, 12, 13, 14, 15, 16};
  p.m_openCardsType = {9, 1, 2, 2, 2, 2};
  p.setCardNum(30);
  makeSeat(2).recoveryMj();
  EXPECT_TRUE(logged("右家恢复对局操作的牌类型和牌值数量不一致"));
  EXPECT_TRUE(logged("cut to 4"));
  EXPECT_TRUE(logged("meld skipped: type 9"));
  EXPECT_TRUE(logged("meld skipped: type 1 tile 47 gives [47,19,20]"));
  // Of the first four rows two are usable.
  EXPECT_EQ(p.m_arrMyActionMj, (std::vector<std::vector<int>>{{12, 12, 12}, {13, 13, 13}}));
  EXPECT_EQ(p.getActionTimes(), 2);
  // A card count of 30 is held down to 14 backs.
  EXPECT_EQ(seat().m_arrMj.size(), 14u);
  EXPECT_TRUE(logged("PlayerRight:recoveryMj"));
}

TEST_P(OpponentMeldSeatTest, AfterASnapshotTheFlowerListStartsWithTheSnapshotsFlowers) {
  const int s = GetParam();
  player(s).m_flowerCardsTwo = {51};
  makeSeat(s).recoveryMj();
  seat().handleOtherAction(action(s, 23, {}, 52));
  // The display is handed the whole list each time, so the snapshot's 51 must already be in it
  // when 52 arrives.
  EXPECT_EQ(rootCount("refreshFlower " + std::to_string(s) + " 51 52"), 1u);
}

// --- reactions -----------------------------------------------------------------------------------

class OpponentReactionTest : public OpponentMeldTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    OpponentMeldTest::SetUp();
    Sound::loadEffectTable("p_", ::test::tableRulesOf(Define::gameId_vuvidi));
    wait(1.0);
    // Reading the recorded effects also empties them; the result is dropped so that played() later
    // holds only what a test's own action caused.
    effects();
  }
  std::string played() {
    std::string all;
    // Joined into one text so that a test can look for a part of a path, whichever sound came
    // first.
    for (const std::string& path : effects()) all += path + " ";
    return all;
  }
};

TEST_P(OpponentReactionTest, EachActionPlaysItsVoiceSoundAndClipAtTheSeat) {
  const int s = GetParam();
  struct Case {
    int id;
    const char* voice;  // part of the voice's path, "" for none
    const char* sound;  // the common sound, "" for none
    const char* clip;
  };
  const Case cases[] = {
      {Define::action_chi, "duanyu/", "", "AnimationCHI"},
      {Define::action_peng, "duanyu/", "effect/peng.mp3", "AnimationPENG"},
      {Define::action_mingGang, "duanyu/p_gang", "effect/gang.mp3", "AnimationGANG"},
      {Define::action_jiaGang, "duanyu/p_gang", "effect/gang.mp3", "AnimationGANG"},
      {Define::action_anGang, "duanyu/p_gang", "effect/gang.mp3", "AnimationGANG"},
      {Define::action_ting, "duanyu/p_ting", "", "AnimationTING"},
      {Define::action_dianPaoHu, "duanyu/hu/", "effect/fangpao.mp3", "AnimationHU"},
      {Define::action_ziMoHu, "duanyu/hu/", "effect/hupai.mp3", "AnimationHU"},
      {Define::action_buhua, "buhua", "effect/buhua.mp3", "AnimationBUHUA"},
      {Define::action_jiaBei, "", "", ""},
  };
  // Where the win is shown, by seat. At 1280 x 720 these are (865, 360) for the right seat, (640,
  // 535) for the opposite and (400, 360) for the left.
  const Vec2 win[] = {{}, {}, {W() / 2 + 225, H() / 2}, {W() / 2, H() / 2 + 175}, {W() / 2 - 240, H() / 2}};
  const std::string hu = "on_playerHU " + std::to_string(static_cast<int>(win[s].x)) + " " +
                         std::to_string(static_cast<int>(win[s].y));
  for (const Case& c : cases) {
    player(s).setActionTimes(1);
    makeSeat(s);
    m_root->calls.clear();
    const int tile = c.id == Define::action_buhua ? 51 : 33;
    // The list has to be usable or the meld is not drawn: a run holding the claimed 33 for a chi,
    // four tiles for the gangs 3 to 5, three otherwise.
    std::vector<int> tiles = c.id == Define::action_chi ? std::vector<int>{32, 33, 34}
                             : c.id >= 3 && c.id <= 5   ? std::vector<int>{33, 33, 33, 33}
                                                        : std::vector<int>{33, 33, 33};
    seat().handleOtherAction(action(s, c.id, tiles, tile, userOf(1)));
    const std::string heard = played();
    SCOPED_TRACE(std::to_string(c.id) + ": " + heard);
    if (*c.voice) {
      EXPECT_NE(heard.find(c.voice), std::string::npos);
    } else {
      EXPECT_EQ(heard.find("duanyu"), std::string::npos);
    }
    if (*c.sound) {
      EXPECT_NE(heard.find(c.sound), std::string::npos);
    }
    if (c.id == Define::action_chi) {
      EXPECT_EQ(heard.find("games/common/"), std::string::npos);
    }
    if (*c.clip) {
      EXPECT_EQ(rootCount(std::string("on_payerAction ") + c.clip + " 1 " + std::to_string(s)), 1u);
    } else {
      // An action without a clip must not call the root at all, not even with an empty name.
      EXPECT_TRUE(m_root->calls.empty());
    }
    EXPECT_EQ(rootCount("on_dianpaoAction 1"), c.id == Define::action_dianPaoHu ? 1u : 0u);
    EXPECT_EQ(rootCount(hu), c.id == Define::action_dianPaoHu || c.id == Define::action_ziMoHu ? 1u : 0u);
    // Melds draw and lay the hand again.
    const bool isMeld = c.id >= 1 && c.id <= 5;
    // Each case has a new seat with no peng drawn on it, so the added gang finds nothing to lie
    // beside and draws no tile, while its voice, sound and clip are still expected above.
    EXPECT_EQ(meldTiles() > 0, isMeld && c.id != Define::action_jiaGang);
    m_seat->removeFromParent();
  }
}

TEST_P(OpponentReactionTest, FlowersGoWholeToTheDisplayAndSpeakTheForcedVoiceOnlyBeforeTheFirstDraw) {
  const int s = GetParam();
  makeSeat(s);
  seat().handleOtherAction(action(s, 23, {}, 51));
  EXPECT_NE(played().find("man/duanyu/buhua/p_2.mp3"), std::string::npos);
  // Marks the first draw as done, which ends the time of the forced voice checked just above.
  seat()._isDispenseCard = true;
  seat().handleOtherAction(action(s, 23, {}, 53));
  const std::string f = "refreshFlower " + std::to_string(s);
  EXPECT_EQ(rootCount(f + " 51"), 1u);
  // The list grows with each flower and is passed on whole: first 51, then 51 53.
  EXPECT_EQ(rootCount(f + " 51 53"), 1u);
  EXPECT_EQ(rootCount("refreshRemainPaiCount"), 2u);
  // Counters by game: the changzhou one under 10008, none under another id.
  ::test::setGame(store(), Define::gameId_changzhou);
  seat().showBuHua({51});
  EXPECT_EQ(rootCount("refreshRemainBareCount"), 1u);
  ::test::setGame(store(), 10019);
  seat().showBuHua({51});
  // Two from the actions above and one from the changzhou call make 3; the call under 10019 must
  // add nothing.
  EXPECT_EQ(rootCount("refreshRemainBareCount") + rootCount("refreshRemainPaiCount"), 3u);
}

// --- pictures ------------------------------------------------------------------------------------

// The three seats at play (melds, hidden hands, a drawn tile, an enlarged discard) and at the
// hand's end (face up); written when MJ_WINDOW_SHOTS names a folder.
TEST_F(OpponentMeldTest, TheSeatsAtPlayAndRevealedMakePictures) {
  const char* folder = std::getenv("MJ_WINDOW_SHOTS");
  if (folder == nullptr) GTEST_SKIP() << "MJ_WINDOW_SHOTS names no folder";
  m_scene->addChild(engine::LayerColor::create({20, 92, 60, 255}), -10);
  store().setLaizi(25);
  // Indexed by seat, so entries 0 and 1 stay null.
  std::shared_ptr<PlayerOpponent> seats[5];
  for (int s : {2, 3, 4}) {
    seats[s] = std::dynamic_pointer_cast<PlayerOpponent>(makeOtherSeat(store(), s, nullptr, m_root));
    m_layer->addChild(seats[s], 0);
    Player& p = player(s);
    const int upper = s == 2 ? 1 : s - 1;
    p.setActionTimes(1);
    seats[s]->drawActionMajiang(action(s, 2, {33, 33, 33}, 33, userOf(upper)), 2, {33, 33, 33});
    p.setActionTimes(2);
    p.setGangTimes(1);
    // The right seat shows a concealed gang, the other two an exposed one, so that both kinds are
    // in the picture.
    const int type = s == 2 ? 5 : 3;
    seats[s]->drawActionMajiang(action(s, type, {41, 41, 41, 41}, 41, userOf(s == 4 ? 2 : 1)), type, {41, 41, 41, 41});
    seats[s]->refreshMj(type);
    seats[s]->getTheNewMj(1);
  }
  seats[3]->playMj(27);
  // Short enough to catch the discard while it is still enlarged.
  wait(0.1);
  auto& director = engine::Director::getInstance();
  EXPECT_TRUE(engine::renderNodeToFile(*m_scene, director.getWinSize(), std::string(folder) + "/opponents-play.png"));
  // The result, with seat 4 as winner, is stored before the hands are turned up. Each hand has
  // seven tiles, thirteen less two melds of three; only the winner is also given a winning tile,
  // 38, and the others pass 0.
  store()._gameOverData = MjGameOverData{};
  store()._gameOverData->winnerId = userOf(4);
  for (int s : {2, 3, 4}) seats[s]->gameEndMingPai({11, 12, 13, 25, 25, 36, 37}, s == 4 ? 38 : 0);
  wait(1.5);
  EXPECT_TRUE(engine::renderNodeToFile(*m_scene, director.getWinSize(), std::string(folder) + "/opponents-reveal.png"));
}

INSTANTIATE_TEST_SUITE_P(Seats, OpponentReactionTest, ::testing::ValuesIn(kSeats), seatName);
INSTANTIATE_TEST_SUITE_P(Seats, OpponentMeldSeatTest, ::testing::ValuesIn(kSeats), seatName);

}  // namespace
}  // namespace app::rizirave::test
