// The mediator's round flow at a table entered through the game manager, on the virtual clock,
// with what it sends read back from the scripted server: the next hand, leaving once, the
// reconnection step, the connection dialogs, the resume answer and the table's send requests.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameSocketFixture.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/MjGameScene.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/common/NativeCall.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/scenes/MainScene.h"
#include "app/hall/data/SettingInfo.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/files/FileUtils.h"

namespace app::test {
namespace {

using rizirave::kVAViroru;
using rizirave::MjMediator;
using rizirave::MjProxy;
namespace MJ_EVENT = rizirave::MJ_EVENT;

constexpr std::int64_t kMe = 10086;

class RoundFlowTest : public GameSocketFixture {
 protected:
  void SetUp() override {
    GameSocketFixture::SetUp();
    startPeer(Json::object());
    connect();
  }
  void TearDown() override {
    if (MjMediator* mediator = MjMediator::current()) mediator->exitGame();
    MjMediator::setFactory({});
    GameSocketFixture::TearDown();
  }

  // Enters the xuzhou table of room 123456 and starts a hand there; `rootless`: by the
  // mediator's own road, with a mediator that builds no table root.
  MjMediator& enter(bool rootless = false) {
    const Json record{{"re", 1}, {"gaI", 10007}, {"roI", 3}};
    if (rootless) {
      MjMediator::setFactory([] { return std::make_shared<RootlessMediator>(); });
      MjMediator::getInstance().onGameEntry(record);
    } else {
      kGameManager().enterFriendRoomGame(record);
    }
    EXPECT_NE(MjMediator::current(), nullptr);
    MjProxy::getInstance().setRoomId(123456);
    feed(31001, fixtureGameStart());
    return *MjMediator::current();
  }
  static void feed(int cmd, const Json& body) {
    MjMediator::current()->getSocketProcesser()->onReceivePacket(cmd, body);
  }
  static bool atTable() { return dynamic_cast<rizirave::MjGameScene*>(director().getRunningScene()) != nullptr; }
  static void step(double seconds) { director().advance(seconds); }

