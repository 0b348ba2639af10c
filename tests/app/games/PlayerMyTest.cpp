// The own seat controller: the hand it builds, the own turn, trusteeship, the own action
// results and the discard request of its view.
#include "OwnSeatFixture.h"
#include "ReplayStart.h"

#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/Robot.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/hall/data/UserInfo.h"
#include "engine/util/Json.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app::rizirave::test {
namespace {

// Adds what the controller's tests need to the own-seat fixture: the action bar, a discard record
// aimed at the own player, a replay and the sounds played. The tests drive the seat through its
// public calls, then read the effects from four places: the hand list, the messages sent, and the
// calls noted by the table and by the play layer.
class PlayerMyTest : public OwnSeatTest {
 protected:
  // Sound and G() are shared by the whole process, so the voice table and the cache directory are
  // put back here. Otherwise a test that loaded voices or started a replay would leak into the
  // next one.
  void TearDown() override {
    Sound::reset();
    G().CACHEDIR = m_cacheDir;
    OwnSeatTest::TearDown();
  }

  // The own action bar on the play layer, or null.
  ActionList* bar() const {
    // The cast also gives null when another kind of node holds the tag, so a null result means
    // that no ActionList is up.
    auto* node = m_playLayer->getChildByTag(Define::e_tag_player_layer_action);
    return dynamic_cast<ActionList*>(node);
  }
  // A discard record naming the own player next.
  static PlayCardData offer(std::vector<int> actions, int door = 0, int played = 0) {
    // With both tiles given, a test can tell which one a pass names: the turn cases use door 35
    // and played 22. A test that needs another player's claim overwrites nextplayerID afterwards.
    PlayCardData record;
    record.playedbyID = 20004;
    record.playCard = played;
    record.nextplayerID = kOwn;
    record.doorcard = door;
    record.actions = std::move(actions);
    return record;
  }
  // Starts a replay of a one-message record; its clock is the test's own, which never runs.
  void startReplay() { startOneMessageReplay(m_replayClock, m_scratch.path(), kOwn, m_cacheDir); }
  // Loads the voices and lets the load's hold run out.
  void loadVoices() {
    // The wait lets the hold pass, and the bare effects() call throws away whatever was noted so
    // far, so the next reading starts empty.
    Sound::loadEffectTable("p_", ::test::tableRulesOf(Define::gameId_vuvidi));
    wait(1.0);
    effects();
  }
  // Whether the sounds played since the last call hold each part, in that order.
  ::testing::AssertionResult heard(const std::vector<std::string>& parts) {
    // effects() empties the list as it is read, so two calls in a row never see the same sound.
    const std::vector<std::string> played = effects();
    std::size_t at = 0;
    // The parts are matched as a subsequence: other sounds may lie between them, but their order
    // counts. Parts {peng/, peng.mp3} match the sounds {a/peng/1, x, peng.mp3}, but not the same
    // sounds reversed.
    for (const std::string& part : parts) {
      while (at < played.size() && played[at].find(part) == std::string::npos) ++at;
      if (at == played.size()) {
        std::string all;
        for (const auto& p : played) all += p + " ";
        return ::testing::AssertionFailure() << "no \"" << part << "\" in order among: " << all;
      }
      // Steps past the matched sound, so one sound cannot satisfy two parts.
      ++at;
    }
    return ::testing::AssertionSuccess();
  }

