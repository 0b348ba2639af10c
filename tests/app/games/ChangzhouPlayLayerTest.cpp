// The changzhou play layer, paced by the one-at-a-time message queue: the own-discard mark and
// the busy flag set by touch discards, echoes that show nothing and move no queue, the touch
// that pao bets do not stop, and the resume's pass after ting.
#include "PlayLayerFixture.h"

#include "app/games/doziriruzid/mediator/RecordPacer.h"
#include "app/games/doziriruzid/mediator/game/PlayLayer.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/doziriruzid/mediator/game/model/PlayerMy.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/SeatRules.h"
#include "GameRules.h"

namespace app::rizirave::test {
namespace {

// Runs the shared play layer fixture on the changzhou layer, store and seat rules. The base class
// does the set-up and tear-down; the overrides here swap in what differs.
class ChangzhouPlayLayerTest : public PlayLayerTestOf<doziriruzid::PlayLayer> {
 protected:
  void SetUp() override {
    // The configured game id is shared outside this fixture, so the old one is kept and put back
    // in TearDown. The switch comes before the base set-up, so that everything built there already
    // sees changzhou.
    m_gameId = G().CONFIG_GAEMID;
    G().CONFIG_GAEMID = Define::gameId_changzhou;
    PlayLayerTestOf::SetUp();
  }
  void TearDown() override {
    PlayLayerTestOf::TearDown();
    // Runs after the base tear-down and before the id is restored, so the pacer is emptied while
    // the changzhou id still holds.
    m_pacer.dropClears();
    G().CONFIG_GAEMID = m_gameId;
  }
  void installStore() override {
    // The queue gets its game before it is installed, so no reader of the installed store meets it
    // without one.
    auto queue = std::make_shared<doziriruzid::MjProxy>();
    ::test::setGame(*queue, Define::gameId_changzhou);
    MjProxy::install(queue);
    SeatRules::setCurrent(&doziriruzid::seatRules());  // as the changzhou loader does
  }
  // The layer is made with a pacer, as the changzhou root makes it.
  std::shared_ptr<TestLayer> newLayer(bool isResume) override { return TestLayer::create(isResume, &m_journal, m_pacer); }
  // The cast is to a reference, so a store of another type throws std::bad_cast at once and no
  // test goes on with the wrong queue.
  static doziriruzid::MjProxy& queue() { return dynamic_cast<doziriruzid::MjProxy&>(store()); }
  // The record on show and one waiting behind it (the queue hands back by dropping the head).
  static void queueTwo() {
    // Both records are the same draw because only their number matters: one release would leave 1.
    // The action "before" is a marker that a release with a tag would overwrite.
    queue()._msgCache.assign(2, MjCachedMessage{"31011", MjDispenseData{}});
    queue().setCurrentAction("before");
  }
  static std::size_t queued() { return queue()._msgCache.size(); }
  // Null both when the layer has no action node and when the node is not an action list.
  ActionList* bar() const { return dynamic_cast<ActionList*>(m_layer->getActionNode()); }
  // The layer's echo of a discard record.
  void echo(std::int64_t by, int tile, int repeat = 0) {
    PlayCardData record;
    record.playedbyID = by;
    record.playCard = tile;
    record.repeatt = repeat;
    m_layer->playMj(record);
  }
  // Two taps on hand tile i: a discard on the own turn.
  void discardByTaps(std::size_t i) {
    // The point is read once, before the first tap, so the second tap lands on the same spot even
    // if the selection has moved the tile.
    const engine::Vec2 p = at(i);
    tap(p);
    tap(p);
  }