  std::vector<Json> sent(int command) const { return sentFrames(command); }
  bool waitSent(int command, std::size_t n) {
    return pump([&] { return sent(command).size() >= n; });
  }
  static std::string spinner() {
    const auto& view = rizirave::MJLoadingView::getInstance();
    return view.getVisible() ? view.getText() : "";
  }
  static std::vector<std::optional<int>> dialogs() {
    std::vector<std::optional<int>> types;
    for (const auto& entry : UIManager::getInstance().getWnds()) {
      if (auto* d = dynamic_cast<CommonDialog*>(entry.wnd.get())) types.push_back(d->getContentType());
    }
    return types;
  }
};

TEST_F(RoundFlowTest, TheNextHandBuildsItsRootAndAsksTheServer) {
  struct Case {
    int ty;
    bool dismissed;
    bool seatsKept;
    bool continueOverlay;
  };
  MjMediator& mediator = enter();
  const Case cases[] = {{1, true, true, false}, {1, false, true, true}, {2, false, false, false}, {0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ty);
    feed(31001, fixtureGameStart());
    if (c.dismissed) feed(30012, {{"deI", 1}});
    rizirave::GameLayer* before = mediator.getGameLayer();
    mediator.continueGame(c.ty);
    ASSERT_NE(mediator.getGameLayer(), nullptr);
    EXPECT_NE(mediator.getGameLayer(), before);
    EXPECT_EQ(mediator.getGameLayer()->isContinue(), c.continueOverlay);
    EXPECT_EQ(MjProxy::getInstance().getPlayer(1) != nullptr, c.seatsKept);
    EXPECT_FALSE(MjProxy::getInstance()._gameStartData);
  }
  ASSERT_TRUE(waitSent(20011, 4));
  const std::vector<Json> frames = sent(20011);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(frames[i]["code"], 2);
    EXPECT_EQ(frames[i]["body"], (Json{{"gaI", 10007}, {"roI", 123456}, {"ty", cases[i].ty}}));
  }
}

TEST_F(RoundFlowTest, LeavingRunsOnceWhetherTheAnswerOrTheFallbackComesFirst) {
  // The answer after 0.5 s: the table goes then, and the fallback finds nothing to do.
  MjMediator& mediator = enter();
  mediator.requestExitRoom();
  mediator.requestExitRoom();
  EXPECT_EQ(spinner(), "正在退出游戏，请稍后...");
  step(0.5);
  ASSERT_TRUE(atTable());
  feed(20014, Json::object());
  EXPECT_EQ(MjMediator::current(), nullptr);
  EXPECT_EQ(director().getRunningScene(), m_hall.get());
  step(2.0);
  EXPECT_EQ(director().getRunningScene(), m_hall.get());
  EXPECT_EQ(director().getSceneCount(), 1u);
  ASSERT_TRUE(waitSent(20014, 2));
  EXPECT_EQ(sent(20014)[0]["body"], Json::object());

  // No answer: the table goes 2 s after the first request, also without a table root.
  for (bool rootless : {false, true}) {
    SCOPED_TRACE(rootless);
    MjMediator& again = enter(rootless);
    EXPECT_EQ(again.getGameLayer() == nullptr, rootless);
    again.requestExitRoom();
    step(1.0);
    again.requestExitRoom();
    step(0.95);
    EXPECT_TRUE(atTable());
    step(0.1);
    EXPECT_FALSE(atTable());
    EXPECT_EQ(MjMediator::current(), nullptr);
  }
}

TEST_F(RoundFlowTest, AReconnectionWaitsASecondThenSaysSoAndAsksForTheSnapshot) {
  MjMediator& mediator = enter();
  MjProxy::getInstance()._msgCache.push_back({"31004", rizirave::MjActionData{}});
  mediator.onNetWorkConnectException();
  EXPECT_EQ(spinner(), "网络异常，正在重连...");
  mediator.onNetWorkReconnected();
  step(0.5);
  mediator.onNetWorkReconnected();  // a second one starts the second over
  step(0.95);
  EXPECT_EQ(spinner(), "网络异常，正在重连...");
  EXPECT_TRUE(sent(30005).empty());
  step(0.1);
  EXPECT_EQ(rizirave::MJToast::getInstance().getShownText(), "重连成功");
  EXPECT_EQ(spinner(), "正在重连...");
  EXPECT_TRUE(MjProxy::getInstance()._msgCache.empty());
  ASSERT_TRUE(waitSent(30005, 1));
  EXPECT_EQ(sent(30005)[0]["code"], 3);
  EXPECT_EQ(sent(30005)[0]["body"], (Json{{"plID", "123456-1"}}));
  step(2.0);
  settle();
  EXPECT_EQ(sent(30005).size(), 1u);

  // The answer hides the spinner and empties the cache.
  MjProxy::getInstance()._msgCache.push_back({"31004", rizirave::MjActionData{}});
  feed(30005, {{"re", 1}});
  EXPECT_EQ(spinner(), "");
  EXPECT_TRUE(MjProxy::getInstance()._msgCache.empty());
  EXPECT_TRUE(atTable());
}

// The reconnection step belongs to the table root it resumes. Here the server rejects a discard
// echo within the step's second (a resync the client asks for at once) and its snapshot
// rebuilds the table: the step goes with the old root, so one 30005 and one rebuild, not two.
class ReconnectStepTest : public GameSocketFixture {
 protected:
  void TearDown() override {
    if (MjMediator* mediator = MjMediator::current()) mediator->exitGame();
    GameSocketFixture::TearDown();
  }
  static Json snapshot() {
    Json hand = fixtureGameStart();
    for (Json& p : hand["usII"]) {
      p["caN"] = 13;
      p["usS"] = 2;
    }
    hand["neUID"] = 20001;
    return hand;
  }
};

TEST_F(ReconnectStepTest, ASnapshotWithinTheStepsSecondEndsTheStep) {
  // The first connection goes silent; the second answers a resume request with its answer and
  // the running hand.
  const Json resume = Json::array({Json{{"code", 3}, {"command", 30005}, {"body", {{"re", 1}}}},
                                   Json{{"code", 3}, {"command", 31009}, {"body", snapshot()}}});
  startPeer(Json{{"connections", Json::array({Json{{"heartbeat", "ignore"}}, Json{{"replies", {{"30005", resume}}}}})}});
  connect();
  kGameManager().enterFriendRoomGame(Json{{"re", 1}, {"gaI", 10007}, {"roI", 3}});
  ASSERT_NE(MjMediator::current(), nullptr);
  frames(1);  // the scene runs and completes the entry
  MjMediator& mediator = *MjMediator::current();
  MjProxy::getInstance().setRoomId(123456);
  ASSERT_TRUE(m_peer->command("push " + Json{{"code", 3}, {"command", 31001}, {"body", fixtureGameStart()}}.dump()));
  ASSERT_TRUE(pump([] {
    frames(1);
    return static_cast<bool>(MjProxy::getInstance()._gameStartData);
  }));
  const rizirave::GameLayer* dealt = mediator.getGameLayer();
  ASSERT_NE(dealt, nullptr);

  // Silence: the exception 10 s after the first unanswered heartbeat, then the reconnection.
  frames(800);
  ASSERT_TRUE(pump([] { return sm().isConnected() && !sm().isReconnecting(); }));
  const engine::Ticks back = director().getTotalTicks();
  ASSERT_TRUE(m_peer->command(R"(push {"code": 3, "command": 31002, "body": {"opS": -1}})"));
  ASSERT_TRUE(pump([&] {
    frames(1);
    return mediator.getGameLayer() != dealt;
  }));
  ASSERT_LT(director().getTotalTicks() - back, engine::secondsToTicks(1)) << "not within the step's second";
  const rizirave::GameLayer* rebuilt = mediator.getGameLayer();

  // Past the step's second, and time for a second answer to come if one were asked.
  director().advance(2.0);
  settle(200);
  frames(4);
  EXPECT_EQ(sentFrames(30005).size(), 1u);
  EXPECT_EQ(mediator.getGameLayer(), rebuilt);
}

TEST_F(RoundFlowTest, AFailedResumeAnswerLeavesTheTableWithTheEndedToast) {
  enter();
  feed(30005, {{"re", 0}});
  EXPECT_EQ(MjMediator::current(), nullptr);
  EXPECT_EQ(director().getRunningScene(), m_hall.get());
  EXPECT_EQ(Toast::getInstance().getShownText(), "对局已结束");
  ASSERT_TRUE(waitSent(20014, 1));
  EXPECT_EQ(sent(20014)[0]["code"], 2);
}

TEST_F(RoundFlowTest, ConnectionDialogsNeverStackButTheKickedOneDoes) {
  MjMediator& mediator = enter();
  mediator.onNetWorkClosed();
  mediator.onNetWorkConnectFail();
  mediator.onNetWorkClosed();
  EXPECT_EQ(dialogs(), (std::vector<std::optional<int>>{COMNONDIALOG_TYPE_NETWORK}));
  UIManager::getInstance().popAllWnd();

  feed(60009, {{"ti", 4}});
  mediator.onNetWorkClosed();
  EXPECT_EQ(dialogs(), (std::vector<std::optional<int>>{COMNONDIALOG_TYPE_KICKED}));
  feed(60009, {{"ti", 4}});
  EXPECT_EQ(dialogs(), (std::vector<std::optional<int>>{COMNONDIALOG_TYPE_KICKED, COMNONDIALOG_TYPE_KICKED}));
}

TEST_F(RoundFlowTest, TheTablesSendRequestsLeaveWithTheirExactBodiesAndNothingElseDoes) {
  enter();
  using V = std::vector<rizirave::MjEventValue>;
  kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND, V{std::int64_t{31002}, std::int64_t{21}});
  kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND, V{std::int64_t{30008}, std::int64_t{1}});
  kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND,
                                  V{std::int64_t{31004}, std::int64_t{2}, std::int64_t{1}, std::int64_t{21}});
  kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND, V{std::int64_t{31004}, std::int64_t{1}, std::int64_t{1},
                                                        std::int64_t{14}, std::vector<int>{13, 14, 47}});
  for (std::int64_t other : {30009, 30010, 31012, 20011}) {
    kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND, V{other, std::int64_t{1}});
  }
  kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND);
  ASSERT_TRUE(waitSent(31004, 2));
  settle();
  std::vector<Json> game;
  for (const Json& f : peerFrames()) {
    if (f.value("code", 0) == 3) game.push_back(f);
  }
  const std::vector<Json> expected = {
      {{"command", 31002}, {"body", {{"plID", "123456-1"}, {"usID", kMe}, {"ca", 21}}}},
      {{"command", 30008}, {"body", {{"maPI", kMe}, {"isM", 1}}}},
      {{"command", 31004}, {"body", {{"plID", "123456-1"}, {"usID", kMe}, {"acID", 2}, {"acR", 1}, {"acC0", 21}}}},
      {{"command", 31004},
       {"body",
        {{"plID", "123456-1"}, {"usID", kMe}, {"acID", 1}, {"acR", 1}, {"acC0", 14}, {"cbC", {13, 14, 47}}}}},
  };
  ASSERT_EQ(game.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(game[i]["command"], expected[i]["command"]) << i;
    EXPECT_EQ(game[i]["body"], expected[i]["body"]) << i;
  }
}