  engine::Scheduler m_replayClock;
  // Read while the fixture is constructed, before a test body can start a replay, so it holds the
  // directory to go back to.
  std::string m_cacheDir = G().CACHEDIR;
};

// --- the hand at construction --------------------------------------------------------------------

TEST_F(PlayerMyTest, BuildsTheHandSortedByKeyWithTheWildTileFirst) {
  struct Case {
    int gameId;
    int laizi;
    std::vector<int> order;
  };
  // The same four tiles are dealt each time, so only the game and the wild tile change the order.
  // In the first row 15 leads as the wild tile and 47 is keyed as 15, which puts it between 11 and
  // 39. In the second row 47 keeps its own value and comes last.
  const Case cases[] = {
      {Define::gameId_vuvidi, 15, {15, 11, 47, 39}},     // 47 sorts at the wild tile's own value
      {Define::gameId_changzhou, 15, {15, 11, 39, 47}},  // only the xuzhou game moves it
      {Define::gameId_vuvidi, 1, {47, 11, 15, 39}},      // no wild tile: 47 sorts as 1
      {Define::gameId_vuvidi, 47, {47, 11, 15, 39}},     // 47 is the wild tile
  };
  for (const Case& c : cases) {
    // The wild tile fills the last two digits of the trace number, so a failure names both the
    // game and the tile.
    SCOPED_TRACE(c.gameId * 100 + c.laizi);
    ::test::setGame(store(), c.gameId);
    // The wild tile has to be set before the seat is made, because the hand is sorted during
    // construction.
    store().setLaizi(c.laizi);
    PlayerMy& seat = makeSeat({47, 39, 15, 11});
    EXPECT_EQ(values(), c.order);
    // The round record is sorted by plain value whatever the wild tile is; only the widgets follow
    // the key order.
    EXPECT_EQ(store()._gameStartData->t_closeCards, (std::vector<int>{11, 15, 39, 47}));
    EXPECT_EQ(hand().front()->getName(), "hand_" + std::to_string(c.order.front()));
    EXPECT_FALSE(seat._m_bIsAutoPlay);
    EXPECT_FALSE(seat._isDispenseCard);
    EXPECT_EQ(seat._ui->getParent(), &seat);
    EXPECT_EQ(seat._ui->m_newMj, nullptr);
    m_seat->removeFromParent();
  }
}

TEST_F(PlayerMyTest, OnAResumeTheLastTileMadeOfTheDrawnValueWaitsAsTheDrawnTile) {
  // On a resume the drawn tile is known only by its value in the round record, so with two 22s in
  // the hand the seat must settle on one widget.
  store()._gameStartData->dispenseCard = 22;
  makeSeat({22, 11, 22, 33}, true);
  ASSERT_EQ(values(), (std::vector<int>{11, 22, 22, 33}));
  EXPECT_EQ(ui().m_newMj, hand()[2]);  // both are made in sorted order; the second wins

  m_seat->removeFromParent();
  makeSeat({22, 11, 22, 33}, false);  // a fresh hand marks none
  EXPECT_EQ(ui().m_newMj, nullptr);
}

TEST_F(PlayerMyTest, AValueThatIsNoTileIsLeftOutOfTheHandAndAsksForOneResync) {
  makeSeat({12, 0, 99, 11, 48});
  EXPECT_EQ(values(), (std::vector<int>{11, 12}));
  // Three of the five values are no tiles, yet one request goes out: it is made once for the hand,
  // not once for each bad value.
  EXPECT_EQ(m_table->count("requestResumeGame"), 1u);
  EXPECT_TRUE(logged("no tile"));
}

TEST_F(PlayerMyTest, WithoutARoundRecordOrAnOwnPlayerTheSeatIsMadeEmptyAndAsksForAResync) {
  store()._gameStartData.reset();
  makeSeat({});
  EXPECT_TRUE(hand().empty());
  EXPECT_NE(m_seat->_ui, nullptr);
  EXPECT_EQ(m_table->count("requestResumeGame"), 1u);
  m_seat->removeFromParent();

  store()._gameStartData = GameStartData{};
  // The record is back at this point, so the missing own player alone has to trigger the second
  // request.
  store()._players.erase(1);
  m_seat = PlayerMy::create(store(), false, m_playLayer, m_table);
  EXPECT_EQ(m_table->count("requestResumeGame"), 2u);
  // Its operations then do nothing but log and ask again.
  m_seat->distrMj();
  m_seat->getTheNewMj(11);
  // Each of the two operations asks once, which takes the count from 2 to 4.
  EXPECT_EQ(m_table->count("requestResumeGame"), 4u);
}

// --- the own turn --------------------------------------------------------------------------------

struct TurnCase {
  // Used unchanged as the test's name suffix, so it must be unique and hold only letters, digits
  // and underscores.
  const char* what;
  // An absent value and an empty list are different cases: the first hands over a default record,
  // the second a record that names the own player but offers nothing.
  std::optional<std::vector<int>> offered;  // absent: no discard record
  bool ting;
  bool trustee;
  std::vector<int> bar;                     // empty: none opens
  std::vector<std::vector<int>> sent;
  // Absent is strict: the play layer must then receive no call of any kind.
  std::optional<bool> touch;                // absent: not switched
};

class PlayerMyTurnTest : public PlayerMyTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PlayerMyTurnTest, OpensTheBarPassesOrWaits) {
  const TurnCase& c = GetParam();
  makeSeat({11, 12, 13});
  // No discard record: the turn is handed an empty one.
  const PlayCardData record = c.offered ? offer(*c.offered, 35, 22) : PlayCardData{};
  // Both flags are read when the turn arrives, so they are set between making the seat and
  // onJiaoPaiEnd.
  own().setHasSendTing(c.ting);
  m_seat->_m_bIsAutoPlay = c.trustee;
  m_seat->onJiaoPaiEnd(35, record);
  // Play is allowed in each case, even where the turn passes or nothing opens.
  EXPECT_TRUE(own().getCanPlay());
  if (c.bar.empty()) {
    EXPECT_EQ(bar(), nullptr);
  } else {
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->getActions(), c.bar);
    EXPECT_EQ(bar()->getLocalZOrder(), Define::e_zorder_player_layer_action);
    EXPECT_EQ(bar()->getParam().doorcard, 35);
  }
  EXPECT_EQ(sends(), c.sent);
  if (c.touch) {
    EXPECT_EQ(m_playLayer->calls, (std::vector<std::string>{*c.touch ? "touch on" : "touch off"}));
  } else {
    EXPECT_TRUE(m_playLayer->calls.empty());
  }
  // One second is well past the 0.3 s after which a drawn tile would go by itself, so a delayed
  // discard would show up in the sends.
  wait(1);
  EXPECT_EQ(sends(), c.sent);  // no automatic discard
}