  int m_gameId = 0;
  // The pacer of a mediator that is not installed and has no table root: it shows nothing.
  std::shared_ptr<MjMediator> m_shows = std::make_shared<MjMediator>();
  // Built from *m_shows, so it must stay declared after it: members are made in this order and
  // destroyed in reverse, which keeps the mediator alive as long as the pacer.
  doziriruzid::RecordPacer m_pacer{*m_shows};
};

TEST_F(ChangzhouPlayLayerTest, TheOwnSeatIsTheChangzhouOne) {
  ownTurn();
  EXPECT_NE(dynamic_cast<doziriruzid::PlayerMy*>(m_layer->getOwnSeat()), nullptr);
}

TEST_F(ChangzhouPlayLayerTest, TheTreesRuleRecordSendsThePassAfterTing) {
  EXPECT_EQ(doziriruzid::seatRules().tingGangPass, TingGangPass::send);
  EXPECT_EQ(SeatRules::rizirave().tingGangPass, TingGangPass::discard);
  EXPECT_EQ(SeatRules::current().tingGangPass, TingGangPass::send) << "installed for the changzhou game";
}

// Follows one discard from touch to echo. The second tap sends it, takes the tile out (14 to 13)
// and sets both the mark and the busy flag; the echo then finds the mark, clears it and leaves the
// hand alone.
TEST_F(ChangzhouPlayLayerTest, ATouchDiscardMarksItsEchoAndTheBusyQueueEndsTheOwnTurn) {
  ownTurn();
  m_root->clock->setThePoint(1, Clock::e_type_play);
  own().setCanPlay(true);

  tap(at(0));
  EXPECT_FALSE(queue().getIsPlayMahjong()) << "a first tap discards nothing and marks nothing";
  EXPECT_TRUE(discardsSent().empty());
  tap(at(0));
  ASSERT_EQ(discardsSent(), std::vector<int>{11});
  EXPECT_TRUE(queue().getIsPlayMahjong());
  EXPECT_TRUE(queue().getIsOnAction()) << "the discard sets the queue busy";
  EXPECT_EQ(m_putDowns.size(), 1u);
  EXPECT_EQ(hand().size(), 13u);

  // While busy the own turn is over, even with the seat allowed to play.
  own().setCanPlay(true);
  discardByTaps(0);
  EXPECT_EQ(discardsSent().size(), 1u) << "no discard while the queue is busy";

  // Filled only now, so that the echo has two records it could wrongly release.
  queueTwo();
  echo(kOwn, 11);
  EXPECT_EQ(hand().size(), 13u) << "the echo takes no second tile";
  EXPECT_FALSE(queue().getIsPlayMahjong()) << "the echo clears the mark";
  EXPECT_FALSE(m_root->clock->isCounting());
  // Longer than the 1.0 s after which the table root releases a discard in
  // ChangzhouTableQueueTest, so a layer releasing at that pace would be caught.
  wait(1.5);
  EXPECT_EQ(queued(), 2u) << "the table root alone moves the queue on after a discard";
}

TEST_F(ChangzhouPlayLayerTest, ATileHiddenWhileItsCopyFliesIntoTheRowIsNotTouched) {
  ownTurn({11, 12, 13, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25});
  view().ui_getTheNewMj(14);
  // Held by its own pointer, so the checks below follow this very tile whatever m_newMj refers to
  // after the reflash.
  const MjPtr drawn = view().m_newMj;
  view().ui_MJ_reflash(hand().size());
  ASSERT_FALSE(drawn->isVisible());
  down(drawn->getPosition());
  up(drawn->getPosition());
  EXPECT_EQ(m_layer->getSelectedMj(), nullptr);
  wait(0.6);
  ASSERT_TRUE(drawn->isVisible());
  down(drawn->getPosition());
  up(drawn->getPosition());
  EXPECT_EQ(m_layer->getSelectedMj(), drawn.get()) << "once landed it is touched again";
}

TEST_F(ChangzhouPlayLayerTest, AServerDiscardTakesItsTileOutAlsoAfterAFirstTap) {
  ownTurn();
  m_root->clock->setThePoint(1, Clock::e_type_play);
  own().setCanPlay(true);
  // Index 2 is the 13 that the echo names. One tap sets no mark, so the echo has to take the tile
  // out itself.
  tap(at(2));  // a selection only
  echo(kOwn, 13);
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25}));
  EXPECT_TRUE(discardsSent().empty());
}

TEST_F(ChangzhouPlayLayerTest, TheEchoOfAnAutomaticOrAResumeDiscardTakesNoSecondTile) {
  struct Case {
    const char* name;
    bool automatic;
  };
  for (const Case c : {Case{"the automatic discard after ting", true}, Case{"the resume's discard", false}}) {
    SCOPED_TRACE(c.name);
    // Two 11s, so a second removal would show: the discard leaves one 11 and 13 tiles, and an echo
    // that took another would leave none and 12.
    ownTurn({11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24});
    own().setHasSendTing(true);
    // The two discards enter at different places, the seat and the view, and either way the mark
    // must be set before the echo comes.
    if (c.automatic) {
      m_layer->getOwnSeat()->autoPlayMj(11);
    } else {
      view().ui_playSomeMj(11);
    }
    ASSERT_EQ(discardsSent(), std::vector<int>{11});
    EXPECT_TRUE(queue().getIsPlayMahjong());
    echo(kOwn, 11);
    EXPECT_EQ(std::count_if(hand().begin(), hand().end(), [](const MjPtr& t) { return t->getValue() == 11; }), 1);
    EXPECT_EQ(hand().size(), 13u);
    EXPECT_FALSE(queue().getIsPlayMahjong());
    // Emptied so that the next case finds its own discard alone; the ASSERT above wants exactly
    // one.
    m_sent.clear();
  }
}