// At the table too, an uploaded voice message (the host's report) goes to the room as chat,
// through the shell's wiring.
TEST_F(RoundFlowTest, TheHostsUploadReportAtTheTableSendsOneVoiceMessage) {
  enter();
  kFriendRoomInfo().setRoomInfo(Json{{"roI", 777}, {"pa", 123456}});
  NativeActiveCallUpLoad(Json{{"fileUrl", "http://127.0.0.1/voice/2.amr"}});
  frames(1);  // the report is taken up 0.01 s later
  ASSERT_TRUE(waitSent(23000, 1)) << "no voice message sent";
  settle();
  ASSERT_EQ(sent(23000).size(), 1u);
  EXPECT_EQ(sent(23000)[0]["code"], 2);
  EXPECT_EQ(sent(23000)[0]["body"], (Json{{"usI", kMe}, {"niN", kUserInfo().getUserName()}, {"roI", 777}, {"ty", 1},
                                          {"co", "http://127.0.0.1/voice/2.amr"}}));
}

// A playback's end starts the next queued voice message; the music comes back only once none
// is left, and not while the voice setting keeps others' messages from playing.
TEST_F(RoundFlowTest, TheMusicComesBackWhenTheVoiceQueueIsIdleAndTheVoiceSettingIsOff) {
  auto audio = std::make_unique<engine::HeadlessAudioEngine>();
  engine::HeadlessAudioEngine& sound = *audio;
  engine::AudioEngine::setInstance(std::move(audio));
  MjMediator& mediator = enter();
  const auto resumes = [&] {
    return std::count_if(sound.calls().begin(), sound.calls().end(),
                         [](const engine::AudioCall& c) { return c.op == engine::AudioOp::ResumeMusic; });
  };
  mediator.on_speaking(Json{{"usI", 20001}, {"co", "http://127.0.0.1/v/a.amr"}});
  mediator.on_speaking(Json{{"usI", 20002}, {"co", "http://127.0.0.1/v/b.amr"}});
  const auto before = resumes();
  mediator.on_hideSpeaking(20001);
  EXPECT_EQ(resumes(), before) << "the second message plays now";
  mediator.on_hideSpeaking(20002);
  EXPECT_EQ(resumes(), before + 1);

  kSettingInfo().setGameVoiceStatus(true);
  mediator.on_speaking(Json{{"usI", kMe}, {"co", "http://127.0.0.1/v/mine.amr"}});
  mediator.on_hideSpeaking(kMe);
  EXPECT_EQ(resumes(), before + 1) << "the voice setting is on";
  kSettingInfo().setGameVoiceStatus(false);
  mediator.exitGame();
  engine::AudioEngine::destroyInstance();
}