// After ting the offers are filtered with their order kept: {2, 3, 7, 4, 5} leaves {3, 7, 4, 5}
// and {6, 8} leaves {8}. If nothing is left, as with {1, 2}, a pass goes out naming the first
// offer and the door tile. Before ting all offers reach the bar, and touch goes on only when 6 or
// 8 is among them. A 23 anywhere in the list, or trusteeship, stops all of this.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerMyTurnTest,
    ::testing::Values(TurnCase{"no_record", std::nullopt, false, false, {}, {}, std::nullopt},
                      TurnCase{"a_flower", std::vector<int>{23}, false, false, {}, {}, std::nullopt},
                      TurnCase{"a_flower_after_ting", std::vector<int>{5, 23}, true, false, {}, {}, std::nullopt},
                      TurnCase{"nothing_before_ting", std::vector<int>{}, false, false, {}, {}, std::nullopt},
                      TurnCase{"offers_in_trusteeship", std::vector<int>{1, 2}, false, true, {}, {}, std::nullopt},
                      TurnCase{"after_ting_no_win_or_gang", std::vector<int>{1, 2}, true, false, {}, {{31004, 1, 0, 35}}, std::nullopt},
                      TurnCase{"after_ting_a_win_and_ting", std::vector<int>{6, 8}, true, false, {8}, {}, std::nullopt},
                      TurnCase{"after_ting_wins_and_gangs", std::vector<int>{2, 3, 7, 4, 5}, true, false, {3, 7, 4, 5}, {}, std::nullopt},
                      TurnCase{"before_ting_claims", std::vector<int>{1, 2}, false, false, {1, 2}, {}, false},
                      TurnCase{"before_ting_ting", std::vector<int>{6}, false, false, {6}, {}, true},
                      TurnCase{"before_ting_self_drawn", std::vector<int>{2, 8}, false, false, {2, 8}, {}, true}),
    [](const ::testing::TestParamInfo<TurnCase>& param) { return std::string(param.param.what); });

