// What belongs to a moment of the table goes with it: the own flower's flag with its show, the
// automatic discard with the own turn, the clock's point with the flowers of the hand's start.
// The table is entered through the game manager and plays against the scripted server's table
// mode on 127.0.0.1; every message reaches the client inside a frame, the table's time is the
// engine's virtual clock, and touches go through the engine's dispatcher.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameSocketFixture.h"
#include "app/common/config.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/PlayLayer.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Menu.h"

namespace app::test {
namespace {

using rizirave::MjMediator;
using rizirave::MjProxy;

constexpr std::int64_t kMe = 10086;

// The three other seats' 13 tiles each: no characters and no flowers, so nobody claims the
// player's tiles nor the player theirs.
const std::vector<std::vector<int>> kOthers = {{21, 21, 22, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27},
                                               {31, 31, 32, 32, 33, 33, 34, 34, 35, 35, 36, 36, 37},
                                               {41, 41, 42, 42, 43, 43, 44, 44, 45, 45, 46, 46, 38}};

// The wall with the player as the banker: its 14, the others' 13 each, then `draws` in order
// (the rest of the set follows shuffled).
Json bankerWall(const std::vector<int>& own, const std::vector<int>& draws = {}) {
  Json wall = Json::array();
  for (int t : own) wall.push_back(t);
  for (const auto& other : kOthers) {
    for (int t : other) wall.push_back(t);
  }
  for (int t : draws) wall.push_back(t);
  return wall;
}

// The wall with the seat after the player as the banker (server seat 2): it deals first with a
// 14th tile, the player's 13 come last.
Json wallWithBankerAfter(const std::vector<int>& own) {
  Json wall = Json::array();
  for (const auto& other : kOthers) {
    for (int t : other) wall.push_back(t);
  }
  wall.insert(wall.begin() + 13, 27);
  for (int t : own) wall.push_back(t);
  return wall;
}

const std::vector<int> kOwnWithFlower = {51, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15};
// Ready once a 19 goes (it waits on 15 alone); the draws 18 and 17 each match a tile held and
// complete nothing.
const std::vector<int> kOwnReady = {11, 11, 12, 12, 13, 13, 14, 15, 15, 16, 17, 18, 19, 19};
const std::vector<int> kDrawsAfterTing = {29, 39, 47, 18, 28, 37, 47, 17};
// The player's draw after ting is a tile the hand does not hold.
const std::vector<int> kDrawUnheldAfterTing = {29, 39, 47, 28};

class TableLifetimesTest : public GameSocketFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameSocketFixture::SetUp();
    m_gameId = G().CONFIG_GAEMID;
    G().CONFIG_GAEMID = GetParam();
    FriendRoomInfo::releaseInstance();
    // The table's discard requests, with the moment each was asked for.
    m_sendListener = rizirave::kVAViroru().addCustomEventListener(
        rizirave::MJ_EVENT::MSG_SEND, [this](const rizirave::MjCustomEvent& e) {
          if (e.argCount() >= 2 && e.intAt(0) == 31002) m_discards.push_back({now(), static_cast<int>(e.intAt(1))});
        });
  }
  void TearDown() override {
    rizirave::kVAViroru().removeEventListener(m_sendListener);
    GameSocketFixture::TearDown();
    G().CONFIG_GAEMID = m_gameId;
    FriendRoomInfo::releaseInstance();
  }

