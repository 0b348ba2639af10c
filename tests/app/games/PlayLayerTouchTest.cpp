// The own hand under the finger: refusals, lifting, dragging, taps, the discard's steps and the
// cancel-ting button, through the engine's touch dispatch on the virtual clock.
#include "PlayLayerFixture.h"

#include "app/hall/data/SettingInfo.h"
#include "engine/input/Menu.h"

namespace app::rizirave::test {
namespace {

using engine::Vec2;

// Adds what the touch tests need beyond the shared fixture: a check whether a hand tile stands
// raised, and a switch for the one-tap setting. Both are static and act on shared state, so they
// work the same before and after a layer is made.
class PlayLayerTouchTest : public PlayLayerTest {
 protected:
  // Compares for exact equality with the resting height plus the lift. A tile at any other height
  // counts as not lifted, so a false result alone does not prove that the tile is back on the row.
  static bool lifted(std::size_t i) { return hand()[i]->getPositionY() == Define::g_pai_y + Mj::kSelectedLift; }
  static void oneTap(bool on) { kSettingInfo().setGameSingleStatus(std::nullopt, on); }
};

TEST_F(PlayLayerTouchTest, TheListenerIsOffUntilTheOwnDealEndsAndSeesTouchesAfterThat) {
  PlayLayer& l = layer();
  l.initPlayers();
  EXPECT_FALSE(l.isPlayerTouchEnabled());
  wait(PlayLayer::kDealStep + 5.3);
  // Stops here unless the deal has ended exactly once; the touch below would otherwise be tried
  // against a layer that still refuses it.
  ASSERT_EQ(m_dealEnds, 1);
  EXPECT_TRUE(l.isPlayerTouchEnabled());
  down(at(3));
  EXPECT_EQ(l.getSelectedMj(), hand()[3].get());
  EXPECT_TRUE(lifted(3));
}

TEST_F(PlayLayerTouchTest, RefusedTouchesChangeNothing) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"trusteeship", [] { store().setSubstitute(true); }},
      {"pao bets pending",
       [] {
         store().setNeedXiaPao(true);
         store().setAllPlayerHasXiaPao(false);
       }},
      {"a flower replacement running", [] { store().setBuHua(true); }},
      {"ting sent", [] { own().setHasSendTing(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store and the own player outlive each pass, so the flags are put back first. A flag left
    // over from the previous case would refuse the touch by itself and hide whether the current
    // case does.
    store().setSubstitute(false);
    store().setNeedXiaPao(false);
    store().setBuHua(false);
    own().setHasSendTing(false);
    PlayLayer& l = ownTurn();
    c.setUp();
    const std::vector<int> before = values();
    down(at(2));
    up(at(2));
    down(at(2));
    up(at(2));
    // An accepted tap leaves its tile selected and lifted, as the gate test below shows, so a null
    // selection and a flat tile mean that neither tap got through.
    EXPECT_EQ(l.getSelectedMj(), nullptr);
    EXPECT_FALSE(lifted(2));
    EXPECT_EQ(values(), before);
    EXPECT_TRUE(discardsSent().empty());
    wait(1);
  }
}

TEST_F(PlayLayerTouchTest, TheGateTakesATouchOnlyATenthOfASecondAfterTheLastAcceptedStart) {
  PlayLayer& l = ownTurn();
  down(at(1));
  up(at(1));
  wait(0.05);
  down(at(4));
  up(at(4));
  EXPECT_EQ(l.getSelectedMj(), hand()[1].get()) << "0.05 s later: refused";
  // The clock now stands 0.1 s after the accepted start and 0.05 s after the refused one. The next
  // touch is taken, which shows that a refused start does not restart the gate.
  wait(0.05);
  down(at(4));
  EXPECT_EQ(l.getSelectedMj(), hand()[4].get()) << "0.1 s after the first: taken";
  up(at(4));

  // A new layer (a resume) takes a touch at once, whatever the old layer's gate.
  PlayLayer& next = ownTurn();
  down(at(6));
  EXPECT_EQ(next.getSelectedMj(), hand()[6].get());
}

TEST_F(PlayLayerTouchTest, AGreyTileRefusesTheTouchAndOnlyTheLiftedTileDrops) {
  PlayLayer& l = ownTurn();
  hand()[5]->setMjState(Mj::e_state_touch_invalid);
  tap(at(2));
  ASSERT_TRUE(lifted(2));
  down(at(5));
  EXPECT_FALSE(lifted(2)) << "the lifted tile drops";
  EXPECT_FALSE(lifted(5));
  // The refused touch must leave the grey state as it was. The line after this rules out only the
  // grey tile as the selection and leaves open what else may be selected.
  EXPECT_EQ(hand()[5]->_state, Mj::e_state_touch_invalid);
  EXPECT_NE(l.getSelectedMj(), hand()[5].get());
}

TEST_F(PlayLayerTouchTest, ATouchBesideTheHandLowersTheLiftedTileAndIsClaimed) {
  PlayLayer& l = ownTurn();
  tap(at(3));
  ASSERT_TRUE(lifted(3));
  // Called directly instead of through the dispatch because the return value, which tells whether
  // the touch is claimed, can be read only here. The temporary event lives until the whole
  // expression is done, so the reference stays valid during the call.
  EXPECT_TRUE(l.onTouchBegan(engine::Touch(1, {640, 400}), *std::make_unique<engine::Event>()));
  EXPECT_FALSE(lifted(3));
  EXPECT_EQ(l.getSelectedMj(), nullptr);
  // After the ting was sent a touch beside the hand still lowers a lifted tile.
  wait(0.1);
  tap(at(4));
  // Set after the tap on purpose: once the ting is sent a touch on a tile lifts nothing, and there
  // would be no raised tile left to lower.
  own().setHasSendTing(true);
  // Lets the gate's tenth of a second pass, so the touch beside the hand is not refused merely for
  // coming too soon.
  wait(0.1);
  down({640, 400});
  EXPECT_FALSE(lifted(4));
}

// --- dragging ------------------------------------------------------------------------------------

TEST_F(PlayLayerTouchTest, AlongTheRowEachTileIsLiftedInTurnAndAboveTheLineOneCopyFollows) {
  PlayLayer& l = ownTurn();
  down(at(0));
  for (std::size_t i = 1; i <= 3; ++i) {
    // At y 100 the finger is still below the line, so a move hands the lift from one tile to the
    // next: at x of tile 2, tile 2 rises and tile 1 drops.
    move(Vec2(row(i).x, 100));
    EXPECT_TRUE(lifted(i)) << i;
    EXPECT_FALSE(lifted(i - 1)) << i;
    EXPECT_EQ(l.getDragingMj(), nullptr) << "below the line no copy";
  }
  // From y 100 to 125 the finger crosses the line without changing tile, so the copy must be made
  // of tile 3.
  move(Vec2(row(3).x, 125));
  ASSERT_NE(l.getDragingMj(), nullptr);
  const Mj* copy = l.getDragingMj();
  EXPECT_EQ(copy->getValue(), hand()[3]->getValue());
  EXPECT_EQ(copy->getParent(), &l);
  // Once a copy exists, passing over another tile's x no longer changes the selection. The copy
  // goes to the finger's point while tile 3 stays raised and dimmed as the source.
  move(Vec2(row(6).x, 260));
  EXPECT_EQ(l.getDragingMj(), copy) << "later moves carry the same copy";
  EXPECT_EQ(copy->getPosition(), Vec2(row(6).x, 260));
  EXPECT_TRUE(lifted(3));
  EXPECT_FALSE(lifted(6));
  EXPECT_EQ(hand()[3]->_spMjBg->getOpacity(), PlayLayer::kDragOpacity);
}

TEST_F(PlayLayerTouchTest, ACopyLetGoAboveTheLineOnTheOwnTurnDiscardsFromItsPoint) {
  PlayLayer& l = ownTurn();
  // Read before the discard, since the tile then leaves the hand and index 4 names its neighbour.
  const int value = hand()[4]->getValue();
  down(at(4));
  move(Vec2(row(4).x, 150));
  move(Vec2(500, 300));
  up(Vec2(500, 300));
  EXPECT_EQ(discardsSent(), std::vector<int>{value});
  ASSERT_EQ(m_putDowns.size(), 1u);
  // The put-down carries the release point (500, 300) and not the tile's place in the row, so the
  // discard starts from where the finger let go.
  EXPECT_EQ(m_putDowns[0].args, (std::vector<double>{1, 500, 300, static_cast<double>(value)}));
  EXPECT_EQ(hand().size(), 13u);
  EXPECT_EQ(l.getDragingMj(), nullptr);
  EXPECT_EQ(l.getSelectedMj(), nullptr);
}

TEST_F(PlayLayerTouchTest, AfterTingNoTileIsDraggedOutNotEvenOneThatIsNotGrey) {
  PlayLayer& l = ownTurn();
  // The drawn tile of a turn after ting stands white at the end of the row: the automatic
  // discard takes it, never a finger.
  own().setHasSendTing(true);
  const std::size_t drawn = hand().size() - 1;
  // The start lies beside the hand because a start on a tile is refused outright after the ting.
  // The moves then pass over the drawn tile, first at y 100 and then at 150, where a copy would
  // otherwise appear.
  down({640, 400});
  move(Vec2(at(drawn).x, 100));
  move(Vec2(at(drawn).x, 150));
  move(Vec2(500, 300));
  up(Vec2(500, 300));
  EXPECT_TRUE(discardsSent().empty());
  EXPECT_EQ(l.getDragingMj(), nullptr);
  EXPECT_FALSE(lifted(drawn));
  EXPECT_EQ(hand().size(), 14u);
}

TEST_F(PlayLayerTouchTest, ACopyLetGoAtTheLineOffTurnOrAsAFlowerLeavesTheTileLiftedAndWhite) {
  // Each case breaks one condition of a drag discard and keeps the others: a release at y 120
  // instead of 300, the clock on another seat, or a flower as the last tile. The first case also
  // shows that y 120 itself does not yet count as above the line.
  struct Case {
    const char* name;
    std::vector<int> tiles;
    float releaseY;
    bool ownTurn;
  };
  const Case cases[] = {
      {"at y 120", {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25}, 120, true},
      {"off turn", {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25}, 300, false},
      {"a flower", {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 51}, 300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayLayer& l = ownTurn(c.tiles);
    // Only the clock moves to seat 2; the hand keeps its 14 tiles, so the turn alone decides.
    if (!c.ownTurn) m_root->clock->setThePoint(2, Clock::e_type_play);
    const std::size_t i = hand().size() - 1;
    down(at(i));
    move(Vec2(row(i).x, 150));
    move(Vec2(row(i).x, 200));
    // The copy appears in all three cases, even off turn and for a flower. The refusal comes at
    // the release, not while dragging.
    ASSERT_NE(l.getDragingMj(), nullptr);
    up(Vec2(row(i).x, c.releaseY));
    EXPECT_TRUE(discardsSent().empty());
    EXPECT_EQ(hand().size(), 14u);
    EXPECT_EQ(l.getDragingMj(), nullptr);
    EXPECT_EQ(l.getSelectedMj(), hand()[i].get());
    EXPECT_TRUE(lifted(i));
    EXPECT_EQ(hand()[i]->_state, Mj::e_state_touch_valid);
    // The dimming from the drag has to be undone, or the tile would stay pale in the hand after a
    // refused release.
    EXPECT_EQ(hand()[i]->_spMjBg->getOpacity(), 255);
    wait(0.2);
  }
}

TEST_F(PlayLayerTouchTest, TouchOffWhileDraggingDropsTheCopyAndLowersTheTile) {
  PlayLayer& l = ownTurn();
  down(at(2));
  move(Vec2(row(2).x, 150));
  ASSERT_NE(l.getDragingMj(), nullptr);
  // With the listener off no end of the touch will reach the layer, so this call must itself drop
  // the copy and clear the selection.
  l.setPlayerTouchEnabled(false);
  EXPECT_EQ(l.getDragingMj(), nullptr);
  EXPECT_FALSE(lifted(2));
  EXPECT_EQ(hand()[2]->_state, Mj::e_state_normal);
  EXPECT_EQ(l.getSelectedMj(), nullptr);
  up(Vec2(row(2).x, 300));
  EXPECT_TRUE(discardsSent().empty()) << "the listener is off";
}

TEST_F(PlayLayerTouchTest, ACancelledTouchDropsTheCopyWhitensTheTileAndDiscardsNothing) {
  PlayLayer& l = ownTurn();
  down(at(2));
  move(Vec2(row(2).x, 150));
  ASSERT_NE(l.getDragingMj(), nullptr);
  // The cancel comes at y 300 on the own turn, where an ordinary release would discard. Nothing
  // being sent is therefore due to the cancel and not to the position.
  input().dispatchTouchCancelled(1, Vec2(row(2).x, 300));
  input().processQueuedEvents();
  EXPECT_EQ(l.getDragingMj(), nullptr);
  EXPECT_TRUE(lifted(2));
  EXPECT_EQ(hand()[2]->_state, Mj::e_state_touch_valid);
  EXPECT_TRUE(discardsSent().empty());
}

// --- taps ----------------------------------------------------------------------------------------

TEST_F(PlayLayerTouchTest, TwoTapsDiscardAndATapOnAnotherTileInBetweenIsRememberedInstead) {
  PlayLayer& l = ownTurn();
  // Taken now because the discard removes the tile and moves the later ones down by one index.
  const int third = hand()[3]->getValue();
  tap(at(2));
  EXPECT_EQ(l.getClickOnceMj(), hand()[2].get());
  tap(at(3));
  EXPECT_EQ(l.getClickOnceMj(), hand()[3].get()) << "the other tile is remembered";
  EXPECT_TRUE(discardsSent().empty());
  tap(at(3));
  EXPECT_EQ(discardsSent(), std::vector<int>{third});
  EXPECT_EQ(l.getClickOnceMj(), nullptr) << "cleared at the discard";
}

TEST_F(PlayLayerTouchTest, OffTheOwnTurnATapLiftsAndIsNotRemembered) {
  PlayLayer& l = ownTurn();
  m_root->clock->setThePoint(3, Clock::e_type_play);
  tap(at(2));
  EXPECT_TRUE(lifted(2));
  EXPECT_EQ(l.getClickOnceMj(), nullptr);
  // Second condition, tested apart from the first: the clock points at the own seat again, but the
  // seat may not play, so even two taps on one tile send nothing.
  own().setCanPlay(false);
  m_root->clock->setThePoint(1, Clock::e_type_play);
  tap(at(2));
  tap(at(2));
  EXPECT_TRUE(discardsSent().empty()) << "the own seat may not play";
}

TEST_F(PlayLayerTouchTest, AfterADiscardOneTapOnlyLifts) {
  PlayLayer& l = ownTurn();
  tap(at(2));
  tap(at(2));
  ASSERT_EQ(discardsSent().size(), 1u);
  // The next turn: a tile tapped once before the discard does not go with one tap.
  own().setCanPlay(true);
  tap(at(5));
  EXPECT_TRUE(lifted(5));
  EXPECT_EQ(discardsSent().size(), 1u);
  // Tile 5 counts as tapped for the first time in this turn; it is remembered and would need a
  // second tap to go.
  EXPECT_EQ(l.getClickOnceMj(), hand()[5].get());
}

TEST_F(PlayLayerTouchTest, WithTheOneTapSettingOneTapDiscardsButATingChoiceTakesTwo) {
  oneTap(true);
  ownTurn();
  const int value = hand()[2]->getValue();
  tap(at(2));
  EXPECT_EQ(discardsSent(), std::vector<int>{value});

  // A discard bars the own seat, so it has to be allowed again; otherwise the taps below would
  // send nothing whatever the ting choice does.
  own().setCanPlay(true);
  own().setHasClickTing(true);
  const int next = hand()[4]->getValue();
  tap(at(4));
  EXPECT_TRUE(m_sent.size() == 1u) << "the first tap of a ting choice only lifts";
  tap(at(4));
  ASSERT_EQ(m_sent.size(), 2u);
  // Compares the first four entries only, with the tile's value as the fourth; what may follow
  // them is not checked.
  EXPECT_EQ(std::vector<int>(m_sent[1].begin(), m_sent[1].begin() + 4), (std::vector<int>{31004, 6, 1, next}))
      << "the ting goes with the tile";
}

TEST_F(PlayLayerTouchTest, CancelTingDuringAChoiceWhitensEveryTileAfterTheTingSentOnlyTheButtonGoes) {
  PlayLayer& l = ownTurn();
  own().setHasClickTing(true);
  for (std::size_t i = 0; i < hand().size(); ++i) {
    // Mixes the states, odd indexes grey and even ones white, so the check after the button proves
    // that grey tiles turn white and white ones stay so.
    hand()[i]->setMjState(i % 2 ? Mj::e_state_touch_invalid : Mj::e_state_touch_valid);
  }
  l.showBuTing(700);
  ASSERT_NE(l.getBuTing(), nullptr);
  EXPECT_EQ(l.getBuTing()->getPosition(), Vec2(700, PlayLayer::kBuTingY));
  // The anchor is at the middle of the left edge, so the 700 given to showBuTing is where the
  // button begins, not its centre.
  EXPECT_EQ(l.getBuTing()->getAnchorPoint(), Vec2(0, 0.5f));
  EXPECT_EQ(l.getBuTing()->getParent()->getLocalZOrder(), Define::e_zorder_player_layer_action);
  l.getBuTing()->activate();
  EXPECT_EQ(l.getBuTing(), nullptr);
  EXPECT_FALSE(own().getHasClickTing());
  EXPECT_EQ(states(), std::vector<int>(hand().size(), Mj::e_state_touch_valid));

  // Second half: with the ting already sent, the same button may remove only itself. The choice
  // flag and the grey tiles must survive it.
  own().setHasClickTing(true);
  own().setHasSendTing(true);
  for (const MjPtr& tile : hand()) tile->setMjState(Mj::e_state_touch_invalid);
  l.showBuTing(700);
  l.getBuTing()->activate();
  EXPECT_EQ(l.getBuTing(), nullptr);
  EXPECT_TRUE(own().getHasClickTing());
  EXPECT_EQ(states(), std::vector<int>(hand().size(), Mj::e_state_touch_invalid));
}

// --- the discard's steps -----------------------------------------------------------------------

TEST_F(PlayLayerTouchTest, TheDiscardSendsLandsBarsPlayRemovesAndClosesTheGapInThatOrder) {
  PlayLayer& l = ownTurn();
  tap(at(7));
  // A redraw moves the lifted tile: the discard finds it where it stands now.
  const MjPtr tile = hand()[7];
  // Moves every tile one index down and the first to the end, so the lifted tile goes from index 7
  // to 6. An index remembered from the first tap would now discard the wrong tile.
  std::rotate(hand().begin(), hand().begin() + 1, hand().end());
  for (std::size_t i = 0; i < hand().size(); ++i) hand()[i]->setPositionX(row(i).x);
  ASSERT_EQ(hand()[6], tile);
  const float x = tile->getPositionX();
  m_watched = tile.get();
  // The expected hand is fixed before the discard: the same tiles in the same order without index
  // 6. Comparing with it later catches a wrong tile removed as well as a changed order.
  std::vector<MjPtr> rest = hand();
  rest.erase(rest.begin() + 6);

  down(tile->getPosition());
  up(tile->getPosition());
  ASSERT_EQ(discardsSent(), std::vector<int>{tile->getValue()});
  ASSERT_EQ(m_putDowns.size(), 1u);
  // Holds what was recorded at the moment of the put-down. The order of the steps can be proved
  // only from this record, since after the discard every step has already left its mark.
  const PutDown& p = m_putDowns[0];
  EXPECT_EQ(p.args, (std::vector<double>{1, x, Define::g_pai_y + Mj::kSelectedLift, static_cast<double>(tile->getValue())}));
  EXPECT_TRUE(p.canPlay) << "the put-down comes before the own seat is barred";
  EXPECT_TRUE(p.tileShown) << "and before the tile leaves the screen";
  EXPECT_NE(p.outX, x) << "and before the view is told its x";
  EXPECT_FALSE(own().getCanPlay());
  EXPECT_EQ(view().m_outMjPositionX, x);
  EXPECT_EQ(tile->getParent(), nullptr);
  EXPECT_EQ(hand(), rest) << "the gap closed where the tile stood";
  EXPECT_EQ(l.getSelectedMj(), nullptr);
}

TEST_F(PlayLayerTouchTest, ALiftedTileThatLeftTheHandMeanwhileIsNotSent) {
  ownTurn();
  down(at(3));
  move(Vec2(row(3).x, 150));
  // The hand changes under the finger: the dragged tile is no longer in it.
  hand().erase(hand().begin() + 3);
  // Released at y 300 on the own turn, which would normally discard; only the tile's absence from
  // the hand stops it. The 13 tiles below come from the erase above.
  up(Vec2(row(3).x, 300));
  EXPECT_TRUE(discardsSent().empty());
  EXPECT_TRUE(m_putDowns.empty());
  EXPECT_EQ(hand().size(), 13u);
  EXPECT_TRUE(logged("left the hand"));
}

}  // namespace
}  // namespace app::rizirave::test