TEST_F(PlayerMyTest, AfterTingWithNothingOfferedTheDrawnTileGoesByItselfAfterAThirdOfASecond) {
  makeSeat({11, 12, 13});
  ui().ui_drawAllMj();
  // The tile that will go by itself has to be waiting in the view first; the turn's door tile
  // names the same 35.
  ui().ui_getTheNewMj(35);
  const PlayCardData record = offer({}, 35);
  own().setHasSendTing(true);
  m_seat->onJiaoPaiEnd(35, record);
  // The two waits enclose the delay by one frame: nothing is sent at 0.275 s, and the discard is
  // out at 0.3 s.
  wait(0.275);
  EXPECT_TRUE(sends().empty());
  wait(0.025);
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31002, 35}}));
  // The automatic discard also takes the tile out of the hand, unlike a bare discard request from
  // the view.
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(bar(), nullptr);

  // The delayed discard dies with its seat.
  m_seat->onJiaoPaiEnd(35, record);
  // A second discard is pending now. The scene and the fixture both let go of the seat, so the
  // weak pointer would stay alive if the waiting callback kept it.
  const std::weak_ptr<PlayerMy> gone = m_seat;
  m_seat->removeFromParent();
  m_seat.reset();
  wait(1);
  EXPECT_TRUE(gone.expired());
}

TEST_F(PlayerMyTest, AfterTingAPassWithoutADoorTileNamesTheDiscardedTile) {
  makeSeat({11, 12, 13});
  own().setHasSendTing(true);
  // With door tile 0 the pass falls back to the played tile, 22. With a door tile, as in the turn
  // cases, the door tile is named instead.
  m_seat->onJiaoPaiEnd(0, offer({2}, 0, 22));
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31004, 2, 0, 22}}));
}

TEST_F(PlayerMyTest, DuringAReplayTheTurnOpensNoBarButStillSwitchesTouchAndPasses) {
  startReplay();
  makeSeat({11, 12, 13});
  // Outside a replay the same offer opens a bar with {6}; here only the touch switch is left of
  // it.
  m_seat->onJiaoPaiEnd(35, offer({6}, 35));
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(m_playLayer->calls, (std::vector<std::string>{"touch on"}));
  own().setHasSendTing(true);
  m_seat->onJiaoPaiEnd(35, offer({1}, 35));
  // After ting an offer of {1} filters down to nothing, and the pass goes out as it would in live
  // play.
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31004, 1, 0, 35}}));
}

// --- trusteeship ---------------------------------------------------------------------------------