  // A room of the table mode that fills and starts at once, the table entered at its start as
  // the waiting room does, and the client's frames run until the own hand is dealt.
  // With `beforeDeal`, the client's frames wait (in real time) until it holds: what the server
  // sends by then reaches the client while its own hand is being dealt.
  void sitAtTable(const Json& keys, const std::function<bool()>& beforeDeal = {}) {
    Json scenario{{"kind", "table"},
                  {"game_id", GetParam()},
                  {"room_script", Json::array({{{"do", "join"}, {"after", 0.05}},
                                               {{"do", "join"}, {"after", 0.05}},
                                               {{"do", "join"}, {"after", 0.05}},
                                               {{"do", "start"}, {"after", 0.05}}})},
                  {"pao", false},
                  {"bots", Json::array()},
                  {"bot_delay", 0.05},
                  {"deal_delay", 0.1},
                  {"turn_timeout", 60},
                  {"claim_timeout", 60}};
    scenario.update(keys);
    startPeer(scenario);
    m_entry = std::make_shared<RecordingProcesser>(&m_enter, std::initializer_list<int>{22016});
    sm().addSocketProcesser(m_entry);
    open();
    sm().send(CODE_TYPE_HALL, HallSocketCmd::CODE_SEND_LOGIN, Json{{"usI", kMe}, {"ve", "1.0.0"}, {"gaI", GetParam()}});
    FriendRoomSocketProcesser::sendRoomCreate(Json{{"roS", "8"}, {"RoFS", "1"}, {"wa", ""}, {"gaI", GetParam()}});
    ASSERT_TRUE(pump([] { return MjProxy::current() && MjProxy::current()->_gameStartData; })) << "no hand";
    if (beforeDeal) {
      ASSERT_GT(testsupport::pollUntil([] {}, beforeDeal, 5000), 0) << "the server never got there";
    }
    ASSERT_TRUE(play([] {
      const rizirave::Player* own = store().getPlayer(1);
      return own && own->getFapaiFished() && root() && root()->getPlayLayer() && root()->getPlayLayer()->getOwnSeat();
    })) << "the own hand was not dealt";
  }

  // Frames of the virtual clock, one at a time with a short real pause for the bytes, until
  // `done` holds.
  static bool play(const std::function<bool()>& done, int maxFrames = 2000) {
    return testsupport::pollUntil([] { director().stepFrames(1); }, done, maxFrames) > 0;
  }
  static MjProxy& store() { return MjProxy::getInstance(); }
  static rizirave::GameLayer* root() { return MjMediator::current() ? MjMediator::current()->getGameLayer() : nullptr; }
  static std::vector<rizirave::MjPtr>& hand() { return store().getPlayer(1)->cards; }
  // A message of the game, sent by the server to the client now.
  void push(int command, const Json& body) {
    ASSERT_TRUE(m_peer->command("push " + Json{{"code", 3}, {"command", command}, {"body", body}}.dump()));
  }
  // The bodies of that command the server received.
  std::vector<Json> received(int command) const {
    std::vector<Json> out;
    for (const Json& f : sentFrames(command)) out.push_back(f["body"]);
    return out;
  }

  // A touch down and up at a point, handled in a frame, then the play layer's gap between
  // touches.
  static void tap(engine::Vec2 p) {
    engine::EventDispatcher& input = director().getEventDispatcher();
    input.dispatchTouchBegan(1, p);
    input.dispatchTouchEnded(1, p);
    director().stepFrames(1);
    director().advance(rizirave::PlayLayer::kTouchGap);
  }
  // Two taps on the own hand's tile of that value: the discard by touch.
  static void discardByTouch(int value) {
    auto it = std::find_if(hand().begin(), hand().end(),
                           [value](const rizirave::MjPtr& t) { return t->getValue() == value; });
    ASSERT_NE(it, hand().end()) << value << " is not in the hand";
    const engine::Vec2 at = (*it)->getPosition();
    tap(at);
    tap(at);
  }

  static double now() { return engine::ticksToSeconds(director().getTotalTicks()); }
  static bool lastDiscardIs(std::int64_t by, int tile) {
    const auto& d = store()._playCardData;
    return d && d->playedbyID == by && d->playCard == tile;
  }
  // The banker's first turn declares ting with the 19: the ting choice open, then two taps.
  void declareTing() {
    store().getPlayer(1)->setHasClickTing(true);
    ASSERT_NO_FATAL_FAILURE(discardByTouch(19));
    ASSERT_TRUE(play([] { return lastDiscardIs(kMe, 19); })) << "no echo of the ting's discard";
    ASSERT_TRUE(store().getPlayer(1)->getHasSendTing());
    ASSERT_TRUE(received(31002).empty()) << "the ting's discard goes as the ting";
  }
  // Runs the table until the player's discards of these tiles have all been echoed.
  static bool echoed(std::vector<int> tiles) {
    return play(
        [&] {
          const auto& d = store()._playCardData;
          if (d && d->playedbyID == kMe) std::erase(tiles, d->playCard);
          return tiles.empty();
        },
        8000);
  }

  void sitForThePeng();

  struct Timed {
    double at;
    int tile;
  };
  std::vector<Timed> m_discards;
  rizirave::VAViroru::ListenerPtr m_sendListener;

