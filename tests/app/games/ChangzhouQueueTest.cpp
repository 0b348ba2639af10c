// The changzhou game's messages in process: one queued record on show at a time, moved on by the
// table's tags, the busy flag, the hand result held behind the queue, the result rows' flowers,
// the snapshot's pao flags and the refused action's own snapshot request.
#include <algorithm>
#include <memory>
#include <utility>
#include <variant>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../ShellTestSupport.h"
#include "GameSocketFixture.h"
#include "app/games/doziriruzid/mediator/MjMediator.h"
#include "app/games/doziriruzid/mediator/RecordPacer.h"
#include "app/games/doziriruzid/mediator/game/GameLayer.h"
#include "app/games/doziriruzid/proxy/MjGameSocketProcesser.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"
#include "app/hall/data/UserInfo.h"
#include "GameRules.h"

namespace app::test {
namespace {

using nlohmann::json;
using rizirave::Define;
using rizirave::MjMediator;

constexpr std::int64_t kMe = 10086;

// Writes down what reaches the mediator, with the record each call shows.
class QueueMediator : public doziriruzid::MjMediator {
 public:
  std::vector<std::string> calls;

  void adopt(std::shared_ptr<rizirave::GameLayer> layer) { replaceGameLayer(std::move(layer)); }

  // The hand's reset without the table root's opening (its deal would end by itself).
  void on_gameStart() override { rizirave::MjProxy::getInstance().initAuxiliaryData(); }
  void on_removeContinueReady() override {}
  void on_playCard(const rizirave::PlayCardData& record) override {
    calls.push_back("playCard " + std::to_string(record.playCard));
  }
  void on_action(const rizirave::ActionData& record) override {
    calls.push_back("action " + std::to_string(record.actionID));
  }
  void on_flowaction() override {
    const auto* head = store().queueHead();
    const auto* record = head ? std::get_if<rizirave::MjActionData>(&head->msg_v) : nullptr;
    calls.push_back("flowaction " + std::to_string(record ? record->actionCard : 0));
  }
  void on_flower() override { calls.push_back("flower"); }
  void on_otherFlower() override { calls.push_back("otherFlower"); }
  void on_dispenseCard(const rizirave::MjDispenseData& record) override {
    calls.push_back("draw " + std::to_string(record.card));
  }
  void on_msgGameOver() override { calls.push_back("gameOver"); }
  void on_msgResume() override { calls.push_back("resume"); }
  void requestResumeGame() override { calls.push_back("requestResume"); }

  static doziriruzid::MjProxy& store() { return *doziriruzid::MjProxy::current(); }
};

json gameStart() {
  json players = json::array();
  for (std::int64_t id : std::vector<std::int64_t>{kMe, 20001, 20002, 20003}) {
    players.push_back({{"usID", id}, {"niN", "p" + std::to_string(id)}, {"se", 1}});
  }
  return {{"plN", 4}, {"usII", players}, {"baUID", kMe}, {"clC", {11, 12, 13}}, {"plID", "88-1"}, {"la1", 15}};
}

class ChangzhouQueueTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    m_scene = runScene();
    kUserInfo().setUserId(kMe);
    rizirave::MjProxy::setFactory([] { return std::make_shared<doziriruzid::MjProxy>(); });
    ::test::setGame(rizirave::MjProxy::create(), Define::gameId_changzhou);
    MjMediator::setFactory([] { return std::make_shared<QueueMediator>(); });
    m_mediator = static_cast<QueueMediator*>(&MjMediator::getInstance());
    // A table root in the running scene, made with the mediator's pacer as the mediator makes it.
    m_root = doziriruzid::GameLayer::create(rizirave::MjProxy::getInstance(), m_mediator->pacer(), false);
    m_mediator->adopt(m_root);
    m_scene->addChild(m_root);
  }
  void TearDown() override {
    m_root->removeFromParent();
    m_root.reset();
    MjMediator::releaseInstance();
    MjMediator::setFactory({});
    rizirave::MjProxy::releaseInstance();
    rizirave::MjProxy::setFactory({});
    ShellTest::TearDown();
  }

  void feed(int cmd, const json& body) { m_mediator->getSocketProcesser()->onReceivePacket(cmd, body); }
  doziriruzid::MjProxy& store() { return QueueMediator::store(); }
  doziriruzid::RecordPacer& pacer() { return m_mediator->pacer(); }
  std::vector<std::string> take() { return std::exchange(m_mediator->calls, {}); }

  engine::ScenePtr m_scene;
  std::shared_ptr<rizirave::GameLayer> m_root;
  QueueMediator* m_mediator = nullptr;
};