TEST_F(PlayerMyTest, TrusteeshipOnTwiceShowsOneOverlayAndTakesTouchAndTheBarAway) {
  makeSeat({11, 12, 13});
  // The bar is put up by hand under the tag that bar() looks for, so its removal can be seen
  // without playing a turn first.
  m_playLayer->addChild(ActionList::create(store(), {1}, ActionListParam{}), Define::e_zorder_player_layer_action,
                        Define::e_tag_player_layer_action);
  m_seat->setAutoPlay(true);
  // The second switch-on must find the state already set. A repeat would add a second overlay and
  // a second pair of calls.
  m_seat->setAutoPlay(true);
  EXPECT_TRUE(m_seat->_m_bIsAutoPlay);
  const auto robots = m_playLayer->childrenNamed(Robot::kName);
  ASSERT_EQ(robots.size(), 1u);
  EXPECT_EQ(m_playLayer->robot.get(), robots[0]);
  EXPECT_EQ(robots[0]->getLocalZOrder(), Define::e_zorder_player_layer_substitute);
  EXPECT_EQ(robots[0]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(m_playLayer->calls, (std::vector<std::string>{"touch off", "removeActionNode"}));
  EXPECT_TRUE(sends().empty());
}

TEST_F(PlayerMyTest, TrusteeshipOnDuringATingChoiceWhitensTheHandAndDropsCancelTing) {
  makeSeat({11, 12, 13});
  // The tiles are greyed first; otherwise white would be their colour whether or not trusteeship
  // did anything.
  for (const MjPtr& tile : hand()) tile->setMjState(Mj::e_state_touch_invalid);
  // A ting that was tapped but not yet sent is only a local choice, so trusteeship can still take
  // it back.
  own().setHasClickTing(true);
  m_seat->setAutoPlay(true);
  EXPECT_FALSE(own().getHasClickTing());
  for (const MjPtr& tile : hand()) EXPECT_EQ(tile->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(m_playLayer->count("removeBuTing"), 1u);

  // Once the ting was sent, nothing is undone.
  m_seat->setAutoPlay(false);
  // Trusteeship was switched off just before, because switching it on while it is on does nothing.
  // The tiles and the tap are then set up again, so the sent ting is the only difference from the
  // first half.
  for (const MjPtr& tile : hand()) tile->setMjState(Mj::e_state_touch_invalid);
  own().setHasClickTing(true);
  own().setHasSendTing(true);
  m_seat->setAutoPlay(true);
  EXPECT_TRUE(own().getHasClickTing());
  for (const MjPtr& tile : hand()) EXPECT_EQ(tile->getColor(), Mj::kTouchInvalidColor);
  EXPECT_EQ(m_playLayer->count("removeBuTing"), 1u);
}

TEST_F(PlayerMyTest, TrusteeshipOffWithAClaimPendingSendsExactlyOnePassThenTouchReturns) {
  makeSeat({11, 12, 13});
  m_seat->setAutoPlay(true);
  // The claim arrives while trusteeship is on, and switching off has to answer it. Door tile 0
  // makes the pass name 22, and its action is the first offer, 2.
  store()._playCardData = offer({2, 1}, 0, 22);
  m_playLayer->calls.clear();
  m_seat->setAutoPlay(false);
  // The second switch-off finds trusteeship off already, so neither another pass nor another touch
  // call may follow.
  m_seat->setAutoPlay(false);
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31004, 2, 0, 22}}));
  EXPECT_EQ(m_playLayer->calls, (std::vector<std::string>{"touch on"}));
  EXPECT_TRUE(m_playLayer->childrenNamed(Robot::kName).empty());
  EXPECT_EQ(m_playLayer->robot, nullptr);

  // No pass when the claim is another player's or offers nothing.
  for (PlayCardData record : {offer({2}, 0, 22), offer({}, 35)}) {
    // The first record keeps its offer but is turned to another player; the second stays with the
    // own player and offers nothing. Each one therefore fails a different condition.
    if (!record.actions.empty()) record.nextplayerID = 20003;
    store()._playCardData = record;
    m_seat->setAutoPlay(true);
    m_seat->setAutoPlay(false);
  }
  store()._playCardData.reset();
  m_seat->setAutoPlay(true);
  m_seat->setAutoPlay(false);
  // The total still counts the one pass from above, so none of the three rounds since then added
  // any.
  EXPECT_EQ(sends().size(), 1u);
}

// --- own action results --------------------------------------------------------------------------