  struct Enter : SocketProcesserDelegate {
    void handleSocketCmd(int, const Json& body) override { kGameManager().enterFriendRoomGame(body); }
  } m_enter;
  std::shared_ptr<RecordingProcesser> m_entry;
  int m_gameId = 0;
};

// --- the own flower's flag ----------------------------------------------------------------------

TEST_P(TableLifetimesTest, ASnapshotInTheOwnFlowersFlightEndsItsFlagAndTheHandTakesATouchDiscard) {
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"flowers", true}, {"wall", bankerWall(kOwnWithFlower)}}));
  ASSERT_TRUE(play([] { return store().getBuHua(); })) << "the own flower never flew";

  // The player's own resync lands in the flight: the table is built again from the snapshot.
  rizirave::GameLayer* flying = root();
  MjMediator::current()->requestResumeGame();
  ASSERT_TRUE(pump([&] { return root() != flying && root() && root()->isResume(); })) << "no rebuild";
  EXPECT_FALSE(store().getBuHua()) << "the flag outlived the flight it belonged to";

  // The snapshot gives the banker the turn: two taps discard.
  director().advance(1.5);
  const std::size_t before = received(31002).size();
  ASSERT_NO_FATAL_FAILURE(discardByTouch(15));
  ASSERT_TRUE(pump([&] { return received(31002).size() > before; })) << "the touch discard was refused";
  EXPECT_EQ(received(31002).back()["ca"], 15);
}

TEST_P(TableLifetimesTest, AnOwnFlowerThatCannotBeShownBehindAValidOneEndsTheFlagWithTheChain) {
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"flowers", true}, {"wall", bankerWall(kOwnWithFlower)}}));
  ASSERT_TRUE(play([] { return store().getBuHua(); })) << "the own flower never flew";
  // A second own flower that names no flower arrives while the first is in flight.
  ASSERT_NO_FATAL_FAILURE(push(31004, {{"usID", kMe}, {"acID", 23}, {"acR", 1}, {"acC0", 0}, {"ca", 0}}));
  settle();
  director().advance(2.0);
  EXPECT_FALSE(store().getBuHua()) << "the chain ended, its flag did not";

  const std::size_t before = received(31002).size();
  ASSERT_NO_FATAL_FAILURE(discardByTouch(15));
  ASSERT_TRUE(pump([&] { return received(31002).size() > before; })) << "the touch discard was refused";
}

// --- the automatic discard after ting -----------------------------------------------------------

TEST_P(TableLifetimesTest, AfterTingADrawWithNothingOfferedLeavesTheHandOnceAThirdOfASecondAfterItJoins) {
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"wall", bankerWall(kOwnReady, kDrawUnheldAfterTing)}}));
  ASSERT_NO_FATAL_FAILURE(declareTing());
  m_discards.clear();

  // The bots play; the player's draw (28) joins the hand.
  double joined = -1;
  ASSERT_TRUE(play([&] {
    if (joined < 0 && hand().size() == 14) joined = now();
    return !m_discards.empty();
  })) << "the drawn tile never left";
  ASSERT_GE(joined, 0);
  ASSERT_EQ(m_discards.size(), 1u);
  EXPECT_EQ(m_discards[0].tile, 28);
  EXPECT_NEAR(m_discards[0].at - joined, 0.3, 0.051);
  ASSERT_TRUE(echoed({28}));
  director().advance(1.0);
  settle();
  EXPECT_EQ(received(31002).size(), 1u) << "one discard for the turn";
  EXPECT_TRUE(received(30005).empty()) << "nothing asked for a rebuild";
  EXPECT_EQ(hand().size(), 13u);
}

TEST_P(TableLifetimesTest, InTrusteeshipAfterTingTheServersDiscardIsTheTurnsOnlyOne) {
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"wall", bankerWall(kOwnReady, kDrawsAfterTing)}}));
  ASSERT_NO_FATAL_FAILURE(declareTing());
  // The player hands the seat to the server.
  rizirave::kVAViroru().dispatchCustomEvent(rizirave::MJ_EVENT::MSG_SEND, {std::int64_t{30008}, std::int64_t{1}});
  ASSERT_TRUE(pump([] { return store().getSubstitute(); })) << "no trusteeship";

  // Two own turns whose drawn tile the hand holds already: the server lets each go.
  ASSERT_TRUE(echoed({18, 17})) << "the server's discards never came";
  director().advance(1.0);
  settle();
  EXPECT_TRUE(m_discards.empty()) << "the client discarded for itself in trusteeship";
  EXPECT_TRUE(received(31002).empty());
  EXPECT_TRUE(received(30005).empty()) << "nothing asked for a rebuild";
  EXPECT_EQ(hand().size(), 13u) << "one tile out per turn";
}

