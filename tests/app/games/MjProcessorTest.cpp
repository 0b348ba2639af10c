// The game's messages in process: the checks of the readers, the seat mapping, the state
// store's records and cache, the deal gate and its replay, the result rows and the snapshot,
// and the bodies the table sends.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../ShellTestSupport.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/data/UserInfo.h"
#include "GameRules.h"

namespace app::test {
namespace {

using nlohmann::json;
using namespace app::rizirave;

// SetUp stores this as the logged-in user's id, so it is the player the seating puts at seat 1.
constexpr std::int64_t kMe = 10086;

// Writes down what the processor asks of the mediator, in order.
class RecordingMediator : public MjMediator {
 public:
  std::vector<std::string> calls;
  std::vector<MjDispenseData> draws;

  void on_removeContinueReady() override { calls.push_back("removeContinueReady"); }
  // This and on_msgResume run the base class first and then write their line. The other recording
  // overrides replace the base wholly, so a recorded discard or flower sets off nothing further in
  // the mediator.
  void on_gameStart() override {
    MjMediator::on_gameStart();
    calls.push_back("gameStart");
  }
  void on_playCard(const PlayCardData& record) override {
    calls.push_back("playCard " + std::to_string(record.playCard));
    if (replayed) replayed->push_back("play " + std::to_string(record.playCard));
  }
  void on_action(const ActionData& record) override {
    calls.push_back("action " + std::to_string(record.actionID));
    if (replayed) replayed->push_back("action " + std::to_string(record.actionID));
  }
  // Where a test keeps the discards and actions the mediator was handed, when it asks.
  std::vector<std::string>* replayed = nullptr;
  void on_flower() override { calls.push_back("flower"); }
  void on_otherFlower() override { calls.push_back("otherFlower"); }
  void on_xiaPao(const ActionData&) override { calls.push_back("xiaPao"); }
  void on_dispenseCard(const MjDispenseData& record) override {
    calls.push_back("draw " + std::to_string(record.card));
    draws.push_back(record);
  }
  void on_msgGameOver() override { calls.push_back("gameOver"); }
  void on_msgResume() override {
    MjMediator::on_msgResume();
    calls.push_back("resume");
  }
  void requestResumeGame() override { calls.push_back("requestResume"); }
  void showActionButton(const std::vector<int>& actions, const MjActionButtonData&) override {
    calls.push_back("actionButton " + std::to_string(actions.size()));
  }
  bool hasSeatWidgets() const override { return true; }
};

// One row of the usII player list. The sex in the message is one higher than the one the store
// keeps: se 1 reads back as 0, se 2 as 1.
json player(std::int64_t id, const char* nick, int se = 1) {
  return {{"usID", id}, {"niN", nick}, {"mo", 1000}, {"icID", "1"}, {"doW", 1}, {"se", se}};
}

// A valid start of a hand, which tests then spoil key by key. The own id is second in the default
// list, so seats 1 to 4 are kMe, 20002, 20003 and 20001. Some lists also carry values the reader
// has to drop: 29 and 23 in ac, 99 in clC.
json gameStart(std::vector<std::int64_t> ids = {20001, kMe, 20002, 20003}) {
  json players = json::array();
  for (std::int64_t id : ids) players.push_back(player(id, ("p" + std::to_string(id)).c_str()));
  return {{"plN", static_cast<int>(ids.size())},
          {"usII", players},
          {"ac", {29, 5, 23, 8}},
          {"baUID", 20001},
          {"clC", {11, 12, 13, 99, 14}},
          {"plID", "123456-1"},
          {"reC", 83},
          {"la1", 15}};
}

class MjProcessorTest : public ShellTest {
 protected:
  // The factory has to be in place before getInstance is called here, because the unchecked
  // static_cast is right only for an instance the factory made. The user id is set before any
  // message is fed, since the seating depends on it.
  void SetUp() override {
    ShellTest::SetUp();
    m_scene = runScene();
    kUserInfo().setUserId(kMe);
    MjMediator::setFactory([] { return std::make_shared<RecordingMediator>(); });
    m_mediator = static_cast<RecordingMediator*>(&MjMediator::getInstance());
    ::test::setGame(MjProxy::getInstance(), Define::gameId_vuvidi);
  }
  // Both singletons outlive a test unless released, and would bring its seats, queues and calls
  // into the next one.
  void TearDown() override {
    MjMediator::releaseInstance();
    MjMediator::setFactory({});
    MjProxy::releaseInstance();
    ShellTest::TearDown();
  }