TEST_F(ChangzhouQueueTest, TheMediatorMakesTheChangzhouProcessor) {
  EXPECT_NE(dynamic_cast<doziriruzid::MjGameSocketProcesser*>(m_mediator->getSocketProcesser().get()), nullptr);
}

TEST_F(ChangzhouQueueTest, OneRecordShowsAtATimeAndTheTablesTagsMoveTheQueueOn) {
  feed(31001, gameStart());
  take();
  feed(31003, {{"pl", 20001}, {"plC", 21}, {"neP", 20002}});
  feed(31004, {{"acID", 2}, {"acR", 1}, {"acC0", 21}, {"cbC", {21, 21, 21}}, {"usID", 20002}});
  feed(31004, {{"acID", 23}, {"acR", 1}, {"acC0", 52}, {"ca", 17}, {"usID", 20002}});
  feed(31011, {{"plID", "88-1"}, {"usID", kMe}, {"ca", 19}});
  feed(31008, {{"usID", 20003}, {"flC", 53}, {"ca", 18}});  // joins the flower queue, calls nothing
  feed(31004, {{"acID", 29}, {"acC0", 1}, {"usID", 20003}});  // a pao bet never queues
  EXPECT_EQ(take(), std::vector<std::string>{});
  EXPECT_EQ(store()._msgCache.size(), 4u);
  EXPECT_EQ(store()._flowActionData.size(), 1u);
  EXPECT_FALSE(store().getIsOnAction());

  // The own deal ends: only the head shows, and stays at the head while it does.
  pacer().ownDealt(store());
  EXPECT_EQ(take(), std::vector<std::string>{"playCard 21"});
  EXPECT_TRUE(store().getIsOnAction());
  EXPECT_EQ(store()._msgCache.size(), 4u);

  pacer().showEnded(store(), "playCard");
  EXPECT_EQ(take(), std::vector<std::string>{"action 2"});
  EXPECT_EQ(store().getCurrentAction(), "playCard");
  pacer().showEnded(store(), "gameaciton");
  EXPECT_EQ(take(), std::vector<std::string>{"flowaction 52"});
  EXPECT_EQ(store()._actionData->actionID, 2);  // a flower replacement is not the last action
  pacer().showEnded(store(), "flower");
  EXPECT_EQ(take(), std::vector<std::string>{"draw 19"});
  EXPECT_EQ(store().getCurrentAction(), "flower");
  // One record left: the busy flag clears 0.1 s later, by the pacer's timer.
  EXPECT_TRUE(store().getIsOnAction());
  step(0.075);
  EXPECT_TRUE(store().getIsOnAction());
  step(0.05);
  EXPECT_FALSE(store().getIsOnAction());

  // A call without a tag keeps the current action; after the deal a lone record shows at once
  // and a second one waits behind it.
  pacer().showEnded(store());
  EXPECT_EQ(store().getCurrentAction(), "flower");
  EXPECT_TRUE(store()._msgCache.empty());
  feed(31003, {{"pl", kMe}, {"plC", 19}, {"neP", 20001}});
  feed(31011, {{"plID", "88-1"}, {"usID", 20001}, {"ca", 0}});
  EXPECT_EQ(take(), std::vector<std::string>{"playCard 19"});
  pacer().showEnded(store(), "playCard");
  EXPECT_EQ(take(), std::vector<std::string>{"draw 0"});
}

TEST_F(ChangzhouQueueTest, ANewHandEmptiesTheQueueAndFreesTheOwnDiscard) {
  feed(31001, gameStart());
  pacer().ownDealt(store());
  feed(31003, {{"pl", 20001}, {"plC", 21}});
  feed(31003, {{"pl", 20002}, {"plC", 22}});
  EXPECT_TRUE(store().getIsOnAction());
  feed(31001, gameStart());
  EXPECT_TRUE(store()._msgCache.empty());
  EXPECT_FALSE(store().getIsOnAction());
  take();
  pacer().showEnded(store(), "playCard");  // a late end of the old hand's animation
  EXPECT_EQ(take(), std::vector<std::string>{});

  // A discard before any seat waits in the queue.
  ::test::setGame(rizirave::MjProxy::create(), Define::gameId_changzhou);
  feed(31003, {{"pl", 20001}, {"plC", 21}});
  EXPECT_EQ(take(), std::vector<std::string>{});
  EXPECT_EQ(store()._msgCache.size(), 1u);
}