TEST_P(TableLifetimesTest, ARebuildInTrusteeshipKeepsItsOverlayAndTakesTheServersDiscardsOutOfTheHand) {
  // The bots think for a while, so the rebuild lands before the server's first discard.
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"wall", bankerWall(kOwnReady)}, {"bot_delay", 0.5}}));
  rizirave::kVAViroru().dispatchCustomEvent(rizirave::MJ_EVENT::MSG_SEND, {std::int64_t{30008}, std::int64_t{1}});
  ASSERT_TRUE(pump([] { return store().getSubstitute(); })) << "no trusteeship";
  // A snapshot (the player's own resync here; a reconnection's alike) rebuilds the table.
  rizirave::GameLayer* before = root();
  MjMediator::current()->requestResumeGame();
  ASSERT_TRUE(pump([&] { return root() != before && root() && root()->isResume(); })) << "no rebuild";
  EXPECT_TRUE(store().getSubstitute());
  EXPECT_NE(root()->getPlayLayer()->getRobotNode(), nullptr) << "no overlay to end the trusteeship";

  // The server plays two own turns; each echo takes its tile out of the rebuilt hand.
  std::set<int> echoes;  // by the wall's count left, which names each discard record
  ASSERT_TRUE(play(
      [&] {
        const auto& d = store()._playCardData;
        if (d && d->playedbyID == kMe && d->playCard != 0) echoes.insert(d->remainCount);
        return echoes.size() >= 2;
      },
      8000))
      << "no server discards";
  director().advance(0.5);
  settle();
  EXPECT_EQ(received(30005).size(), 1u) << "an echo asked for another rebuild";
  EXPECT_EQ(hand().size(), 13u);
  EXPECT_TRUE(m_discards.empty()) << "the client discarded for itself in trusteeship";
}

// --- a message the server repeats, a draw held for a flower ---------------------------------------

// The seat to the right deals first; the opposite seat lays out a dealt flower; the left seat's
// first discard is a 38, which the player may take. Everything up to that offer reaches the
// client while its own hand is dealt (held back until the deal ends). Then the draws of the
// next round, the player's last (16).
void TableLifetimesTest::sitForThePeng() {
  std::vector<std::vector<int>> seats = kOthers;
  seats[1].back() = 53;
  Json wall = Json::array();
  for (const auto& seat : seats) {
    for (int t : seat) wall.push_back(t);
  }
  wall.insert(wall.begin() + 13, 27);
  for (int t : {11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 15, 38, 38}) wall.push_back(t);
  for (int t : {29, 39, 28, 37, 46, 16}) wall.push_back(t);
  const auto offered = [this] {
    std::size_t discards = 0;
    for (const Json& r : m_peer->log().records("sent")) discards += r.value("command", 0) == 31003 ? 1 : 0;
    return discards >= 3;
  };
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"flowers", true}, {"banker", 2}, {"wall", wall}, {"discards", {{"4", {38}}}}},
                                     offered));
  ASSERT_TRUE(play([] { return root()->getPlayLayer()->getActionNode() != nullptr; })) << "no offer of the 38";
  // The player takes it at once, while the flower may still show.
  auto* bar = dynamic_cast<rizirave::ActionList*>(root()->getPlayLayer()->getActionNode());
  ASSERT_NE(bar, nullptr);
  auto* peng = dynamic_cast<engine::MenuItem*>(bar->getMenu()->getChildByName("action_2"));
  ASSERT_NE(peng, nullptr);
  peng->activate();
  ASSERT_TRUE(play([] { return hand().size() == 11; })) << "no peng";
}

TEST_P(TableLifetimesTest, ADrawHeldForAFlowerLandsBeforeTheClaimThatFollowedItAndTheTurnStaysOwn) {
  if (GetParam() == 10008) GTEST_SKIP() << "the changzhou table shows every message in turn";
  ASSERT_NO_FATAL_FAILURE(sitForThePeng());
  // Long enough for every draw held back for the flower to have landed.
  director().advance(3.0);
  settle();
  EXPECT_EQ(root()->getClock()->_point, 1) << "a draw from before the peng took the turn away";
  ASSERT_TRUE(store().getPlayer(1)->getCanPlay());
  ASSERT_NO_FATAL_FAILURE(discardByTouch(15));
  ASSERT_TRUE(pump([&] { return !received(31002).empty(); })) << "the touch discard was refused";
  EXPECT_EQ(received(31002).back()["ca"], 15);
}

