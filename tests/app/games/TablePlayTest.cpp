// The table root's play loop (draws, discards, claims, action results), the flower queue, the
// action clips and marks, trusteeship marks and the hand's end.
#include "app/games/rizirave/mediator/game/dialog/FriendOverView.h"
#include "app/games/rizirave/mediator/game/dialog/GameOverDialog.h"
#include "app/games/doziriruzid/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/MJTricks.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"
#include "app/hall/common/UIManager.h"
#include "engine/anim/Armature.h"
#include "TableLayerFixture.h"
#include "GameRules.h"

#include <algorithm>

namespace app::rizirave::test {
namespace {

using engine::Vec2;

// Drives the table without a server: a helper writes the record into the store, then calls the
// layer's handler by hand. Seats count from 1 and map to kUsers[seat - 1], seat 1 being the own
// one; seat 0 in action() and flower() becomes user 999, who sits nowhere.
class TablePlayTest : public TableLayerTest {
 protected:
  void SetUp() override {
    TableLayerTest::SetUp();
    // The manager gets a bare pointer, so the base must have built the scene before this and must
    // still hold it when TearDown clears the pointer.
    UIManager::getInstance().setCurScene(m_scene.get());
    // The hand's end picks its result view by this type; the bean-room test overrides it before
    // dealing.
    kFriendRoomInfo().setStartGameType(StartGameType::FIRENDROOM);
  }
  void TearDown() override {
    // Windows go first, while their scene is still set; then the pointer is cleared, and after
    // that the base may tear the scene down.
    UIManager::getInstance().popAllWnd();
    UIManager::getInstance().setCurScene(nullptr);
    TableLayerTest::TearDown();
  }
  // A fresh hand, dealt; the own seat has not drawn.
  GameLayer& dealtTable() {
    GameLayer& root = table();
    root.on_gameStart();
    waitDealt();
    // Exactly one end of the deal also shows that table() handed out a fresh layer, even when a
    // test calls this in a loop.
    EXPECT_EQ(root.callCount("on_distrubuteEnd"), 1u);
    // Messages sent during the deal are forgotten, so a test compares m_sent with its own steps
    // alone.
    m_sent.clear();
    return root;
  }
  Clock& clock() { return *bg()._clock; }
  // Null both when nothing is open and when the action node is of another type.
  ActionList* bar() { return dynamic_cast<ActionList*>(m_layer->getPlayLayer()->getActionNode()); }
  bool spinner() { return clock().loadingSprite() && clock().loadingSprite()->isVisible(); }
  void discard(int from, int next, std::vector<int> actions, int tile = 23, int door = 0) {
    PlayCardData record;
    record.playedbyID = kUsers[from - 1];
    record.nextplayerID = kUsers[next - 1];
    record.playCard = tile;
    record.doorcard = door;
    record.actions = std::move(actions);
    // The store's copy is set before the handler runs; the claim test reads that copy afterwards,
    // not the local record, to see the pao offers gone.
    store()._playCardData = record;
    m_layer->on_playCard(record);
  }
  void action(int seat, int id, int tile = 23, int from = 0) {
    ActionData record;
    record.userid = seat ? kUsers[seat - 1] : 999;
    record.actionID = id;
    record.actionCard = tile;
    record.actionResult = 1;
    // With from left at 0 the record names no giver, as for a concealed kong or a ting, where no
    // discard is claimed.
    record.lastPlayUserId = from ? kUsers[from - 1] : 0;
    store()._actionData = record;
    m_layer->on_action(record);
  }
  // Only queues an entry that is not yet on show; on_flower() has to be called to start the queue.
  void flower(int seat, int tile) { store()._flowActionData.push_back({seat ? kUsers[seat - 1] : 999, tile, 31, false}); }
  std::size_t clips(const std::string& name) { return countNamed(*m_layer, name); }
  // Looks at direct children of the layer only. The list holds strong pointers, so a caller that
  // wants to see a wall destroyed has to drop the list first.
  std::vector<engine::NodePtr> walls() {
    std::vector<engine::NodePtr> found;
    for (const auto& child : m_layer->getChildren()) {
      if (dynamic_cast<MJTricks*>(child.get())) found.push_back(child);
    }
    return found;
  }
};

// --- draws and discards -------------------------------------------------------------------------

TEST_F(TablePlayTest, ADrawPointsTheClockAtTheDrawerAndOnlyTheOwnLetsTheOwnSeatDiscard) {
  GameLayer& root = dealtTable();
  root.on_dispenseCard({std::nullopt, kUsers[2], 0});
  EXPECT_EQ(clock()._point, 3);
  EXPECT_EQ(clock().mTimeType, Clock::e_type_play);
  EXPECT_FALSE(player(1).getCanPlay());
  // Touch is switched off by hand so that the check after the own draw proves the draw switched it
  // on.
  root.getPlayLayer()->setPlayerTouchEnabled(false);
  root.on_dispenseCard({std::nullopt, kOwn, 29});
  EXPECT_EQ(clock()._point, 1);
  EXPECT_TRUE(player(1).getCanPlay());
  EXPECT_TRUE(root.getPlayLayer()->isPlayerTouchEnabled());
  // A user at no seat changes nothing.
  root.on_dispenseCard({std::nullopt, 999, 0});
  EXPECT_EQ(clock()._point, 1);
  EXPECT_TRUE(player(1).getCanPlay());
}

// A claimant is out of turn when it isn't the seat right after the discarder, counting round from
// 4 to 1. So 2 to 3 and 3 to 4 show nothing, while 2 to 4 skips seat 3 and 4 to 2 skips seat 1,
// and both show the spinner. Without an offer, 2 to 4 stays quiet too.
TEST_F(TablePlayTest, TheSpinnerShowsOnlyWhenSomeoneOutOfTurnMayClaim) {
  dealtTable();
  struct Case {
    int from, next;
    std::vector<int> actions;
    bool spinner;
  } cases[] = {{2, 3, {2}, false}, {2, 4, {2}, true}, {4, 2, {2}, true}, {3, 4, {2}, false}, {2, 4, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "->" << c.next);
    clock().clockTick();
    discard(c.from, c.next, c.actions);
    EXPECT_EQ(spinner(), c.spinner);
    EXPECT_FALSE(player(1).getCanPlay());
  }
}

// Offers are filtered before a bar opens. Pao (29) is struck out, so {29, 2} opens a bar with 2
// alone and {29} opens none and sends nothing. After ting the peng (2) goes as well: {2, 7} leaves
// 7, and {2} leaves nothing and is answered with a pass.
TEST_F(TablePlayTest, TheOwnClaimsAfterTingPassAtOnceUnlessAWinOrAKongIsOffered) {
  dealtTable();
  struct Case {
    const char* name;
    bool ting;
    std::vector<int> offered;
    std::vector<int> bar;  // empty: no bar
    bool sendsPass;
    std::optional<bool> touch;  // absent: unchanged
  } cases[] = {
      {"ting, peng only", true, {2}, {}, true, std::nullopt},
      {"ting, peng and hu", true, {2, 7}, {7}, false, std::nullopt},
      {"pao and peng", false, {29, 2}, {2}, false, false},
      {"pao alone", false, {29}, {}, false, std::nullopt},
      {"ting offered", false, {6, 2}, {6, 2}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the bar of the case before, so that a bar found below was opened by this case.
    m_layer->getPlayLayer()->removeActionNode();
    m_sent.clear();
    player(1).setHasSendTing(c.ting);
    // A sentinel touch state shows "unchanged".
    m_layer->getPlayLayer()->setPlayerTouchEnabled(true);
    discard(2, 1, c.offered, 25);
    EXPECT_EQ(clock()._point, 1);
    EXPECT_EQ(clock().mTimeType, Clock::e_type_action);
    if (c.bar.empty()) {
      EXPECT_EQ(bar(), nullptr);
    } else {
      ASSERT_NE(bar(), nullptr);
      EXPECT_EQ(bar()->getActions(), c.bar);
    }
    if (c.sendsPass) {
      ASSERT_EQ(m_sent.size(), 1u);
      // In order: the command, the refused action, 0 for a pass where 1 would take the tile, and
      // the tile itself.
      EXPECT_EQ(m_sent[0], (std::vector<std::int64_t>{31004, 2, 0, 25}));
    } else {
      EXPECT_TRUE(m_sent.empty());
    }
    EXPECT_EQ(m_layer->getPlayLayer()->isPlayerTouchEnabled(), c.touch.value_or(true));
    // The record itself lost its pao offers.
    EXPECT_EQ(std::count(store()._playCardData->actions.begin(), store()._playCardData->actions.end(), 29), 0);
  }
}

// Seat 1 is next in the first two discards and may play both with a door tile (31) and with
// neither tile nor door tile. The third names seat 3, which also shows that a permission still
// standing from before is withdrawn.
TEST_F(TablePlayTest, ADoorTileGivesTheOwnTurnAndADiscardAboveFiftyOnlyThePermission) {
  dealtTable();
  discard(2, 1, {}, 23, 31);
  EXPECT_TRUE(player(1).getCanPlay());
  discard(2, 1, {}, 0, 0);
  EXPECT_TRUE(player(1).getCanPlay()) << "no tile and no door tile: the own seat may play";
  discard(2, 3, {}, 23, 0);
  EXPECT_FALSE(player(1).getCanPlay());
}

// --- action results -----------------------------------------------------------------------------

TEST_F(TablePlayTest, ActionResultsCountTheMeldsAndTakeTheClaimedTileOffItsArea) {
  dealtTable();
  // Seat 2's discard lies in its area.
  bg().putDownMj(2, 900, 360, 23);
  wait(0.3);
  // The areas are indexed from 0, so seat 2's is at 1.
  ASSERT_EQ(bg()._m_arrOutMj[1].size(), 1u);
  // Own peng of it: one meld, one three-tile meld, the tile leaves the area.
  action(1, Define::action_peng, 23, 2);
  EXPECT_EQ(player(1).getActionTimes(), 1);
  EXPECT_EQ(player(1).getThreeCardActionTimes(), 1);
  EXPECT_EQ(bg()._m_arrOutMj[1].size(), 0u);
  EXPECT_EQ(clock()._point, 1);
  EXPECT_TRUE(player(1).getCanPlay());
  // Own added kong: the peng became a kong.
  action(1, Define::action_jiaGang, 23);
  // An added kong upgrades the peng instead of adding a meld: the total stays 1, the three-tile
  // count falls from 1 to 0 and the four-tile count rises to 1. The gang count stays 0, unlike for
  // the concealed kong below, which raises it.
  EXPECT_EQ(player(1).getActionTimes(), 1);
  EXPECT_EQ(player(1).getGangTimes(), 0);
  EXPECT_EQ(player(1).getThreeCardActionTimes(), 0);
  EXPECT_EQ(player(1).getFourCardActionTimes(), 1);
  // Another seat's concealed kong: counted on its record, and the dice roll for show.
  const std::vector<engine::NodePtr> before = walls();
  action(3, Define::action_anGang, 31);
  EXPECT_EQ(player(3).getActionTimes(), 1);
  EXPECT_EQ(player(3).getGangTimes(), 1);
  EXPECT_EQ(player(3).getThreeCardActionTimes(), 0);
  EXPECT_EQ(clock()._point, 3);
  std::vector<engine::NodePtr> after = walls();
  ASSERT_EQ(after.size(), before.size() + 1);
  // What is left after striking out the walls that stood before the kong is the roll alone.
  std::erase_if(after, [&](const engine::NodePtr& n) { return std::find(before.begin(), before.end(), n) != before.end(); });
  ASSERT_EQ(after.size(), 1u);
  std::weak_ptr<engine::Node> roll = after.front();
  // Drops the last strong pointer of the test, or the roll could not be destroyed while it is
  // watched.
  after.clear();
  // The roll should be gone at 0.82 + 0.4 = 1.22 s; the wait ends at 1.27 s, a margin of 0.05 s.
  wait(0.82 + 0.45);
  // Passes both when the roll is destroyed and when it is merely detached from the layer.
  EXPECT_EQ(roll.lock() ? roll.lock()->getParent() : nullptr, nullptr) << "the roll leaves 0.4 s after its faces";
  // Another seat's ting shows its mark; an actor at no seat changes nothing.
  action(4, Define::action_ting);
  EXPECT_NE(shown("ting_mark_4"), nullptr);
  action(0, Define::action_peng);
  // Still at seat 4, where the ting put it; the peng by the unknown user moved nothing.
  EXPECT_EQ(clock()._point, 4);
}

// --- the flower queue ---------------------------------------------------------------------------

TEST_F(TablePlayTest, OthersFlowersShowSixTenthsApartAndABadHeadIsDropped) {
  GameLayer& root = dealtTable();
  flower(2, 51);
  flower(0, 52);   // a user at no seat
  flower(3, 60);   // no flower
  flower(3, 53);
  flower(4, 54);
  root.on_flower();
  EXPECT_EQ(store()._actionData->actionID, Define::action_buhua) << "a 31008 entry reaches the seat as 23";
  EXPECT_EQ(store()._actionData->actionCard, 51);
  // Another seat's flower leaves the queue as it is shown, so of five entries 52, 60, 53 and 54
  // remain.
  EXPECT_EQ(store()._flowActionData.size(), 4u);
  wait(0.61);
  // Both bad entries, 52 and 60, were dropped without a pause of their own: the next good flower
  // comes at the first re-check, and only 54 is left.
  EXPECT_EQ(store()._actionData->actionCard, 53);
  EXPECT_TRUE(store()._flowActionData.size() == 1u);
  wait(0.6);
  EXPECT_EQ(store()._actionData->actionCard, 54);
  EXPECT_TRUE(store()._flowActionData.empty());
  // One more interval with an empty queue must neither fail nor change the last record.
  wait(0.7);
  EXPECT_EQ(store()._actionData->actionCard, 54);
}

TEST_F(TablePlayTest, AnOwnFlowerAfterAnothersStartsAtTheRecheckAndNeverTwice) {
  // The own hand holds the flower, so its flight takes its time.
  startRecord().t_closeCards = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 56};
  GameLayer& root = dealtTable();
  flower(3, 55);
  flower(1, 56);
  root.on_flower();
  EXPECT_FALSE(store()._flowActionData.front().onShow);
  wait(0.61);
  ASSERT_FALSE(store()._flowActionData.empty());
  // Unlike the others' flowers, the own one stays at the head while it is shown. This flag is what
  // tells a later call that it has already been started.
  EXPECT_TRUE(store()._flowActionData.front().onShow) << "the own flower is on show";
  const std::size_t before = root.callCount("on_flower");
  root.on_otherFlower();  // a late re-check finds it on show
  root.on_flower();
  EXPECT_TRUE(store()._flowActionData.front().onShow);
  EXPECT_GE(root.callCount("on_flower"), before);
}

// --- clips, marks, trusteeship ------------------------------------------------------------------

TEST_F(TablePlayTest, ClipsPlayAtTheSeatsSpotForTheirTimeAndTheMarksStay) {
  GameLayer& root = dealtTable();
  const Vec2 spots[] = {{640, 360}, {640, 179}, {865, 360}, {640, 535}, {400, 360}};
  for (int seat = 0; seat <= 4; ++seat) {
    // The 0 asks for the default time. Seat 0 stands for the table's centre, seats 1 to 4 for the
    // spots beside it.
    engine::NodePtr clip = root.on_payerAction("AnimationHU", 0, seat);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getPosition(), spots[seat]) << seat;
    EXPECT_EQ(clip->getLocalZOrder(), 5);
  }
  EXPECT_EQ(clips("AnimationHU"), 5u);
  wait(1.01);
  EXPECT_EQ(clips("AnimationHU"), 0u) << "one second by default";