TEST_F(ChangzhouQueueTest, TheHandResultWaitsBehindTheQueueAndItsRowsKeepTheirFlowers) {
  feed(31001, gameStart());
  pacer().ownDealt(store());
  feed(31003, {{"pl", 20001}, {"plC", 21}});
  feed(31004, {{"acID", 8}, {"acR", 1}, {"acC0", 21}, {"usID", kMe}});
  take();
  json rows = json::array();
  rows.push_back({{"usID", kMe}, {"niN", "me"}, {"laC", 27}, {"flC", {51, 99, 52}}});
  rows.push_back({{"usID", 20001}, {"niN", "a"}});
  feed(31006, {{"wi", 1}, {"scI", rows}});
  const auto& over = *store()._gameOverData;
  EXPECT_EQ(over.scoreItems.at(1).flowerCards, (std::vector<int>{51, 52}));
  EXPECT_TRUE(over.scoreItems.at(2).flowerCards.empty());
  EXPECT_EQ(store().getHuMj(), 21);  // from the performed hu, not from the row's tile
  // Two records queued: the result comes 2.5 s after it arrived.
  step(2.45);
  EXPECT_EQ(take(), std::vector<std::string>{});
  step(0.1);
  EXPECT_EQ(take(), std::vector<std::string>{"gameOver"});

  store().dropPending();
  feed(31006, {{"scI", rows}});
  EXPECT_EQ(take(), std::vector<std::string>{"gameOver"});
}

TEST_F(ChangzhouQueueTest, ASnapshotKeepsNoDoorCardAndOnlyAnUnbetSeatHoldsThePaoFlagsBack) {
  auto snapshot = [](int bet, bool paoHand) {
    json players = json::array();
    for (std::int64_t id : std::vector<std::int64_t>{kMe, 20001, 20002, 20003}) {
      players.push_back({{"usID", id}, {"niN", "x"}, {"xiN", id == 20002 ? bet : 1}});
    }
    return json{{"plN", 4}, {"usII", players}, {"DoC", 19}, {"plID", "88-2"},
                {"xi", paoHand ? json{1} : json::array()}};
  };
  struct Case {
    int bet;
    bool paoHand;
    bool finished;
  };
  for (const Case& c : {Case{-1, true, false}, Case{-1, false, false}, Case{0, false, true}, Case{2, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.bet << " " << c.paoHand);
    store().setXiaPaoFinished(false);
    store().setAllPlayerHasXiaPao(false);
    feed(31009, snapshot(c.bet, c.paoHand));
    EXPECT_EQ(store().getXiaPaoFinished(), c.finished);
    EXPECT_EQ(store().getAllPlayerHasXiaPao(), c.finished);
    EXPECT_EQ(store()._gameStartData->dispenseCard, 19);
    EXPECT_EQ(store()._gameStartData->doorcard, 0);
  }
}

// The changzhou table root moves the queue on when each record's show is over.
class TableMediator : public doziriruzid::MjMediator {
 public:
  void adopt(std::shared_ptr<rizirave::GameLayer> layer) { replaceGameLayer(std::move(layer)); }
};

class ChangzhouTableQueueTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    m_scene = runScene();
    kUserInfo().setUserId(kMe);
    rizirave::MjProxy::setFactory([] { return std::make_shared<doziriruzid::MjProxy>(); });
    m_store = static_cast<doziriruzid::MjProxy*>(&rizirave::MjProxy::create());
    ::test::setGame(*m_store, Define::gameId_changzhou);
    MjMediator::setFactory([] { return std::make_shared<TableMediator>(); });
    m_mediator = static_cast<TableMediator*>(&MjMediator::getInstance());
    m_root = newRoot();
    const std::int64_t ids[] = {kMe, 20001, 20002, 20003};
    for (int seat = 1; seat <= 4; ++seat) {
      auto player = m_store->newPlayer();
      player->setUserId(ids[seat - 1]);
      m_store->_players[seat] = player;
      m_store->_userIds[seat] = ids[seat - 1];
    }
    m_store->getPlayer(1)->setFapaiFished(true);
  }
  void TearDown() override {
    m_root->removeFromParent();
    m_root.reset();
    MjMediator::releaseInstance();
    MjMediator::setFactory({});
    rizirave::MjProxy::releaseInstance();
    rizirave::MjProxy::setFactory({});
    ShellTest::TearDown();
  }

  std::shared_ptr<doziriruzid::GameLayer> newRoot() {
    auto root = doziriruzid::GameLayer::create(rizirave::MjProxy::getInstance(), m_mediator->pacer(), false);
    m_mediator->adopt(root);
    m_scene->addChild(root);
    return root;
  }
  void feed(int cmd, const json& body) { m_mediator->getSocketProcesser()->onReceivePacket(cmd, body); }
  // A draw of the left seat, queued behind the record under test.
  void feedFollower() { feed(31011, {{"plID", "88-1"}, {"usID", 20003}, {"ca", 0}}); }

  engine::ScenePtr m_scene;
  doziriruzid::MjProxy* m_store = nullptr;
  TableMediator* m_mediator = nullptr;
  std::shared_ptr<doziriruzid::GameLayer> m_root;
};