TEST_P(TableLifetimesTest, TrusteeshipThatEndsAfterAClaimWasTakenPassesNothing) {
  ASSERT_NO_FATAL_FAILURE(sitForThePeng());
  settle();
  // The server times the turn out and the player ends the trusteeship at once.
  ASSERT_NO_FATAL_FAILURE(push(30008, {{"maPI", kMe}, {"isM", 1}}));
  ASSERT_TRUE(play([] { return store().getSubstitute(); })) << "no trusteeship";
  ASSERT_NO_FATAL_FAILURE(push(30008, {{"maPI", kMe}, {"isM", 0}}));
  ASSERT_TRUE(play([] { return !store().getSubstitute(); })) << "the trusteeship did not end";
  director().advance(0.5);
  settle();
  ASSERT_EQ(received(31004).size(), 1u) << "a pass went out for the claim already taken: " << Json(received(31004)).dump();
  EXPECT_EQ(received(31004)[0]["acR"], 1);
}

TEST_P(TableLifetimesTest, AnOwnDrawTheServerRepeatsLeavesTheHandAsTheServerHoldsIt) {
  ASSERT_NO_FATAL_FAILURE(sitForThePeng());
  director().advance(3.0);
  settle();
  ASSERT_NO_FATAL_FAILURE(discardByTouch(15));
  // The bots play; the player's draw (16) joins the hand: 11 tiles beside the meld.
  ASSERT_TRUE(play([] { return hand().size() == 11; }, 8000)) << "no own draw";
  director().advance(1.0);
  settle();
  ASSERT_EQ(hand().size(), 11u);
  // The same draw once more, as a server that sent its frame twice.
  ASSERT_NO_FATAL_FAILURE(push(31011, {{"plID", 900001001}, {"usID", kMe}, {"ca", 16}}));
  ASSERT_TRUE(play([&] { return received(30005).size() == 1; })) << "the hand took a second draw and asked nothing";
  director().advance(1.5);
  settle();
  EXPECT_EQ(hand().size(), 11u);
  EXPECT_EQ(std::count_if(hand().begin(), hand().end(), [](const rizirave::MjPtr& t) { return t->getValue() == 16; }), 1);

  // The turn goes on: a touch discard is taken.
  const std::size_t before = received(31002).size();
  ASSERT_NO_FATAL_FAILURE(discardByTouch(16));
  ASSERT_TRUE(pump([&] { return received(31002).size() > before; })) << "the touch discard was refused";
}

// --- the clock at the hand's start ----------------------------------------------------------------

TEST_P(TableLifetimesTest, TheBankerDiscardsAfterAnotherSeatsOpeningFlowerOfAnActionMessage) {
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"wall", bankerWall(kOwnReady)}}));
  const std::int64_t right = store()._userIds.at(2);
  // The seat to the right lays out a dealt flower after the deal, as an action message.
  ASSERT_NO_FATAL_FAILURE(push(31004, {{"usID", right}, {"acID", 23}, {"acR", 1}, {"acC0", 53}, {"ca", 0}}));
  ASSERT_TRUE(pump([] { return root()->getClock()->_point == 2; })) << "the flower points at its seat";
  director().advance(1.5);
  EXPECT_EQ(root()->getClock()->_point, 1) << "the banker's turn again";

  ASSERT_NO_FATAL_FAILURE(discardByTouch(19));
  ASSERT_TRUE(pump([&] { return !received(31002).empty(); })) << "the banker could not discard";
  EXPECT_EQ(received(31002).back()["ca"], 19);
}