TEST_F(ChangzhouPlayLayerTest, AResumeWhileTheQueueIsBusyTakesTheNextOwnDiscard) {
  queue().setIsOnAction(true);
  queue().setIsPlayMahjong(true);
  // This has to lift the busy flag set above. Were it still set, the two taps below would send
  // nothing, as in the busy part of the first touch test.
  queue().dropPending();  // the resume's snapshot empties the queue
  ownTurn();
  m_root->clock->setThePoint(1, Clock::e_type_play);
  own().setCanPlay(true);
  discardByTaps(0);
  EXPECT_EQ(discardsSent(), std::vector<int>{11});
}

TEST_F(ChangzhouPlayLayerTest, AnEchoOfNoTileOrARepeatShowsNothingAndNoEchoMovesTheQueue) {
  struct Case {
    const char* name;
    std::int64_t by;
    int tile;
    int repeat;
    std::vector<std::string> opposite;  // what the opposite seat was asked
  };
  const Case cases[] = {
      {"another seat's discard", kOpposite, 23, 0, {"playMj 23"}},
      {"no tile: the turn passes on", kOpposite, 0, 0, {}},
      {"a repeat shows nothing", kOpposite, 23, 1, {}},
      {"an own repeat shows nothing either", kOwn, 23, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ownTurn();
    queueTwo();
    // The default hand holds a 23, so in the own repeat case an echo that was not ignored could
    // take it out and the size would drop.
    const std::size_t before = hand().size();
    echo(c.by, c.tile, c.repeat);
    EXPECT_EQ(other(3).calls, c.opposite);
    EXPECT_EQ(hand().size(), before);
    wait(1.5);
    EXPECT_EQ(queued(), 2u) << "the table root's to move on, not the layer's";
    EXPECT_EQ(queue().getCurrentAction(), "before");
    EXPECT_EQ(m_root->count("requestResumeGame"), 0u) << "no hand-size check here";
  }
}

TEST_F(ChangzhouPlayLayerTest, PaoBetsDoNotStopATouchButTrusteeshipAndFlowersDo) {
  struct Case {
    const char* name;
    bool pao, substitute, flower;
    bool lifts;
  };
  const Case cases[] = {
      {"pao bets pending", true, false, false, true},
      {"trusteeship", false, true, false, false},
      {"a flower replacement", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ownTurn();
    store().setNeedXiaPao(c.pao);
    // Together with the need flag this makes bets pending: they are asked for and not all seats
    // have placed them.
    store().setAllPlayerHasXiaPao(false);
    store().setSubstitute(c.substitute);
    store().setBuHua(c.flower);
    down(at(4));
    up(at(4));
    EXPECT_EQ(m_layer->getSelectedMj() != nullptr, c.lifts);
    store().setNeedXiaPao(false);
    store().setSubstitute(false);
    store().setBuHua(false);
    // Lets the touch gap pass before the next press, so that a refusal there comes from the case's
    // flag and not from the touch before it.
    wait(PlayLayer::kTouchGap);
  }
}

TEST_F(ChangzhouPlayLayerTest, TheResumeAfterTingPassesAtOnceAndWithoutTingOffersPaoToo) {
  struct Case {
    const char* name;
    std::vector<int> actions;
    bool tingSent;
    std::optional<int> playCard;
    // Each row is one request: the command, the first offer, 0 for the pass, then the tile if the
    // start record names one. Offers {5, 4} with tile 26 give {31004, 5, 0, 26}; without a tile
    // the row ends at the 0.
    std::vector<std::vector<int>> sent;
    std::vector<int> bar;
  };
  const Case cases[] = {
      {"ting sent, no hu: the first offer passed", {5, 4}, true, 26, {{31004, 5, 0, 26}}, {}},
      {"ting sent, no tile named", {2}, true, std::nullopt, {{31004, 2, 0}}, {}},
      {"ting sent and a hu: the hu alone", {5, 8}, true, std::nullopt, {}, {8}},
      {"no ting: pao stays on the bar", {29, 2}, false, std::nullopt, {}, {29, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh player for each case, so nothing set on the last one carries over.
    store()._players[1] = std::make_shared<Player>();
    own().setUserId(kOwn);
    own().setTingStatus(c.tingSent ? 1 : 0);
    startRecord().actions = c.actions;
    startRecord().playCard = c.playCard;
    startRecord().t_closeCards = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26};
    // Cleared before the layer is made, so that only what the resume sends is compared. The start
    // record must be complete by now, since the layer takes its offers from it.
    m_sent.clear();
    doziriruzid::PlayLayer& l = layer(true);
    l.initPlayers();
    EXPECT_EQ(m_sent, c.sent);
    if (c.bar.empty()) {
      EXPECT_EQ(bar(), nullptr);
    } else {
      // An ASSERT, because the next line dereferences the bar. The order counts too: {29, 2} must
      // come back as offered.
      ASSERT_NE(bar(), nullptr);
      EXPECT_EQ(bar()->getActions(), c.bar);
    }
  }
}

}  // namespace
}  // namespace app::rizirave::test