TEST_F(ChangzhouTableQueueTest, EachRecordMovesTheQueueOnWithItsTagWhenItsShowIsOver) {
  struct Case {
    const char* what;
    int cmd;
    json body;
    const char* tag;  // "" for a release without a tag
    double at;
  };
  const std::vector<Case> cases = {
      {"another's draw", 31011, {{"plID", "88-1"}, {"usID", 20001}, {"ca", 0}}, "dispenseCard", 0.6},
      {"the own draw", 31011, {{"plID", "88-1"}, {"usID", kMe}, {"ca", 19}}, "dispenseCard", 0.6},
      {"a discard", 31003, {{"pl", 20001}, {"plC", 21}, {"neP", 20002}}, "playCard", 1.0},
      {"a repeated discard", 31003, {{"pl", 20002}, {"plC", 22}, {"re", 1}}, "", 1.0},
      {"another's peng", 31004,
       {{"acID", 2}, {"acR", 1}, {"acC0", 21}, {"cbC", {21, 21, 21}}, {"usID", 20002}, {"laPUID", 20001}},
       "gameaciton", 0.5},
      {"another's flower", 31004, {{"acID", 23}, {"acR", 1}, {"acC0", 52}, {"ca", 17}, {"usID", 20002}}, "flower",
       0.6},
      // The own flower is moved on by the own view when it has flown (ChangzhouOwnSeatTest).
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_store->dropPending();
    step(2);  // the last case's timers run out on an empty queue
    m_store->setCurrentAction("none");
    feed(c.cmd, c.body);
    feedFollower();
    ASSERT_EQ(m_store->_msgCache.size(), 2u);
    const std::size_t kind = m_store->queueHead()->msg_v.index();
    step(c.at - 0.03);
    EXPECT_EQ(m_store->_msgCache.size(), 2u);
    EXPECT_EQ(m_store->queueHead()->msg_v.index(), kind);
    EXPECT_EQ(m_store->getCurrentAction(), "none");
    step(0.06);
    ASSERT_EQ(m_store->_msgCache.size(), 1u);
    EXPECT_EQ(m_store->getCurrentAction(), *c.tag ? c.tag : "none");
    // The follower is on show now and has its own turn.
    EXPECT_EQ(std::get<rizirave::MjDispenseData>(m_store->queueHead()->msg_v).userId, 20003);
  }
}

TEST_F(ChangzhouTableQueueTest, FlowersShowOneAtATimeFromTheQueuedRecordAndNeverStartTwice) {
  feed(31004, {{"acID", 23}, {"acR", 1}, {"acC0", 52}, {"ca", 17}, {"usID", 20001}});
  feed(31004, {{"acID", 23}, {"acR", 1}, {"acC0", 53}, {"ca", 18}, {"usID", 20002}});
  feed(31004, {{"acID", 23}, {"acR", 1}, {"acC0", 54}, {"ca", 19}, {"usID", kMe}});
  feedFollower();
  // Each flower is the queued record itself; the store's flower list stays unused.
  EXPECT_TRUE(m_store->_flowActionData.empty());
  auto count = [&](const char* call) {
    const auto& calls = m_root->calls();
    return std::count_if(calls.begin(), calls.end(), [call](const char* c) { return std::string(c) == call; });
  };
  EXPECT_EQ(count("on_otherFlower"), 1);

  // A second start of the head on show is refused, so the queue moves on once.
  m_root->on_flower();
  m_root->on_otherFlower();
  step(0.57);
  EXPECT_EQ(m_store->_msgCache.size(), 4u);
  step(0.06);  // 0.63: the second flower
  EXPECT_EQ(m_store->_msgCache.size(), 3u);
  EXPECT_EQ(count("on_otherFlower"), 3);  // the refused second call, then the second flower
  // 1.23: the own flower came at 1.2; with no own seat to show it, the queue did not wait on
  // it and the draw behind it shows.
  step(0.6);
  ASSERT_EQ(m_store->_msgCache.size(), 1u);
  EXPECT_FALSE(m_store->getBuHua());
  EXPECT_EQ(m_store->getCurrentAction(), "flower");
  EXPECT_EQ(std::get<rizirave::MjDispenseData>(m_store->queueHead()->msg_v).userId, 20003);
}