TEST_P(TableLifetimesTest, AnOwnOpeningFlowerOfASeatThatIsNotTheBankerOpensNoTurn) {
  const std::vector<int> own = {51, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14};
  // The flower comes as a live action message well after the deal; the banker waits.
  ASSERT_NO_FATAL_FAILURE(sitAtTable(
      {{"flowers", true}, {"banker", 2}, {"deal_delay", 1.5}, {"bot_delay", 30}, {"wall", wallWithBankerAfter(own)}}));
  ASSERT_TRUE(play([] { return store().getBuHua(); }, 8000)) << "the own flower never flew";
  ASSERT_TRUE(play([] { return !store().getBuHua(); })) << "the own flower never ended";
  director().advance(1.0);
  EXPECT_EQ(root()->getClock()->_point, 2) << "the banker's first turn";
  EXPECT_FALSE(store().getPlayer(1)->getCanPlay());

  ASSERT_NO_FATAL_FAILURE(discardByTouch(11));
  settle();
  EXPECT_TRUE(m_discards.empty()) << "a discard out of turn";
  EXPECT_TRUE(received(31002).empty());
}

// --- messages that name nobody -------------------------------------------------------------------

TEST_P(TableLifetimesTest, AnActionZeroAndAHandOverWithoutASeatedIdChangeNothingAndAskForNoRebuild) {
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"wall", bankerWall(kOwnReady)}}));
  rizirave::GameLayer* table = root();
  const engine::NodePtr keep = table->shared_from_this();
  const std::size_t shownActions = table->callCount("on_action");
  ASSERT_NO_FATAL_FAILURE(push(31004, {{"acID", 0}}));
  ASSERT_NO_FATAL_FAILURE(push(31003, {{"plC", 0}, {"neP", kMe}}));
  settle(200);
  director().advance(1.5);
  settle();
  EXPECT_TRUE(received(30005).empty()) << "a rebuild was asked for";
  EXPECT_EQ(root(), table);
  EXPECT_EQ(table->callCount("on_action"), shownActions);

  // The banker's turn goes on.
  ASSERT_NO_FATAL_FAILURE(discardByTouch(19));
  ASSERT_TRUE(pump([&] { return !received(31002).empty(); })) << "the banker could not discard";
}

// --- overlays on the running scene -----------------------------------------------------------------

TEST_P(TableLifetimesTest, AFailedResumeSaysSoOnTheHallAndLaterHallToastsShowThereToo) {
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"wall", bankerWall(kOwnReady)}}));
  // The run's first toast is raised at the table (the chat window's empty text).
  Toast::getInstance().show("请输入聊天内容");
  // The server cannot resume the hand: the table is left inside the frame that reads it.
  ASSERT_NO_FATAL_FAILURE(push(30005, {{"re", 0}}));
  ASSERT_TRUE(pump([this] { return MjMediator::current() == nullptr && director().getRunningScene() == m_hall.get(); }))
      << "the table was not left";
  ASSERT_TRUE(Toast::hasInstance());
  EXPECT_EQ(Toast::getInstance().getWidget()->getParent(), director().getRunningScene());
  EXPECT_EQ(Toast::getInstance().getShownText(), "对局已结束");

  director().advance(2.0);
  Toast::getInstance().show("人数已满");
  EXPECT_EQ(Toast::getInstance().getWidget()->getParent(), director().getRunningScene());
  EXPECT_EQ(Toast::getInstance().getShownText(), "人数已满");
}

TEST_P(TableLifetimesTest, TheTablesSpinnerShowsOnTheTableOfASecondRoom) {
  for (int room : {1, 2}) {
    SCOPED_TRACE(room);
    ASSERT_TRUE(kGameManager().enterFriendRoomGame(Json{{"re", 1}, {"gaI", GetParam()}, {"roI", room}}));
    director().stepFrames(2);
    ASSERT_NE(root(), nullptr);
    MjMediator::current()->requestResumeGame();
    ASSERT_TRUE(rizirave::MJLoadingView::hasInstance());
    const rizirave::MJLoadingView& spinner = rizirave::MJLoadingView::getInstance();
    EXPECT_TRUE(spinner.getVisible());
    EXPECT_EQ(spinner.getWidget()->getParent(), director().getRunningScene());
    EXPECT_EQ(spinner.getText(), "正在重连...");
    MjMediator::current()->exitGame();
    director().stepFrames(2);
  }
}

// --- the return after another player left ---------------------------------------------------------