  void feed(int cmd, const json& body) { m_mediator->getSocketProcesser()->onReceivePacket(cmd, body); }
  MjProxy& store() { return MjProxy::getInstance(); }
  std::vector<std::string>& calls() { return m_mediator->calls; }
  // Ends the deal: what was held back is replayed, and messages fed afterwards are handled without
  // the gate.
  void dealt() { store().popAllMsgCache(); }

  engine::ScenePtr m_scene;
  RecordingMediator* m_mediator = nullptr;
};

// The list is turned until the own id comes first. For {2, 3, kMe, 4} the own index is 2, so seat
// 1 takes index 2, seat 2 index 3, and seats 3 and 4 wrap round to indexes 0 and 1, giving kMe, 4,
// 2, 3.
TEST_F(MjProcessorTest, TheOwnPlayerSitsAtTheBottomAndTheOthersFollowInServerOrder) {
  struct Case {
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> bySeat;  // user id at seats 1..n
  };
  const Case cases[] = {
      {{kMe, 2, 3, 4}, {kMe, 2, 3, 4}},
      {{2, kMe, 3, 4}, {kMe, 3, 4, 2}},
      {{2, 3, kMe, 4}, {kMe, 4, 2, 3}},
      {{2, 3, 4, kMe}, {kMe, 2, 3, 4}},
      {{2, 3, 4, 5}, {2, 3, 4, 5}},  // not among them: the first sits at the bottom
  };
  for (const Case& c : cases) {
    feed(31001, gameStart(c.ids));
    for (std::size_t seat = 1; seat <= c.bySeat.size(); ++seat) {
      ASSERT_NE(store().getPlayer(static_cast<int>(seat)), nullptr);
      EXPECT_EQ(store().getPlayer(static_cast<int>(seat))->getUserId(), c.bySeat[seat - 1]) << seat;
      EXPECT_EQ(store()._userIds[static_cast<int>(seat)], c.bySeat[seat - 1]);
    }
  }
}

TEST_F(MjProcessorTest, ARoundStartFillsTheHandRecordAndTheValues) {
  feed(31001, gameStart());
  const MjGameStartData& start = *store()._gameStartData;
  EXPECT_EQ(start.actions, (std::vector<int>{5, 8}));  // pao bet and flower dropped, order kept
  EXPECT_EQ(start.t_closeCards, (std::vector<int>{11, 12, 13, 14}));  // 99 is not a tile
  EXPECT_EQ(start.bankPlay, 20001);
  EXPECT_EQ(start.firstplay, 20001);
  EXPECT_EQ(store().getPlayId(), rizirave::PlayId{"123456-1"});
  EXPECT_EQ(store().getLaizi(), 15);
  EXPECT_EQ(store().getBankerId(), 20001);
  // The banker is at index 0 and the own id at index 1, so the banker sits (0 - 1 + 4) % 4 = 3
  // places on from seat 1, at seat 4.
  EXPECT_EQ(store().getBanPosition(), 4);
  EXPECT_EQ(store().getPlayer(1)->getSex(), 0);
  EXPECT_EQ(calls(), (std::vector<std::string>{"removeContinueReady", "gameStart"}));

  json noWild = gameStart();
  noWild.erase("la1");
  // The store still holds wild tile 15 from the first start, so an absent la1 has to reset it and
  // not just leave it. The value 1 lies below the lowest tile, 11, and matches none.
  feed(31001, noWild);
  EXPECT_EQ(store().getLaizi(), 1);
  noWild["la1"] = 48;  // not a tile
  feed(31001, noWild);
  EXPECT_EQ(store().getLaizi(), 1);
}

// A refused start changes no seat and never reaches on_gameStart. The request for a snapshot is
// made once and armed again by the next good start, so a run of bad messages does not become a run
// of requests.
TEST_F(MjProcessorTest, ARoundStartThatCannotBeSeatedIsDroppedAndASnapshotAskedOncePerHand) {
  feed(31001, gameStart());
  calls().clear();
  json zero = gameStart();
  zero["plN"] = 0;
  json tooMany = gameStart();
  tooMany["plN"] = 3;
  json missing = gameStart();
  missing["usII"][2].erase("usID");
  json twice = gameStart({kMe, 2, 2, 4});
  json noList = gameStart();
  noList.erase("usII");
  for (const json& bad : {zero, tooMany, missing, twice, noList}) feed(31001, bad);
  EXPECT_EQ(calls(), (std::vector<std::string>{"requestResume"}));
  EXPECT_EQ(store().getPlayer(2)->getUserId(), 20002);  // the good hand's seats stay

  feed(31001, gameStart());
  calls().clear();
  feed(31001, zero);
  EXPECT_EQ(calls(), (std::vector<std::string>{"requestResume"}));

  calls().clear();
  // 31009 carries the snapshot itself. Refusing one must not ask for another, or a server that
  // answers with the same body would keep the exchange going without end.
  json badSnapshot = twice;
  feed(31009, badSnapshot);
  EXPECT_TRUE(calls().empty());
}

// A 31001 opens the deal, and with no dealt() call what follows meets the gate. Discards, actions
// and draws go into _msgCache in order of arrival. When the deal ends, the discards and the
// ordinary action come back at once, the flower (acID 23) goes to its own queue, and the draw
// waits for that queue's time.
TEST_F(MjProcessorTest, DuringTheDealPlaysWaitAndComeBackInOrderWhenItEnds) {
  feed(31001, gameStart());
  calls().clear();
  std::vector<std::string> events;
  m_mediator->replayed = &events;
  feed(31003, {{"pl", 20001}, {"plC", 21}, {"neP", kMe}});
  feed(31004, {{"acID", 2}, {"acR", 1}, {"acC0", 21}, {"cbC", {21, 21, 21}}, {"usID", 20002}});
  feed(31003, {{"pl", 20002}, {"plC", 33}, {"neP", 20003}});
  feed(31004, {{"acID", 23}, {"acR", 1}, {"acC0", 51}, {"ca", 17}, {"usID", 20003}});
  feed(31011, {{"plID", "123456-1"}, {"usID", kMe}, {"ca", 19}});
  feed(31004, {{"acID", 29}, {"acC0", 1}, {"usID", 20003}});  // a pao bet never waits
  EXPECT_EQ(calls(), (std::vector<std::string>{"xiaPao"}));
  ASSERT_EQ(store()._msgCache.size(), 5u);
  // The key of a discard or a draw is the message number with the player's id behind it, here
  // 31003 and 20001; an action is filed under its number alone.
  EXPECT_EQ(store()._msgCache[0].msg_k, "3100320001");
  EXPECT_EQ(store()._msgCache[1].msg_k, "31004");
  EXPECT_EQ(store()._msgCache[4].msg_k, "3101110086");

  dealt();
  EXPECT_EQ(events, (std::vector<std::string>{"play 21", "action 2", "play 33"}));
  EXPECT_EQ(store()._flowActionData.size(), 1u);
  EXPECT_TRUE(store().getPlayer(1)->getFapaiFished());
  EXPECT_TRUE(m_mediator->draws.empty());
  // 1.05 s is just short of the 1.1 s wait and the next 0.1 s goes past it, so the wait is pinned
  // from both sides.
  step(1.05);
  EXPECT_TRUE(m_mediator->draws.empty());
  step(0.1);
  ASSERT_EQ(m_mediator->draws.size(), 1u);  // one queued flower: 1.1 s
  EXPECT_EQ(m_mediator->draws[0].card, 19);
  EXPECT_EQ(store()._msgCache.size(), 5u);  // the replay leaves the cache

  // Nothing of this hand reaches the next.
  feed(31001, gameStart());
  EXPECT_TRUE(store()._msgCache.empty());
  EXPECT_TRUE(store()._flowActionData.empty());
  // The events list is a local and is gone before TearDown releases the mediator, so the pointer
  // must not stay set.
  m_mediator->replayed = nullptr;
}

// Outside the deal a draw is held for the number of queued flowers less 0.9 s: 0.1 s for one
// flower, 1.1 s for two.
TEST_F(MjProcessorTest, ALiveDrawWaitsForTheQueuedFlowers) {
  feed(31001, gameStart());
  dealt();
  for (int flowers : {1, 2}) {
    SCOPED_TRACE(flowers);
    store()._flowActionData.clear();
    m_mediator->draws.clear();
    for (int i = 0; i < flowers; ++i) store()._flowActionData.push_back(FlowActionData{});
    json draw = {{"usID", 20001}, {"ca", 0}};  // no play id: delivered all the same
    feed(31011, draw);
    step(flowers - 0.9 - 0.05);
    EXPECT_TRUE(m_mediator->draws.empty());
    step(0.1);
    EXPECT_EQ(m_mediator->draws.size(), 1u);
  }
  store()._flowActionData.clear();
  m_mediator->draws.clear();
  // With no flower queued the draw is handled inside feed, without a step, and a body that lacks
  // ca still counts as a draw.
  feed(31011, {{"usID", 20001}});
  EXPECT_EQ(m_mediator->draws.size(), 1u);
}

// All four messages name a user without a seat, yet one request covers them. The flower must not
// reach the queue either, where it would delay later draws.
TEST_F(MjProcessorTest, MessagesOfUnseatedUsersAreDroppedAndASnapshotAsked) {
  feed(31001, gameStart());
  dealt();
  calls().clear();
  feed(31003, {{"pl", 777}, {"plC", 21}});
  feed(31004, {{"acID", 2}, {"acR", 1}, {"usID", 777}});
  feed(31008, {{"usID", 777}, {"flC", 51}});
  feed(31011, {{"usID", 777}, {"ca", 11}});
  EXPECT_EQ(calls(), (std::vector<std::string>{"requestResume"}));
  EXPECT_TRUE(store()._flowActionData.empty());

  // Before any seat: a discard still goes through, a draw is dropped.
  MjProxy::releaseInstance();
  calls().clear();
  feed(31003, {{"pl", 777}, {"plC", 21}});
  feed(31011, {{"usID", 777}, {"ca", 11}});
  EXPECT_EQ(calls(), (std::vector<std::string>{"playCard 21"}));
}

TEST_F(MjProcessorTest, AChiKeepsTheWhiteDragonWhereTheWildTileSortsOnlyInTheXuzhouGame) {
  // The wild tile is 15. Where the white dragon stands in for it, 47 sorts as 15 and falls between
  // 14 and 16; in the other game it keeps its own value and comes last.
  const json chi = {{"acID", 1}, {"acR", 1}, {"acC0", 14}, {"cbC", {16, 47, 14}}, {"usID", 20001}};
  EXPECT_EQ(readAction(chi, ::test::tableRulesOf(Define::gameId_vuvidi).whiteStandsInForWild, 15).cbCards, (std::vector<int>{14, 47, 16}));
  EXPECT_EQ(readAction(chi, ::test::tableRulesOf(Define::gameId_changzhou).whiteStandsInForWild, 15).cbCards, (std::vector<int>{14, 16, 47}));
  json peng = chi;
  peng["acID"] = 2;
  EXPECT_EQ(readAction(peng, ::test::tableRulesOf(Define::gameId_vuvidi).whiteStandsInForWild, 15).cbCards, (std::vector<int>{14, 16, 47}));

  feed(31001, gameStart());
  dealt();
  feed(31004, chi);
  EXPECT_EQ(store()._actionData->cbCards, (std::vector<int>{14, 47, 16}));
}

TEST_F(MjProcessorTest, ActionsSetTheWinnerRefuseResyncAndFlowersQueue) {
  feed(31001, gameStart());
  dealt();
  calls().clear();
  feed(31004, {{"opS", -1}, {"acID", 8}, {"acR", 1}, {"usID", kMe}});
  EXPECT_EQ(calls(), (std::vector<std::string>{"requestResume"}));
  feed(31004, {{"acID", 8}, {"acR", 1}, {"acC0", 19}, {"usID", kMe}});
  EXPECT_EQ(store()._gameOverData->winnerId, kMe);
  EXPECT_EQ(store().getHuMj(), 19);
  // An acID of 0 leaves the winner standing, while the acID 2 after it sets winnerId back to 0.
  feed(31004, {{"acID", 0}, {"usID", kMe}});
  EXPECT_EQ(store()._gameOverData->winnerId, kMe);
  feed(31004, {{"acID", 2}, {"acR", 1}, {"usID", 20001}});
  EXPECT_EQ(store()._gameOverData->winnerId, 0);

  calls().clear();
  // Only the flower that finds the queue empty calls on_flower; the next two just join it, since
  // the recorder takes nothing out. For each one the buttons from ac1 are shown before the action
  // is passed on.
  for (int i = 0; i < 3; ++i) {
    feed(31004, {{"acID", 23}, {"acR", 1}, {"acC0", 51 + i}, {"ca", 11}, {"usID", kMe}, {"ac1", {5}}});
  }
  EXPECT_EQ(calls(), (std::vector<std::string>{"flower", "actionButton 1", "action 23", "actionButton 1",
                                               "action 23", "actionButton 1", "action 23"}));
  EXPECT_EQ(store()._flowActionData.size(), 3u);

  // The queue has to be empty again for the first 31008 to be announced. It comes from another
  // player and calls on_otherFlower; the own one after it finds an entry waiting and calls
  // nothing.
  store()._flowActionData.clear();
  calls().clear();
  // flC may be a list or a single number. A list makes one queue entry with its first tile, so
  // {52, 53} is filed as 52.
  feed(31008, {{"usID", 20001}, {"flC", {52, 53}}, {"ca", 12}});
  feed(31008, {{"usID", kMe}, {"flC", 54}, {"ca", 13}});
  EXPECT_EQ(calls(), (std::vector<std::string>{"otherFlower"}));
  ASSERT_EQ(store()._flowActionData.size(), 2u);
  EXPECT_EQ(store()._flowActionData[0].actionCard, 52);
  EXPECT_EQ(store()._flowActionData[1].plyerCard, 13);
}

// Rows are matched by user id, not by position: the list below is in neither seat nor server order
// and leaves out 20002, who sits at seat 2.
TEST_F(MjProcessorTest, AResultMatchesRowsBySeatAndGivesAMissingSeatADefaultRow) {
  feed(31001, gameStart());
  json rows = json::array();
  rows.push_back({{"usID", 20003}, {"niN", "c"}, {"toG", -2}, {"laC", 0}});
  rows.push_back({{"usID", kMe}, {"niN", "me"}, {"toG", 6}, {"laC", 27}});
  rows.push_back({{"usID", 20001}, {"niN", "a"}, {"toG", -4}});
  feed(31006, {{"wi", 2}, {"haHC", 1}, {"scI", rows}});
  const MjGameOverData& over = *store()._gameOverData;
  ASSERT_EQ(over.scoreItems.size(), 4u);
  EXPECT_EQ(over.scoreItems.at(1).getNickName(), "me");
  EXPECT_EQ(over.scoreItems.at(2).getUserId(), 20002);  // no row: its id and nickname
  EXPECT_EQ(over.scoreItems.at(2).getNickName(), "p20002");
  EXPECT_EQ(over.scoreItems.at(3).getNickName(), "c");
  EXPECT_EQ(over.scoreItems.at(4).getNickName(), "a");
  EXPECT_EQ(over.winType, 2);
  EXPECT_EQ(store().getHuMj(), 27);
  EXPECT_TRUE(store().getGameOver());
  EXPECT_EQ(calls().back(), "gameOver");
}

TEST_F(MjProcessorTest, ASnapshotRebuildsSeatsMeldsAndThePaoFlags) {
  auto snapshot = [](std::vector<int> bets, bool paoHand) {
    json players = json::array();
    std::vector<std::int64_t> ids = {kMe, 20001, 20002, 20003};
    for (std::size_t i = 0; i < ids.size(); ++i) {
      json p = player(ids[i], "x", 2);
      p["usS"] = 2;
      p["caN"] = 13;
      p["xiN"] = bets[i];
      p["opC"] = {21};
      p["opCT"] = {2};
      p["diC0"] = {0, 11, -1, 12};
      players.push_back(p);
    }
    // Two wild tile keys with different values, la 33 and la1 15: a snapshot has to take la. xi is
    // a list, [1] for a hand with pao bets and empty for one without.
    return json{{"plN", 4}, {"usII", players}, {"neUID", 20001}, {"acC", 21}, {"DoC", 0}, {"la", 33},
                {"la1", 15}, {"plID", "9-9"}, {"xi", paoHand ? json{1} : json::array()}};
  };
  // The -1 at seat 3 is a bet still open, so neither the betting nor the deal counts as finished.
  feed(31009, snapshot({0, 1, -1, 2}, true));
  EXPECT_FALSE(store().getXiaPaoFinished());
  EXPECT_FALSE(store().getPlayer(1)->getFapaiFished());
  EXPECT_EQ(store().getLaizi(), 33);
  EXPECT_EQ(store()._gameStartData->firstplay, 20001);
  EXPECT_EQ(store()._gameStartData->playCard, 21);
  EXPECT_EQ(store().getPlayer(2)->m_disCards, (std::vector<int>{11, 12}));
  EXPECT_EQ(store().getPlayer(2)->getSex(), 1);
  EXPECT_EQ(store().getPlayer(3)->getPaoNum(), -1);
  EXPECT_EQ(calls().back(), "resume");

  // The 0 at seat 1 counts as a bet already made and does not keep the betting open.
  feed(31009, snapshot({0, 1, 2, 2}, true));
  EXPECT_TRUE(store().getXiaPaoFinished());
  EXPECT_TRUE(store().getAllPlayerHasXiaPao());
  EXPECT_TRUE(store().getPlayer(1)->getFapaiFished());
  // Set back by hand, or the true below could be left over from the snapshot before. With xi
  // empty, the four -1 values do not hold the hand up.
  store().setXiaPaoFinished(false);
  feed(31009, snapshot({-1, -1, -1, -1}, false));
  EXPECT_TRUE(store().getXiaPaoFinished());
}

TEST_F(MjProcessorTest, TheStoreResetsPerRoundAndClearsTheHandRecords) {
  feed(31001, gameStart());
  // An empty result still gives the seats default rows and sets the game over flag, so
  // initAuxiliaryData has something to clear.
  feed(31006, {{"scI", json::array()}});
  store().getPlayer(1)->setCanPlay(true);
  store()._defaultChar = MjDefaultChar{1, 2, 3, std::nullopt};
  store()._flowActionData.push_back(FlowActionData{});
  store().initAuxiliaryData();
  EXPECT_FALSE(store().getGameOver());
  EXPECT_TRUE(store()._gameOverData->scoreItems.empty());
  EXPECT_FALSE(store().getPlayer(1)->getCanPlay());

  // With true the start record goes, but the seats, _defaultChar and the flower queue stay; the
  // call with false further down removes the players too.
  store().clearHandRecords(true);
  EXPECT_FALSE(store()._gameStartData);
  EXPECT_NE(store().getPlayer(1), nullptr);
  EXPECT_TRUE(store()._defaultChar);
  EXPECT_EQ(store()._flowActionData.size(), 1u);
  store().clearHandRecords(false);
  EXPECT_TRUE(store()._players.empty());
  EXPECT_EQ(store().getPlayerIndexById(0), 0);
  EXPECT_EQ(store().getBanPosition(), 1);
  EXPECT_TRUE(store().getRoomInfo().empty());
}

// Comparing the whole object makes an extra key fail as surely as a missing one; the lines that
// index one key check only its value.
TEST_F(MjProcessorTest, TheSentBodiesCarryExactlyTheirKeys) {
  const std::optional<rizirave::PlayId> id = rizirave::PlayId{"123456-1"};
  EXPECT_EQ(turnOutBody(id, kMe, 21), (json{{"plID", "123456-1"}, {"usID", kMe}, {"ca", 21}}));
  // Without a tile list the cbC key is left out altogether, while the empty vector further down
  // sends an empty list.
  EXPECT_EQ(actionBody(id, kMe, 2, 1, 21, std::nullopt),
            (json{{"plID", "123456-1"}, {"usID", kMe}, {"acID", 2}, {"acR", 1}, {"acC0", 21}}));
  EXPECT_EQ(actionBody(id, kMe, 1, 1, 14, std::vector<int>{13, 14, 47})["cbC"], (json{13, 14, 47}));
  EXPECT_EQ(actionBody(id, kMe, 1, 1, 14, std::vector<int>{})["cbC"], json::array());
  EXPECT_EQ(substituteBody(kMe, 0), (json{{"maPI", kMe}, {"isM", 0}}));
  EXPECT_EQ(chatBody(10007, kMe, "hi"), (json{{"gaPI", 10007}, {"usI", kMe}, {"co", "hi"}}));
  // The last argument is passed but gets no key in a body of type 2; type 3 sends it as reI.
  EXPECT_EQ(defaultCharBody(10007, kMe, 2, 3, 20001), (json{{"gaPI", 10007}, {"usI", kMe}, {"ty", 2}, {"emI", 3}}));
  EXPECT_EQ(defaultCharBody(10007, kMe, 3, 3, 20001)["reI"], 20001);
  EXPECT_EQ(continueBody(10007, 123456, 1), (json{{"gaI", 10007}, {"roI", 123456}, {"ty", 1}}));
  EXPECT_EQ(resumeBody(id), (json{{"plID", "123456-1"}}));
}

}  // namespace
}  // namespace app::test