TEST_F(ChangzhouTableQueueTest, AfterEachOpeningFlowerTheClockPointsBackAtTheBanker) {
  rizirave::GameStartData start;
  start.bankPlay = kMe;
  start.firstplay = kMe;
  start.dice = {3, 4};
  start.t_closeCards = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25};
  m_store->_gameStartData = start;
  m_root->on_gameStart();  // the table with its clock and seats, dealt
  step(7);
  rizirave::Clock* clock = m_root->getClock();
  ASSERT_NE(clock, nullptr);
  feed(31004, {{"acID", 23}, {"acR", 1}, {"acC0", 52}, {"ca", 17}, {"usID", 20001}});
  feed(31004, {{"acID", 23}, {"acR", 1}, {"acC0", 53}, {"ca", 18}, {"usID", 20002}});
  EXPECT_EQ(clock->_point, 2) << "each flower points at its seat";
  step(0.63);
  EXPECT_EQ(clock->_point, 3);
  step(0.6);
  EXPECT_EQ(clock->_point, 1) << "the banker's turn again";

  // In play a flower is drawn on its seat's own turn: the clock stays there.
  feed(31003, {{"pl", 20001}, {"plC", 21}, {"neP", 20002}});
  feed(31004, {{"acID", 23}, {"acR", 1}, {"acC0", 54}, {"ca", 19}, {"usID", 20002}});
  step(1.03);
  EXPECT_EQ(clock->_point, 3);
  step(0.6);
  EXPECT_EQ(clock->_point, 3);
}

TEST_F(ChangzhouTableQueueTest, AReplacedRootMovesNothingOn) {
  feed(31003, {{"pl", 20001}, {"plC", 21}});  // the first root would move it on at 1 s
  step(0.6);
  auto first = m_root;
  m_root = newRoot();
  EXPECT_TRUE(m_store->_msgCache.empty());
  feed(31003, {{"pl", 20002}, {"plC", 22}});  // the new root's: moved on at 1.6 s
  feedFollower();
  step(0.5);  // 1.1
  EXPECT_EQ(m_store->_msgCache.size(), 2u);
  EXPECT_EQ(m_store->getCurrentAction(), "");
  step(0.55);  // 1.65
  EXPECT_EQ(m_store->_msgCache.size(), 1u);
  EXPECT_EQ(m_store->getCurrentAction(), "playCard");

  // A root that left the scene while showing moves nothing on either.
  m_root->removeFromParent();
  m_store->setCurrentAction("none");
  step(1);
  EXPECT_EQ(m_store->_msgCache.size(), 1u);
  EXPECT_EQ(m_store->getCurrentAction(), "none");
}

// The refused action's snapshot request, on the wire.
class ChangzhouRefusalTest : public GameSocketFixture {
 protected:
  void SetUp() override {
    GameSocketFixture::SetUp();
    rizirave::MjProxy::setFactory([] { return std::make_shared<doziriruzid::MjProxy>(); });
    ::test::setGame(rizirave::MjProxy::create(), Define::gameId_changzhou);
    MjMediator::setFactory([] { return std::make_shared<QueueMediator>(); });
    m_mediator = static_cast<QueueMediator*>(&MjMediator::getInstance());
  }
  void TearDown() override {
    MjMediator::releaseInstance();
    MjMediator::setFactory({});
    rizirave::MjProxy::setFactory({});
    GameSocketFixture::TearDown();
  }
  QueueMediator* m_mediator = nullptr;
};

TEST_F(ChangzhouRefusalTest, ARefusedActionAsksForTheSnapshotItselfWithoutTheSpinner) {
  startPeer(Json::object());
  open();
  auto& processer = *m_mediator->getSocketProcesser();
  processer.onReceivePacket(31001, gameStart());
  processer.onReceivePacket(31004, {{"opS", -1}, {"acID", 2}, {"usID", kMe}});
  ASSERT_TRUE(waitPeerFrames(1));
  const Json sent = peerFrames().back();
  EXPECT_EQ(sent.value("code", 0), 3);
  EXPECT_EQ(sent.value("command", 0), 30005);
  EXPECT_EQ(sent["body"], (Json{{"plID", "88-1"}}));
  EXPECT_FALSE(rizirave::MJLoadingView::hasInstance() && rizirave::MJLoadingView::getInstance().getVisible());
  EXPECT_EQ(m_mediator->calls, std::vector<std::string>{});

  // A refused discard still goes through the mediator's spinner road.
  processer.onReceivePacket(31002, {{"opS", -1}});
  EXPECT_EQ(m_mediator->calls, std::vector<std::string>{"requestResume"});
}

}  // namespace
}  // namespace app::test