TEST_P(TableLifetimesTest, TheReturnAfterAnotherPlayerLeftBelongsToItsOwnNoticeNotToAnOlderOne) {
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"wall", bankerWall(kOwnReady)}}));
  const std::int64_t right = store()._userIds.at(2);
  // A notice of the server stands already when the other player's leave comes.
  ASSERT_TRUE(m_peer->command("push " + Json{{"code", 6}, {"command", 60009}, {"body", {{"ti", 5}, {"co", "通知"}}}}.dump()));
  ASSERT_TRUE(pump([] { return UIManager::getInstance().getWnds().size() == 1; })) << "no notice";
  const std::shared_ptr<UIWndBase> older = UIManager::getInstance().getWnds().front().wnd;
  ASSERT_TRUE(m_peer->command(
      "push " + Json{{"code", 2}, {"command", 22007}, {"body", {{"re", 1}, {"usI", right}, {"niN", "右家"}}}}.dump()));
  ASSERT_TRUE(pump([] { return UIManager::getInstance().getWnds().size() == 2; })) << "no leave notice";

  // The older notice goes; the leave notice's own return still comes 5 s after it opened.
  older->close();
  director().advance(4.9);
  EXPECT_NE(MjMediator::current(), nullptr);
  director().advance(0.2);
  EXPECT_EQ(MjMediator::current(), nullptr) << "the table was not left";
  EXPECT_TRUE(received(20014).empty()) << "the room must not be closed on this road";
}

INSTANTIATE_TEST_SUITE_P(Builds, TableLifetimesTest, ::testing::Values(10007, 10008),
                         [](const ::testing::TestParamInfo<int>& param) { return "Game" + std::to_string(param.param); });

// --- the changzhou table's one-at-a-time pacing ---------------------------------------------------

class ChangzhouPacingTest : public TableLifetimesTest {
 protected:
  static doziriruzid::MjProxy& queue() { return *doziriruzid::MjProxy::of(store()); }
  // Another seat's flower replacement with nothing drawn: 0.6 s on show.
  void pushFlower(int seat, int flower) {
    push(31004, {{"usID", store()._userIds.at(seat)}, {"acID", 23}, {"acR", 1}, {"acC0", flower}, {"ca", 0}});
  }
};

TEST_P(ChangzhouPacingTest, ARebuildInThePacingDropsTheHeldRecordsAndTheOldTablesPendingClear) {
  ASSERT_NO_FATAL_FAILURE(sitAtTable({{"wall", bankerWall(kOwnReady)}}));
  ASSERT_NO_FATAL_FAILURE(pushFlower(2, 53));
  ASSERT_NO_FATAL_FAILURE(pushFlower(3, 54));
  ASSERT_TRUE(pump([] { return queue()._msgCache.size() == 2; })) << "the flowers were not queued";
  // The first flower's show ends: the second shows, and with one record left the busy flag's
  // clear is due 0.1 s later.
  ASSERT_TRUE(play([] { return queue()._msgCache.size() == 1; }));
  ASSERT_TRUE(queue().getIsOnAction());

  // A snapshot rebuilds the table inside that 0.1 s (the player's own resync here).
  rizirave::GameLayer* before = root();
  MjMediator::current()->requestResumeGame();
  ASSERT_TRUE(pump([&] { return root() != before && root() && root()->isResume(); })) << "no rebuild";
  EXPECT_TRUE(queue()._msgCache.empty()) << "a held record outlived its table";
  EXPECT_FALSE(queue().getIsOnAction());

  // The rebuilt table's first record is on show for 0.6 s, and busy all that time: the old
  // table's clear does not end it.
  ASSERT_NO_FATAL_FAILURE(pushFlower(4, 55));
  ASSERT_TRUE(pump([] { return queue().getIsOnAction(); })) << "the new table's flower never showed";
  director().advance(0.3);
  EXPECT_TRUE(queue().getIsOnAction()) << "the old table's clear ended the new table's show";
  EXPECT_EQ(queue()._msgCache.size(), 1u);
  director().advance(0.45);
  EXPECT_TRUE(queue()._msgCache.empty());
  EXPECT_FALSE(queue().getIsOnAction());

  // The banker's turn goes on.
  ASSERT_NO_FATAL_FAILURE(discardByTouch(19));
  ASSERT_TRUE(pump([&] { return !received(31002).empty(); })) << "the banker could not discard";
  EXPECT_EQ(received(31002).back()["ca"], 19);
}

INSTANTIATE_TEST_SUITE_P(Builds, ChangzhouPacingTest, ::testing::Values(10008),
                         [](const ::testing::TestParamInfo<int>& param) { return "Game" + std::to_string(param.param); });

}  // namespace
}  // namespace app::test