// The play id goes back exactly as the server sent it, number or text: a server that typed it
// a number refuses its digits as text. The round start comes over the connection, so the
// client's own decoding of a 64-bit id is part of the road.
TEST_F(RoundFlowTest, ThePlayIdOfTheRoundStartIsEchoedInItsOwnTypeAndValue) {
  MjMediator& mediator = enter();
  using V = std::vector<rizirave::MjEventValue>;
  const std::vector<Json> ids = {7001, 0, Json::parse("9007199254740993"), "900001-123456-1", ""};
  std::size_t n = 0;
  for (const Json& id : ids) {
    SCOPED_TRACE(id.dump());
    MjProxy::getInstance().setPlayId(std::nullopt);
    Json start = fixtureGameStart();
    start["plID"] = id;
    ASSERT_TRUE(m_peer->command("push " + Json{{"code", 3}, {"command", 31001}, {"body", start}}.dump()));
    ASSERT_TRUE(pump([] { return MjProxy::getInstance().getPlayId().has_value(); })) << "no round start";
    kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND, V{std::int64_t{31002}, std::int64_t{21}});
    kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND,
                                    V{std::int64_t{31004}, std::int64_t{2}, std::int64_t{1}, std::int64_t{21}});
    mediator.requestResumeGame();
    ++n;
    ASSERT_TRUE(waitSent(31002, n) && waitSent(31004, n) && waitSent(30005, n));
    for (const int command : {31002, 31004, 30005}) {
      const Json sentId = sent(command)[n - 1]["body"]["plID"];
      // The text of the value shows its type: 7001 is not "7001", nor 7001.0.
      EXPECT_EQ(sentId.dump(), id.dump()) << command;
    }
  }
}

}  // namespace
}  // namespace app::test
