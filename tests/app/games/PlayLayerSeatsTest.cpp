// The play layer driving the four seats: the seat table, the staggered deal from the wall's dice
// side, the deal's end, the resume, the discard echo, the reveal and the replay listener.
#include "PlayLayerFixture.h"
#include "ReplayStart.h"

#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/Robot.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/hall/data/PlaybackInfo.h"
#include "engine/util/Json.h"
#include "GameRules.h"

namespace app::rizirave::test {
namespace {

// The tests here drive the layer through the store: they write a start record or a discard record,
// call the layer, and read what reached the recording seats, the root, the bus and the sound list.
class PlayLayerSeatsTest : public PlayLayerTest {
 protected:
  void TearDown() override {
    // An empty m_cacheDir means there is no directory to put back; startReplay() is the one place
    // that hands the string on to be filled.
    if (!m_cacheDir.empty()) G().CACHEDIR = m_cacheDir;
    PlaybackInfo::releaseInstance();
    PlayLayerTest::TearDown();
  }

  // Reads the same tick count that the recording seats stamp their calls with, so the two can be
  // subtracted.
  static double now() { return engine::ticksToSeconds(engine::Director::getInstance().getTotalTicks()); }
  // Null both when the layer has no action node and when that node is not an ActionList.
  ActionList* bar() const { return dynamic_cast<ActionList*>(m_layer->getActionNode()); }
  std::size_t resyncs() const { return m_root->count("requestResumeGame"); }
  // The own view's revealed tiles, by value, left to right ("last" marks the winning tile).
  std::vector<std::string> revealed() {
    std::vector<std::pair<float, std::string>> tiles;
    for (const auto& child : view().getChildren()) {
      // Matching at index 0 is a starts-with test, so other children of the view are passed over.
      // Cutting seven characters off the name leaves the bare value, such as "11".
      if (child->getName().rfind(PlayerMyUI::kRevealPrefix, 0) == 0) {
        tiles.emplace_back(child->getPositionX(), child->getName().substr(7));
      }
    }
    // Pairs sort by x first, which turns child order into reading order from left to right.
    std::sort(tiles.begin(), tiles.end());
    std::vector<std::string> out;
    for (const auto& t : tiles) out.push_back(t.second);
    return out;
  }
  bool heard(const std::string& part) {
    // Reading effects() also empties the list. A bare effects() call before a step therefore drops
    // earlier sounds, and a second heard() without a new sound finds nothing.
    const std::vector<std::string> played = effects();
    return std::any_of(played.begin(), played.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
  }
  // A replay of a one-message record; its clock is the test's own, which never runs.
  void startReplay() { startOneMessageReplay(m_replayClock, m_scratch.path(), kOwn, m_cacheDir); }
  // The own discard echo of `tile`.
  static void echo(std::int64_t by, int tile, int repeat = 0) {
    // This just fills the store's record; nothing happens until playMj() reads it. The discarder
    // is given by user id, so the other seats' discards, and those of someone not seated, go
    // through here as well.
    PlayCardData record;
    record.playedbyID = by;
    record.playCard = tile;
    record.repeatt = repeat;
    store()._playCardData = record;
  }

  engine::Scheduler m_replayClock;
  std::string m_cacheDir;
};

TEST_F(PlayLayerSeatsTest, TheSeatTableHoldsTheFourSeatsByIndexAndNothingElse) {
  PlayLayer& l = layer();
  EXPECT_EQ(l.getSeat(1), nullptr) << "no seats before the start animation ends";
  l.initPlayers();
  ASSERT_NE(l.getOwnSeat(), nullptr);
  EXPECT_EQ(l.getSeat(1), l.getOwnSeat());
  for (int seat = 2; seat <= 4; ++seat) {
    ASSERT_NE(l.getOtherSeat(seat), nullptr);
    EXPECT_EQ(l.getSeat(seat), l.getOtherSeat(seat));
  }
  // 0 and 5 lie just outside the seat range of 1 to 4. Seat 1 is a valid seat but not an opponent,
  // hence the separate check below.
  for (int bad : {0, -1, 5}) {
    EXPECT_EQ(l.getSeat(bad), nullptr) << bad;
    EXPECT_EQ(l.getOtherSeat(bad), nullptr) << bad;
  }
  EXPECT_EQ(l.getOtherSeat(1), nullptr);
  // Added at the layer's origin at z 0 in the order own, right, opposite, left.
  std::vector<engine::Node*> seats;
  for (const auto& child : l.getChildren()) seats.push_back(child.get());
  // With equal z orders the order of adding decides the order of the children, so seat n is child
  // n - 1.
  ASSERT_EQ(seats.size(), 4u);
  for (int seat = 1; seat <= 4; ++seat) {
    engine::Node& node = l.getSeat(seat)->seatNode();
    EXPECT_EQ(seats[static_cast<std::size_t>(seat - 1)], &node) << seat;
    EXPECT_EQ(node.getLocalZOrder(), 0);
    EXPECT_EQ(node.getPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(l.getSeat(seat)->_isDispenseCard);
  }
  l.initPlayers();
  EXPECT_EQ(l.getChildrenCount(), 4u) << "made once per layer";
}

TEST_F(PlayLayerSeatsTest, TheWallSideFollowsTheDiceSumAndTheBanker) {
  struct Case {
    int sum;
    int banker;
    int side;
  };
  // Sums four apart share a row of sides: 2, 6 and 10 go together, as do 3, 7 and 11, then 4, 8
  // and 12, then 5 and 9. For 5 and 9, bankers 1 to 4 give sides 1, 4, 3 and 2. The sums 0, 1 and
  // 13, which two dice cannot show, give side 1.
  const Case cases[] = {{5, 1, 1}, {9, 2, 4}, {5, 3, 3}, {9, 4, 2},   {2, 1, 2},  {6, 2, 3},  {10, 3, 4}, {6, 4, 1},
                        {3, 1, 3}, {7, 2, 4}, {11, 3, 1}, {7, 4, 2},  {4, 1, 2},  {8, 2, 1},  {12, 3, 4}, {4, 4, 3},
                        {0, 2, 1}, {13, 3, 1}, {1, 4, 1}};
  const std::int64_t users[] = {kOwn, kRight, kOpposite, kLeft};
  for (const Case& c : cases) {
    // The record names the banker by user id, and the layer has to find the seat from it.
    startRecord().bankPlay = users[c.banker - 1];
    EXPECT_EQ(layer().quickTriacks(c.sum), c.side) << "sum " << c.sum << ", banker " << c.banker;
  }
}

TEST_F(PlayLayerSeatsTest, TheDealSetsTheWallThenDealsTheSeatsAFewTenthsApart) {
  startRecord().bankPlay = kRight;  // banker seat 2, dice 3 and 4: side 4
  PlayLayer& l = layer();
  const double t0 = now();
  l.initPlayers();
  // 3 + 4 = 7 with the banker at seat 2 gives side 4, and the sum itself becomes the position in
  // the wall.
  EXPECT_EQ(m_root->wall->_direction, 4);
  EXPECT_EQ(m_root->wall->_position, 7);
  wait(0.14);
  EXPECT_TRUE(view().m_arrNoOrderMj.empty()) << "the own deal has not started";
  wait(0.02);
  EXPECT_FALSE(view().m_arrNoOrderMj.empty()) << "the own deal at 0.15 s";
  // The waits now total 0.66 s, past the last deal. Seat n is dealt at 0.15 * n, so the opponents
  // start at 0.30, 0.45 and 0.60 s.
  wait(0.5);
  for (int seat = 2; seat <= 4; ++seat) {
    ASSERT_EQ(other(seat).calls, std::vector<std::string>{"distrMj"}) << seat;
    EXPECT_NEAR(other(seat).times[0] - t0, 0.15 * seat, 0.02) << seat;
  }
  // The layer hosts the stagger: a layer removed meanwhile deals nothing more.
  PlayLayer& next = layer();
  next.initPlayers();
  // The fixture's m_layer still owns the removed layer, so the reference stays valid. Its pending
  // deals must not run, and the check accepts seats that are gone as well as seats that were never
  // called.
  next.removeFromParent();
  wait(1);
  EXPECT_TRUE(next.getOtherSeat(2) == nullptr || dynamic_cast<RecordingOtherSeat*>(next.getOtherSeat(2))->calls.empty());
}

TEST_F(PlayLayerSeatsTest, FewerThanTwoDiceCountAsTheSumNought) {
  // The position is what tells here: a sum of 5 with the own banker would also give side 1, but
  // the position would be 5 instead of 0.
  startRecord().dice = {5};
  layer().initPlayers();
  EXPECT_EQ(m_root->wall->_direction, 1);
  EXPECT_EQ(m_root->wall->_position, 0);
}

TEST_F(PlayLayerSeatsTest, TheOwnDealsEndTurnsTouchOnPointsTheClockAtTheBankerAndReplaysTheCacheOnce) {
  struct Case {
    const char* name;
    std::int64_t banker;
    std::vector<int> actions;
    int point;
    Clock::_EType type;
  };
  const Case cases[] = {
      {"own banker, actions offered", kOwn, {6}, 1, Clock::e_type_action},
      {"banker opposite, nothing offered", kOpposite, {}, 3, Clock::e_type_play},
      {"a banker not seated: the clock stays", 99999, {}, 2, Clock::e_type_play},
  };
  // The replayed discards go to the mediator; this one counts them.
  struct CountingMediator : MjMediator {
    int* replayed = nullptr;
    void on_playCard(const PlayCardData&) override { ++*replayed; }
  };
  int replayed = 0;
  // The factory has to be in place before getInstance() makes the mediator; otherwise the cast on
  // the next line would be to the wrong type.
  MjMediator::setFactory([] { return std::make_shared<CountingMediator>(); });
  static_cast<CountingMediator&>(MjMediator::getInstance()).replayed = &replayed;
  // A failed ASSERT leaves the test early, so the cleanup sits in a destructor. Being declared
  // after the counter, it also drops the mediator before the counter it points to goes out of
  // scope.
  struct Release {
    ~Release() {
      MjMediator::releaseInstance();
      MjMediator::setFactory({});
    }
  } release;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replayed = 0;
    startRecord().bankPlay = c.banker;
    startRecord().actions = c.actions;
    store()._msgCache = {{"31003" + std::to_string(kRight), PlayCardData{}}};
    // The clock is set to seat 2 first, so the unseated banker can be seen to leave it there,
    // while the other cases move it to 1 or 3.
    m_root->clock->setThePoint(2, Clock::e_type_play);
    PlayLayer& l = layer();
    l.initPlayers();
    // Long enough for the own deal to run to its end. The fixture's listener passes that event on
    // to the layer, which is how the count reaches 1.
    wait(PlayLayer::kDealStep + 5.3);
    ASSERT_EQ(l.distrubuteEndCount(), 1);
    EXPECT_TRUE(l.isPlayerTouchEnabled());
    EXPECT_EQ(m_root->clock->_point, c.point);
    EXPECT_EQ(m_root->clock->mTimeType, c.type);
    EXPECT_EQ(replayed, 1);
    // A second end for the same layer must not replay the cached discard again.
    l.onMjDistrubuteEnd();
    EXPECT_EQ(replayed, 1) << "once per layer";
  }
}

// --- the resume ------------------------------------------------------------------------------------

TEST_F(PlayLayerSeatsTest, AResumeRebuildsTheOwnSeatAndStartsPlayBeforeTheOtherSeats) {
  // The resume must lock the hand from this status alone, before the own player has made any move.
  own().setTingStatus(1);
  startRecord().firstplay = kRight;
  // This listener writes into the journal the opponents also write to, so one list shows that the
  // start of play comes before their rebuilds. Keeping it in m_listeners lets TearDown remove it
  // before the fixture it captures is gone.
  m_listeners.push_back(kVAViroru().addCustomEventListener(MJ_EVENT::GAME_distrubuteEnd,
                                                           [this](const MjCustomEvent&) { m_journal.push_back("start of play"); }));
  PlayLayer& l = layer(true);
  l.initPlayers();
  EXPECT_EQ(m_journal, (std::vector<std::string>{"start of play", "2 recoveryMj", "3 recoveryMj", "4 recoveryMj"}));
  EXPECT_TRUE(own().getHasSendTing()) << "ting status 1 locks the ting";
  EXPECT_EQ(states(), std::vector<int>(hand().size(), Mj::e_state_touch_invalid)) << "and greys the hand";
  EXPECT_EQ(m_root->clock->_point, 2) << "the clock at the first player";
  EXPECT_EQ(m_root->clock->mTimeType, Clock::e_type_play);
  EXPECT_TRUE(l.isPlayerTouchEnabled());
  // The first player is seat 2, so the own seat may not play and nothing is discarded, even though
  // the ting is on.
  EXPECT_FALSE(own().getCanPlay());
  EXPECT_TRUE(discardsSent().empty());
}

TEST_F(PlayLayerSeatsTest, AResumeOffersWhatIsPendingOrMakesTheTingDiscard) {
  struct Case {
    const char* name;
    std::vector<int> actions;
    bool tingSent;
    int dispense;
    std::vector<int> bar;  // empty: no bar
    bool touch;
    int somePlayed;  // 0: none
  };
  // Which entries reach the bar: 29 is dropped, so {29, 2} shows {2} and {29} shows no bar. With
  // the ting sent, an 8 pushes out the rest, so {5, 8} shows {8}; without an 8, {5, 4} stays whole
  // but touch goes off. The forced discard needs the ting sent, nothing offered and a drawn tile.
  const Case cases[] = {
      {"nothing offered, ting sent, drawn 23: discarded at once", {}, true, 23, {}, true, 23},
      {"nothing offered, no ting", {}, false, 23, {}, true, 0},
      {"ting and concealed gang", {6, 5}, false, 0, {6, 5}, true, 0},
      {"pao entries go; a peng alone turns touch off", {29, 2}, false, 0, {2}, false, 0},
      {"only pao: nothing offered", {29}, false, 0, {}, true, 0},
      {"ting sent and a hu: the hu alone", {5, 8}, true, 0, {8}, true, 0},
      {"ting sent, no hu: touch off and everything", {5, 4}, true, 0, {5, 4}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player for every case, because the ting lock and the hand of the last one would carry
    // over.
    store()._players[1] = std::make_shared<Player>();
    own().setUserId(kOwn);
    own().setTingStatus(c.tingSent ? 1 : 0);
    startRecord().actions = c.actions;
    startRecord().dispenseCard = c.dispense;
    // These tiles hold a single 23, so after the forced discard a count of 0 shows that it left
    // the hand.
    startRecord().t_closeCards = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26};
    PlayLayer& l = layer(true);
    l.initPlayers();
    EXPECT_TRUE(own().getCanPlay());
    EXPECT_EQ(l.isPlayerTouchEnabled(), c.touch);
    if (c.bar.empty()) {
      EXPECT_EQ(bar(), nullptr);
    } else {
      ASSERT_NE(bar(), nullptr);
      EXPECT_EQ(bar()->getActions(), c.bar);
      EXPECT_EQ(bar()->getLocalZOrder(), Define::e_zorder_player_layer_action);
    }
    const std::vector<int> played = discardsSent();
    // The sent messages pile up over the whole test, so they are emptied once this case's discards
    // are read.
    m_sent.clear();
    if (c.somePlayed == 0) {
      EXPECT_TRUE(played.empty());
    } else {
      EXPECT_EQ(played, std::vector<int>{c.somePlayed});
      const std::vector<int> left = values();
      EXPECT_EQ(std::count(left.begin(), left.end(), c.somePlayed), 0) << "the tile left the hand";
      EXPECT_EQ(states(), std::vector<int>(hand().size(), Mj::e_state_touch_invalid)) << "the hand stays grey";
    }
    // The clock follows the actions as recorded, before the pao entries are taken out: {29} shows
    // no bar but still sets the action clock.
    const bool actionClock = !c.actions.empty();
    EXPECT_EQ(m_root->clock->mTimeType, actionClock ? Clock::e_type_action : Clock::e_type_play);
  }
}

TEST_F(PlayLayerSeatsTest, AResumeWhileThePaoStageIsOpenDealsAnew) {
  // A needed and unfinished pao stage sends even a resume down the path of a normal deal, so no
  // deal end is raised at once and the seats wait their turn.
  store().setNeedXiaPao(true);
  store().setXiaPaoFinished(false);
  PlayLayer& l = layer(true);
  l.initPlayers();
  EXPECT_EQ(m_dealEnds, 0);
  EXPECT_TRUE(other(2).calls.empty());
  // Just past 0.30 s, when seat 2 is dealt; seats 3 and 4 come later.
  wait(0.31);
  EXPECT_EQ(other(2).calls, std::vector<std::string>{"distrMj"});
  EXPECT_FALSE(view().hasRaisedDistrubuteEnd()) << "no rebuild";
  EXPECT_FALSE(l.isPlayerTouchEnabled());
}

// --- the discard echo ----------------------------------------------------------------------------

TEST_F(PlayLayerSeatsTest, TheOwnEchoChecksTheHandSize) {
  struct Case {
    const char* name;
    std::size_t tiles;
    bool replay;
    std::size_t resyncs;
  };
  // One chi and one concealed gang: 3 + 4 + 7 = 13 + 1.
  const Case cases[] = {{"7 tiles", 7, false, 0}, {"8 tiles", 8, false, 1}, {"8 tiles in a replay", 8, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing ends the replay before TearDown, so this case has to stay the last one.
    if (c.replay) startReplay();
    std::vector<int> tiles = {11, 12, 13, 14, 15, 16, 17, 18};
    tiles.resize(c.tiles);
    PlayLayer& l = ownTurn(tiles);
    own().setThreeCardActionTimes(1);
    own().setFourCardActionTimes(1);
    // The check looks at the difference, since all cases share one root and its call list keeps
    // growing.
    const std::size_t before = resyncs();
    echo(kOwn, 33);
    l.playMj();
    // With 7 tiles the total is 14, one over 13 for the gang, and nothing is asked. With 8 it is
    // 15 and one resume is requested, unless a replay is running.
    EXPECT_EQ(resyncs() - before, c.resyncs);
  }
}

TEST_F(PlayLayerSeatsTest, TheOwnEchoShowsTheDiscardOnlyInTrusteeshipAndStopsTheClockAlways) {
  Sound::loadEffectTable("p_", ::test::tableRulesOf(Define::gameId_vuvidi));
  wait(1.0);
  PlayLayer& l = ownTurn({11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24});
  // Sex 1 selects the sounds under "/woman/", which makes the own voice recognisable.
  own().setSex(1);
  l.addChild(ActionList::create(store(), {2}, ActionListParam{}), Define::e_zorder_player_layer_action,
             Define::e_tag_player_layer_action);
  m_root->clock->setThePoint(1, Clock::e_type_play);
  effects();
  echo(kOwn, 24, 1);  // the repeat flag does not matter for the own echo
  l.playMj();
  EXPECT_EQ(bar(), nullptr) << "the bar goes";
  EXPECT_FALSE(m_root->clock->isCounting()) << "the clock stops";
  EXPECT_EQ(hand().size(), 13u) << "the touch discard showed it already";
  EXPECT_FALSE(heard("/woman/"));
  EXPECT_EQ(resyncs(), 0u);

  // Under trusteeship no touch discard has removed the tile, so the echo itself must take it out
  // and speak it. The record from the first echo is still in the store and is used again.
  l.getOwnSeat()->setAutoPlay(true);
  // Started again because the first echo stopped it; otherwise the last check would hold without
  // the second echo doing anything.
  m_root->clock->setThePoint(1, Clock::e_type_play);
  l.playMj();
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23})) << "the echo took the 24";
  EXPECT_TRUE(heard("/woman/")) << "the own voice";
  EXPECT_FALSE(m_root->clock->isCounting());
}

TEST_F(PlayLayerSeatsTest, AnotherSeatsDiscardSpeaksInThatPlayersSexThenGoesToTheSeat) {
  Sound::loadEffectTable("p_", ::test::tableRulesOf(Define::gameId_vuvidi));
  wait(1.0);
  PlayLayer& l = ownTurn();
  // The voice has to come from the discarder's player at seat 3, not from the own one.
  store().getPlayer(3)->setSex(1);
  effects();
  echo(kOpposite, 35);
  l.playMj();
  EXPECT_EQ(other(3).calls, std::vector<std::string>{"playMj 35"});
  EXPECT_TRUE(heard("/woman/bing/")) << "the dots in a woman's voice";
  EXPECT_TRUE(other(2).calls.empty());
  EXPECT_TRUE(other(4).calls.empty());
}

TEST_F(PlayLayerSeatsTest, AnEchoOfNothingARepeatOrAnUnseatedDiscarderReachesNoSeat) {
  struct Case {
    const char* name;
    std::int64_t by;
    int tile;
    int repeat;
  };
  const Case cases[] = {
      {"tile 0", kRight, 0, 0},
      {"own tile 0", kOwn, 0, 0},
      {"a repeat", kRight, 21, 1},
      {"an unseated discarder", 99999, 21, 0},
      {"a value that is no tile", kLeft, 48, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayLayer& l = ownTurn();
    // An own echo that is carried through stops the clock, so a clock still counting shows that
    // the own tile 0 was turned away before that step.
    m_root->clock->setThePoint(1, Clock::e_type_play);
    echo(c.by, c.tile, c.repeat);
    l.playMj();
    for (int seat = 2; seat <= 4; ++seat) EXPECT_TRUE(other(seat).calls.empty()) << seat;
    EXPECT_TRUE(m_root->clock->isCounting());
    EXPECT_EQ(resyncs(), 0u);
  }
  // An own echo of a value that is no tile shows nothing but still checks the hand.
  PlayLayer& l = ownTurn({11, 12});
  // Unlike 0, the value 48 gets as far as the size check: two tiles without melds are far from 13,
  // so one resume is requested.
  echo(kOwn, 48);
  l.playMj();
  EXPECT_EQ(resyncs(), 1u);
}

TEST_F(PlayLayerSeatsTest, TheTileVoiceSpeaksSuitsAndHonoursOnly) {
  Sound::loadEffectTable("p_", ::test::tableRulesOf(Define::gameId_vuvidi));
  wait(1.0);
  PlayLayer& l = layer();
  // The tens digit picks the sound folder: 1 wan, 2 tiao, 3 bing, 4 feng. Sex 0 gives "/man/".
  const std::pair<int, const char*> spoken[] = {{12, "/man/wan/"}, {23, "/man/tiao/"}, {36, "/man/bing/"}, {41, "/man/feng/"}};
  for (const auto& [tile, part] : spoken) {
    effects();
    l.playerSound(0, tile);
    EXPECT_TRUE(heard(part)) << tile;
  }
  // 10 and 20 have a suit's tens digit but no rank, and 48 and 49 lie past the last honour, so the
  // tens digit alone does not make a value speak.
  for (int silent : {0, 10, 20, 48, 49, 51, 58, 99, -3}) {
    effects();
    l.playerSound(1, silent);
    EXPECT_TRUE(effects().empty()) << silent;
  }
}

// --- the reveal and the replay -------------------------------------------------------------------

TEST_F(PlayLayerSeatsTest, TheRevealRemovesTheTrusteeshipOverlayFirstAndPassesEachSeatOn) {
  PlayLayer& l = ownTurn();
  // The local pointer keeps the overlay alive after the layer lets go of it, so its parent can
  // still be read below.
  auto robot = Robot::create();
  l.addChild(robot, Define::e_zorder_player_layer_substitute);
  l.setRobotNode(robot);
  l.gameEndMingPai(1, {11, 12}, 0);
  EXPECT_EQ(robot->getParent(), nullptr);
  EXPECT_EQ(l.getRobotNode(), nullptr);
  // A last card of 0 adds no "last" entry; the two closed tiles are all that is revealed.
  EXPECT_EQ(revealed(), (std::vector<std::string>{"11", "12"}));
  l.gameEndMingPai(2, {31, 32}, 33);
  l.gameEndMingPai(3, {41}, 0);
  // Seats 0 and 5 do not exist, so these calls must change nothing at the seats.
  l.gameEndMingPai(0, {41}, 0);
  l.gameEndMingPai(5, {41}, 0);
  EXPECT_EQ(other(2).calls, std::vector<std::string>{"gameEndMingPai 31 32 33"});
  EXPECT_EQ(other(3).calls, std::vector<std::string>{"gameEndMingPai 41 0"});
  EXPECT_TRUE(other(4).calls.empty());
}

TEST_F(PlayLayerSeatsTest, InAReplayTheOthersHandsShowFaceUpFromTheirRecordedStartsOnce) {
  startReplay();
  // The starts are keyed by user id. The opposite player has no entry, and the left one's list
  // holds 60, which is not a tile.
  kPlaybackInfo().setStartGameData(engine::Json{{std::to_string(kRight), {{"clC", {11, 12, 13}}}},
                                                {std::to_string(kLeft), {{"clC", {31, 60, 32}}}}});
  PlayLayer& l = layer();
  l.initPlayers();
  ASSERT_TRUE(l.hasReplayListener());
  // Raised by hand with no time passed since initPlayers(), so the staggered deal has not run and
  // the lists hold nothing but the reveal. The trailing 0 in them is the call's second argument.
  kVAViroru().dispatchCustomEvent(MJ_EVENT::GAME_distrubuteEnd);
  EXPECT_EQ(other(2).calls, std::vector<std::string>{"gameVideoMingPai 11 12 13 0"});
  EXPECT_TRUE(other(3).calls.empty()) << "no recorded start: skipped";
  EXPECT_TRUE(logged("no recorded start of seat 3"));
  EXPECT_EQ(other(4).calls, std::vector<std::string>{"gameVideoMingPai 31 32 0"}) << "a bad tile is left out";

  // The listener goes with the layer.
  m_layer->removeFromParent();
  EXPECT_FALSE(m_layer->hasReplayListener());
  // The fixture's own listener still passes this event to the removed layer, which m_layer keeps
  // alive. The unchanged count shows that the reveal hung on the replay listener alone.
  kVAViroru().dispatchCustomEvent(MJ_EVENT::GAME_distrubuteEnd);
  EXPECT_EQ(other(2).calls.size(), 1u);
}

}  // namespace
}  // namespace app::rizirave::test