class PlayerMyActionTest : public PlayerMyTest {
 protected:
  void SetUp() override {
    PlayerMyTest::SetUp();
    loadVoices();
  }
  // A row laid out, with `drawn` (0: none) waiting at its end.
  void row(std::vector<int> tiles, int drawn = 0) {
    makeSeat(std::move(tiles));
    ui().ui_drawAllMj();
    if (drawn != 0) ui().ui_getTheNewMj(drawn);
    // Drawing a tile already notifies the table's wall counter. The lists are compared whole
    // later, so they start empty here.
    m_table->calls.clear();
    effects();
  }
  // The own action as the game layer hands it over, the meld counted first.
  void act(int id, int tile, std::vector<int> meld) {
    // The row is laid out to the right of the counted melds, 165 pixels for each, so the count
    // must be right before the controller redraws. An added gang grows a meld that is already
    // counted and leaves the number alone.
    if (id >= 1 && id <= 5 && id != Define::action_jiaGang) own().setActionTimes(own().getActionTimes() + 1);
    ActionData action;
    action.actionID = id;
    action.actionCard = tile;
    action.cbCards = std::move(meld);
    action.actionResult = 1;
    action.userid = kOwn;
    action.lastPlayUserId = 20003;
    m_seat->handleMyAction(action);
  }
  // The own meld record, each meld as its type followed by its tiles.
  static std::vector<std::vector<int>> melds() {
    std::vector<std::vector<int>> out;
    for (std::size_t i = 0; i < own().m_arrMyActionType.size(); ++i) {
      // Types and tiles sit in two lists that share an index; joining them lets one comparison
      // cover both. A peng of 22 reads {2, 22, 22, 22}.
      std::vector<int> line{own().m_arrMyActionType[i]};
      line.insert(line.end(), own().m_arrMyActionMj[i].begin(), own().m_arrMyActionMj[i].end());
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(PlayerMyActionTest, APengTakesBothCopiesEvenWhenTheyStandApart) {
  row({11, 22, 25}, 22);
  ASSERT_EQ(values(), (std::vector<int>{11, 22, 25, 22}));
  // The third 22 is the claimed tile, so only two leave the hand. One is at index 1 and the other
  // is the drawn tile at index 3, which means taking two neighbours would be wrong.
  act(Define::action_peng, 22, {22, 22, 22});
  EXPECT_EQ(values(), (std::vector<int>{11, 25}));
  EXPECT_EQ(melds(), (std::vector<std::vector<int>>{{2, 22, 22, 22}}));
  // One meld moves the row by 165 pixels; the offset is passed in slots of 85 pixels.
  EXPECT_EQ(xs(), slots(2, 165.0f / 85));
  EXPECT_EQ(shown(), values());
  // The drawn tile went into the meld, so the view must no longer treat it as waiting.
  EXPECT_EQ(ui().m_newMj, nullptr);
  EXPECT_EQ(m_table->calls, (std::vector<std::string>{"on_payerAction AnimationPENG 1 1"}));
  EXPECT_TRUE(heard({"duanyu/peng/", "effect/peng.mp3"}));
}

TEST_F(PlayerMyActionTest, AConcealedGangEndedByTheDrawnTileTakesAllFour) {
  row({11, 33, 33, 33, 45}, 33);
  // Nothing comes from another player in a concealed gang, so all four tiles leave the hand, the
  // drawn one included.
  act(Define::action_anGang, 33, {33, 33, 33, 33});
  EXPECT_EQ(values(), (std::vector<int>{11, 45}));
  EXPECT_EQ(melds(), (std::vector<std::vector<int>>{{5, 33, 33, 33, 33}}));
  EXPECT_EQ(ui().m_newMj, nullptr);
  EXPECT_EQ(shown(), values());
  EXPECT_EQ(m_table->calls, (std::vector<std::string>{"on_payerAction AnimationGANG 1 1"}));
  EXPECT_TRUE(heard({"duanyu/p_gang", "effect/gang.mp3"}));
}

TEST_F(PlayerMyActionTest, EachMeldTakesItsTilesByValue) {
  struct Case {
    int id;
    std::vector<int> tiles;
    int tile;
    std::vector<int> meld;
    std::vector<int> after;
    int laizi = 1;
    bool recorded = true;  // an added gang without its peng on the view records nothing
  };
  // The claimed tile is never looked for in the hand. A chi of 13 into {12, 13, 14} takes 12 and
  // 14, a claimed gang takes three tiles, and an added gang takes one. In the second row 47 and 14
  // go, while the wild 15 stays.
  const Case cases[] = {
      {Define::action_chi, {11, 12, 14, 16}, 13, {12, 13, 14}, {11, 16}},
      // The white dragon stands in for the wild tile's own value in a xuzhou chi.
      {Define::action_chi, {15, 14, 47, 22}, 16, {14, 47, 16}, {15, 22}, 15},
      {Define::action_mingGang, {21, 21, 21, 34}, 21, {21, 21, 21, 21}, {34}},
      {Define::action_jiaGang, {21, 34, 35}, 21, {21, 21, 21, 21}, {34, 35}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    store().setLaizi(c.laizi);
    row(c.tiles);
    act(c.id, c.tile, c.meld);
    EXPECT_EQ(values(), c.after);
    std::vector<int> drawn{c.id};
    drawn.insert(drawn.end(), c.meld.begin(), c.meld.end());
    EXPECT_EQ(melds(), c.recorded ? std::vector<std::vector<int>>{drawn} : std::vector<std::vector<int>>{});
    EXPECT_EQ(shown(), values());
    EXPECT_EQ(m_table->count("requestResumeGame"), 0u);
    m_seat->removeFromParent();
    // The meld count and records belong to the own player, not to the seat, so they outlive it and
    // would shift and fill the next case.
    own().setActionTimes(0);
    own().m_arrMyActionMj.clear();
    own().m_arrMyActionType.clear();
    own().m_arrLastPlayerIndexs.clear();
  }
}

TEST_F(PlayerMyActionTest, AShortfallTakesNothingDrawsNoMeldAndAsksForAResync) {
  struct Case {
    int id;
    std::vector<int> tiles;
    int tile;
    std::vector<int> meld;
    const char* clip;
  };
  // Most rows lack a tile: the chi has 12 but no 14, and the peng finds one 22 where it needs two.
  // The fourth row has too many instead, four 21s where the gang takes three. It is refused in the
  // same way.
  const Case cases[] = {
      {Define::action_chi, {11, 12, 16}, 13, {12, 13, 14}, "AnimationCHI"},
      {Define::action_peng, {11, 22, 25}, 22, {22, 22, 22}, "AnimationPENG"},
      {Define::action_mingGang, {21, 21, 34}, 21, {21, 21, 21, 21}, "AnimationGANG"},
      {Define::action_mingGang, {21, 21, 21, 21}, 21, {21, 21, 21, 21}, "AnimationGANG"},
      {Define::action_anGang, {21, 21, 21, 34}, 21, {21, 21, 21, 21}, "AnimationGANG"},
      {Define::action_jiaGang, {34, 35}, 21, {21, 21, 21, 21}, "AnimationGANG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    row(c.tiles);
    const std::vector<int> before = values();
    const std::vector<float> at = xs();
    act(c.id, c.tile, c.meld);
    EXPECT_EQ(values(), before);
    // act() has already counted the meld, so a redraw would move the row by 165 pixels. Unchanged
    // positions show that the row was not laid out again.
    EXPECT_EQ(xs(), at);
    EXPECT_TRUE(melds().empty());
    // The clip is shown before the request, so a shortfall does not hide the action itself from
    // the player.
    EXPECT_EQ(m_table->calls,
              (std::vector<std::string>{std::string("on_payerAction ") + c.clip + " 1 1", "requestResumeGame"}));
    EXPECT_FALSE(effects().empty());  // the voice still plays
    m_seat->removeFromParent();
    own().setActionTimes(0);
  }
}

TEST_F(PlayerMyActionTest, TingAndWinsPlayTheirClipsVoicesAndMarksAndLeaveTheHand) {
  row({11, 12, 13});
  const std::vector<float> at = xs();
  act(Define::action_ting, 0, {});
  EXPECT_EQ(m_table->calls, (std::vector<std::string>{"on_payerAction AnimationTING 1 1"}));
  EXPECT_TRUE(heard({"duanyu/p_ting"}));

  m_table->calls.clear();
  act(Define::action_dianPaoHu, 13, {});
  // A win is marked at the middle of the 1280-pixel width and 10 pixels above the own row's
  // height, cut to a whole number.
  const std::string spot = "on_playerHU 640 " + std::to_string(static_cast<int>(kDefine().mj_myCards_position_y + 10));
  EXPECT_EQ(m_table->calls, (std::vector<std::string>{"on_dianpaoAction 3", "on_payerAction AnimationHU 1 1", spot}));
  EXPECT_TRUE(heard({"duanyu/hu/", "effect/fangpao.mp3"}));

  m_table->calls.clear();
  act(Define::action_ziMoHu, 13, {});
  // A self-drawn win has no discarder, so the on_dianpaoAction call is missing here; the other two
  // calls are the same.
  EXPECT_EQ(m_table->calls, (std::vector<std::string>{"on_payerAction AnimationHU 1 1", spot}));
  EXPECT_TRUE(heard({"duanyu/hu/", "effect/hupai.mp3"}));

  m_table->calls.clear();
  act(Define::action_guo, 13, {});
  // An id that matches no action must be as quiet as a pass: no clip, no voice and no resync.
  act(99, 13, {});
  EXPECT_TRUE(m_table->calls.empty());
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(xs(), at);
  EXPECT_TRUE(melds().empty());
}

TEST_F(PlayerMyActionTest, AnOwnFlowerGoesToTheViewWithItsClipAtTheOwnSpot) {
  row({11, 12, 51});
  m_seat->showHuaReflash({kOwn, 51, 19});
  // The replacement 19 is in the list as soon as the call returns, in the place the flower 51 had
  // left.
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 19}));
  EXPECT_EQ(m_table->calls, (std::vector<std::string>{"refreshFlower 1 51", "refreshRemainPaiCount",
                                                      "on_payerAction AnimationBUHUA 1 1", "on_showFlowerNumber 1"}));
  ASSERT_EQ(m_table->clips.size(), 1u);
  EXPECT_EQ(m_table->clips[0]->getPosition(), engine::Vec2(640, kDefine().mj_myCards_position_y + 10));
}

// --- the discard request -------------------------------------------------------------------------

TEST_F(PlayerMyActionTest, ADiscardSendsTheTileWithItsVoice) {
  row({11, 12, 13});
  own().setSex(1);
  m_playLayer->addChild(ActionList::create(store(), {2}, ActionListParam{}), Define::e_zorder_player_layer_action,
                        Define::e_tag_player_layer_action);
  ui().ui_playeMajiang(12);
  // The view only asks; the controller behind it sends the message, removes the bar and has the
  // voice played.
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31002, 12}}));
  EXPECT_EQ(m_playLayer->calls, (std::vector<std::string>{"removeActionNode", "playerSound 1 12"}));
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(values(), (std::vector<int>{11, 12, 13}));  // the caller takes the tile out
}

TEST_F(PlayerMyActionTest, TheDiscardAfterATingTapOnlyDeclaresTingAndGreysTheHand) {
  row({11, 12, 13});
  own().setHasClickTing(true);
  ui().ui_playeMajiang(13);
  // One message both declares ting and names the tile, 13, so no separate 31002 discard may go
  // with it.
  EXPECT_EQ(sends(), (std::vector<std::vector<int>>{{31004, 6, 1, 13, -1, 13}}));
  EXPECT_TRUE(own().getHasSendTing());
  for (const MjPtr& tile : hand()) EXPECT_EQ(tile->getColor(), Mj::kTouchInvalidColor);
  // There is no playerSound call here, unlike after an ordinary discard.
  EXPECT_EQ(m_playLayer->calls, (std::vector<std::string>{"removeActionNode", "removeBuTing"}));

  // The next discard is an ordinary one.
  ui().ui_playeMajiang(12);
  // Ting counts as sent from the first call on, so the same request now takes the ordinary path.
  EXPECT_EQ(sends().back(), (std::vector<int>{31002, 12}));
}

}  // namespace
}  // namespace app::rizirave::test