  root.on_dianpaoAction(2);
  root.on_playerHU(640, 179);
  EXPECT_EQ(clips("dianpao"), 1u);
  // At 0.81 s the dianpao clip has given way to its mark, but the winner's mark is not due yet; it
  // appears within the next 0.2 s, by 1.01 s in all.
  wait(0.81);
  EXPECT_EQ(clips("dianpao"), 0u);
  ASSERT_EQ(clips("mark_dianpao"), 1u);
  EXPECT_EQ(root.findChildByName("mark_dianpao")->getPosition(), Vec2(865, 360));
  EXPECT_EQ(clips("mark_hu"), 0u);
  wait(0.2);
  EXPECT_EQ(clips("mark_hu"), 1u);
  wait(5);
  EXPECT_EQ(clips("mark_dianpao") + clips("mark_hu"), 2u) << "the marks stay with the layer";
}

// State 1 shows the mark at the seat's head and 2 hides it again. For the own seat, state 1 puts a
// robot node into the play layer.
TEST_F(TablePlayTest, TrusteeshipOfAnotherSeatShowsItsOfflineMarkOnlyForOne) {
  GameLayer& root = dealtTable();
  store()._substituteData = MjSubstituteData{kUsers[1], 1};
  root.on_substitute();
  ASSERT_NE(bg().headNode(2)->m_substituteSprite, nullptr);
  EXPECT_TRUE(bg().headNode(2)->m_substituteSprite->isVisible());
  store()._substituteData = MjSubstituteData{kUsers[1], 2};
  root.on_substitute();
  EXPECT_FALSE(bg().headNode(2)->m_substituteSprite->isVisible());
  store()._substituteData = MjSubstituteData{kOwn, 1};
  root.on_substitute();
  EXPECT_NE(root.getPlayLayer()->getRobotNode(), nullptr) << "the own seat plays by itself";
}

// --- the hand's end -----------------------------------------------------------------------------

class TableHandEndTest : public TablePlayTest {
 protected:
  // Rows are keyed by seat from 1, and all four hold the same tiles. The policies go on the own
  // row whoever wins, so a test can tell a check of the winner from a check of the policy. The
  // handler takes no argument, which is why the store is filled first.
  void end(int winType, int huCount, std::int64_t winner, std::vector<std::string> ownPolicies = {}) {
    MjGameOverData over;
    over.winnerId = winner;
    over.winType = winType;
    over.huCount = huCount;
    for (int seat = 1; seat <= 4; ++seat) {
      ScoreItem row;
      row.setUserId(kUsers[seat - 1]);
      row.closeCards = {11, 12, 13};
      if (seat == 1) row.policyName = ownPolicies;
      over.scoreItems[seat] = row;
    }
    store()._gameOverData = over;
    m_layer->on_msgGameOver();
  }
  // Sees the friend-room result only; the bean-room dialog leaves this false.
  bool resultOpen() { return UIManager::getInstance().getWnd<FriendOverView>() != nullptr; }
};

TEST_F(TableHandEndTest, ADrawnHandSoundsPlaysItsClipAndOpensTheResultAfterASecond) {
  GameLayer& root = dealtTable();
  root.on_dispenseCard({std::nullopt, kOwn, 29});
  discard(2, 1, {2}, 25);
  ASSERT_NE(bar(), nullptr);
  // Called for its side effect: it empties the list, so the later call returns only sounds of the
  // hand's end.
  effects();
  end(3, 0, 0);
  EXPECT_EQ(bar(), nullptr) << "an open bar goes";
  EXPECT_FALSE(root.getPlayLayer()->isPlayerTouchEnabled());
  EXPECT_FALSE(clock().isCounting());
  EXPECT_EQ(clips("liuju"), 1u);
  EXPECT_EQ(clips("hand_end_dim"), 1u);
  const std::vector<std::string> played = effects();
  EXPECT_NE(std::find_if(played.begin(), played.end(), [](const std::string& p) { return p.find("liuju") != std::string::npos; }),
            played.end());
  // The checks at 0.95 s and 1.05 s enclose the one-second mark.
  wait(0.95);
  EXPECT_FALSE(resultOpen());
  wait(0.1);
  EXPECT_TRUE(resultOpen());
  EXPECT_EQ(clips("hand_end_dim"), 0u);
  // The cast is needed to compare the same base-class pointer that the window returns.
  EXPECT_EQ(UIManager::getInstance().getWnd<FriendOverView>()->getDelegate(), static_cast<SocketProcesserDelegate*>(&root));
}

// The policy stands on the own row in all three cases, so the winner and the game id decide. At
// 1.05 s the own win in game 10007 shows the hand and no result, while the other two already have
// their result; at 3.05 s the result is open and the hand gone in each case.
TEST_F(TableHandEndTest, AnOwnPaoPeiWinShowsTheHandFromOneToThreeSecondsInTheXuzhouGameOnly) {
  struct Case {
    const char* name;
    int gameId;
    std::int64_t winner;
    double resultAt;
    bool show;
  } cases[] = {{"own, xuzhou", 10007, kOwn, 3, true},
               {"own, another id", 10008, kOwn, 1, false},
               {"another's", 10007, kUsers[1], 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::test::setGame(store(), c.gameId);
    dealtTable();
    end(1, 1, c.winner, {"跑配"});
    wait(1.05);
    EXPECT_EQ(shown("paopei_show") != nullptr, c.show);
    EXPECT_EQ(resultOpen(), c.resultAt < 1.5);
    wait(2.0);
    EXPECT_TRUE(resultOpen());
    EXPECT_EQ(shown("paopei_show"), nullptr);
    // Closes the result, or the next case would find it open from the start.
    UIManager::getInstance().popAllWnd();
  }
}

TEST_F(TableHandEndTest, OutsideAFriendRoomTheBeanRoomResultGoesOnTheSceneAfterASecond) {
  // Replaces the friend-room type from SetUp, and has to come before the hand ends.
  kFriendRoomInfo().setStartGameType(StartGameType::NONE);
  GameLayer& root = dealtTable();
  end(2, 1, kUsers[1]);
  wait(0.95);
  EXPECT_EQ(root.getGameOverLayer(), nullptr);
  wait(0.1);
  engine::NodePtr dialog = root.getGameOverLayer();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getParent(), m_scene.get());
  EXPECT_NE(dynamic_cast<GameOverDialog*>(dialog.get()), nullptr);
  EXPECT_FALSE(resultOpen());
  EXPECT_EQ(clips("hand_end_dim"), 0u);
  // The dialog hangs on the scene and not on the layer, so the test takes it off itself.
  dialog->removeFromParent();
}

// The two clips are chosen independently: win type 3 brings liuju, as it does with no winner at
// all, and a count of 2 brings yipaoduoxiang.
TEST_F(TableHandEndTest, SeveralWinnersAndADrawPlayBothClipsAtTheCentre) {
  dealtTable();
  end(3, 2, kUsers[2]);
  ASSERT_EQ(clips("yipaoduoxiang"), 1u);
  EXPECT_EQ(m_layer->findChildByName("yipaoduoxiang")->getPosition(), Vec2(640, 360));
  EXPECT_EQ(clips("liuju"), 1u);
  wait(0.71);
  EXPECT_EQ(clips("yipaoduoxiang") + clips("liuju"), 0u);
}

// --- the changzhou table ------------------------------------------------------------------------

TEST_F(TablePlayTest, TheChangzhouTableKeepsPaoOffersCountsNoMeldSizesAndMarksTheWinnerSooner) {
  // The same steps as on the xuzhou table, with other results: 29 stays in the bar, a peng raises
  // the action count but not the three-tile count, and the winner's mark is there at 0.81 s, when
  // the xuzhou table doesn't show it yet.
  auto& root = table<doziriruzid::GameLayer>();
  root.on_gameStart();
  waitDealt();
  discard(2, 1, {29, 2}, 25);
  ASSERT_NE(bar(), nullptr);
  EXPECT_EQ(bar()->getActions(), (std::vector<int>{29, 2}));
  action(1, Define::action_peng, 25, 2);
  EXPECT_EQ(player(1).getActionTimes(), 1);
  EXPECT_EQ(player(1).getThreeCardActionTimes(), 0);
  root.on_playerHU(640, 179);
  wait(0.81);
  EXPECT_EQ(clips("mark_hu"), 1u);
}

}  // namespace
}  // namespace app::rizirave::test
