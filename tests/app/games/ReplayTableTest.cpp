// A replay through the real game: the record enters the table of the build's game, the table
// root carries the replay controls (the changzhou table none), the core's exit ends the replay
// with the game scene, a new table root in the middle of a replay keeps it going, and the
// replay sends nothing.
#include "../RecordTestSupport.h"

#include <algorithm>

#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/init.h"
#include "app/games/rizirave/mediator/MjGameScene.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/videotape/VideoControlLayer.h"
#include "engine/audio/HeadlessAudioEngine.h"

namespace app::test {
namespace {

using rizirave::MjMediator;

constexpr std::int64_t kBots[] = {20001, 20002, 20003};

Json startBody(std::int64_t to) {
  Json players = Json::array({{{"usID", 10086}, {"niN", "房主"}, {"doW", 1}, {"se", 1}}});
  const char* names[] = {"东风", "南风", "西风"};
  for (int i = 0; i < 3; ++i) players.push_back({{"usID", kBots[i]}, {"niN", names[i]}, {"doW", i + 2}, {"se", 1}});
  Json hand = to == 10086 ? Json::array({11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25})
                          : Json::array({31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44});
  return {{"plN", 4},     {"usII", players}, {"flC", Json::array({Json::array(), Json::array(), Json::array(), Json::array()})},
          {"ac", Json::array()}, {"baUID", 10086}, {"ba", 1},  {"clC", hand}, {"plID", kPlayId},
          {"reC", 83},    {"di", {3, 4}},    {"la1", 1}};
}

std::vector<RecordedMessage> aHand() {
  std::vector<RecordedMessage> messages;
  for (std::int64_t user : {std::int64_t{10086}, kBots[0], kBots[1], kBots[2]}) {
    messages.push_back(to(user, 31001, startBody(user)));
  }
  messages.push_back(to(10086, 31003, {{"pl", 10086}, {"plC", 25}, {"neP", kBots[0]}, {"Do", 0}, {"ac0", Json::array()}}));
  messages.push_back(to(10086, 31011, {{"plID", kPlayId}, {"usID", kBots[0]}, {"ca", 0}}));
  messages.push_back(to(10086, 31003, {{"pl", kBots[0]}, {"plC", 44}, {"neP", kBots[1]}, {"Do", 0}, {"ac0", Json::array()}}));
  return messages;
}

class ReplayTableTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    engine::AudioEngine::setInstance(std::make_unique<engine::HeadlessAudioEngine>());
    // The program's links: the socket manager, the game manager, the core's exit.
    player().setLinks({});
  }
  void TearDown() override {
    if (MjMediator* mediator = MjMediator::current()) mediator->exitGame();
    RecordTest::TearDown();
    engine::AudioEngine::destroyInstance();
  }

  bool play(int gameId = 10007) {
    if (G().CONFIG_GAEMID != gameId) {
      G().CONFIG_GAEMID = gameId;
      FriendRoomInfo::releaseInstance();  // it reads the build's game at its making
    }
    writeRecord("r_1.json", recordText(aHand()));
    if (!player().reSponseInfo("r_1.json")) return false;
    frames(2);  // the scene's first enter builds the table
    return tableRoot() != nullptr;
  }
  static rizirave::GameLayer* tableRoot() {
    return MjMediator::current() ? MjMediator::current()->getGameLayer() : nullptr;
  }
  static VideoControlLayer* controlsOf(rizirave::GameLayer* root) {
    return root ? dynamic_cast<VideoControlLayer*>(root->getChildByName(VideoControlLayer::kName)) : nullptr;
  }
  static bool onGameScene() { return dynamic_cast<rizirave::MjGameScene*>(director().getRunningScene()) != nullptr; }
};

// The tables that play a replay back carry its controls; the changzhou table has no replay
// mode, so its build starts none and enters no game.
TEST_F(ReplayTableTest, TheReplayingTablesCarryTheControlsAndTheChangzhouBuildStartsNone) {
  for (const int gameId : {10007, 10006}) {
    SCOPED_TRACE(gameId);
    ASSERT_TRUE(play(gameId));
    VideoControlLayer* controls = controlsOf(tableRoot());
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->getLocalZOrder(), VideoControlLayer::kZOrder);
    MjMediator::current()->exitGame();
    frames(1);
    EXPECT_FALSE(player().isPlayingVideo()) << "leaving the game scene ends the replay";
  }
  EXPECT_FALSE(play(10008));
  EXPECT_FALSE(player().isPlayingVideo());
  EXPECT_EQ(MjMediator::current(), nullptr);
  EXPECT_FALSE(onGameScene());
}

TEST_F(ReplayTableTest, BackLeavesThroughTheCoresExitAndTheHallReopensTheList) {
  ASSERT_TRUE(play());
  ASSERT_TRUE(onGameScene());
  tap(*controlsOf(tableRoot())->getBack());
  frames(1);
  EXPECT_FALSE(onGameScene());
  EXPECT_EQ(MjMediator::current(), nullptr);
  EXPECT_FALSE(player().isPlayingVideo());
  EXPECT_TRUE(kPlaybackInfo().getVideoReturn());
}

TEST_F(ReplayTableTest, ANewTableRootInTheMiddleOfAReplayKeepsItGoingWithFreshControls) {
  ASSERT_TRUE(play());
  step(11.2);
  rizirave::GameLayer* first = tableRoot();
  ASSERT_NE(controlsOf(first), nullptr);
  const std::size_t sent = player().getCount();
  MjMediator::current()->newGameLayer(0);
  rizirave::GameLayer* second = tableRoot();
  ASSERT_NE(second, first);
  EXPECT_TRUE(player().isPlayingVideo());
  VideoControlLayer* controls = controlsOf(second);
  ASSERT_NE(controls, nullptr);
  EXPECT_TRUE(controls->getToggle()->isEnabled()) << "the controls woke once in this replay";
  step(3);
  EXPECT_GT(player().getCount(), sent);
}

// A recorded snapshot of the own hand (31009) rebuilds the table in the middle of the replay:
// the replay goes on with the new table root and its fresh controls, to the record's end.
TEST_F(ReplayTableTest, ARecordedSnapshotRebuildsTheTableAndTheReplayGoesOnToItsEnd) {
  writeRecord("resume.json", recordFixture("resume.json"));
  ASSERT_TRUE(player().reSponseInfo("resume.json"));
  frames(2);
  rizirave::GameLayer* first = tableRoot();
  ASSERT_NE(first, nullptr);
  const auto& packets = kPlaybackInfo().getPlaybackData();
  const auto snapshot = std::find_if(packets.begin(), packets.end(), [](const NetPacket& p) { return p.subcode == 31009; });
  ASSERT_NE(snapshot, packets.end());
  const auto at = static_cast<std::size_t>(snapshot - packets.begin()) + 1;
  while (player().getCount() < at && player().isPlayingVideo()) step(0.2);
  step(0.2);
  rizirave::GameLayer* rebuilt = tableRoot();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, first);
  EXPECT_TRUE(rebuilt->isResume());
  EXPECT_TRUE(player().isPlayingVideo());
  EXPECT_NE(controlsOf(rebuilt), nullptr);
  for (int i = 0; i < 2000 && !player().isPlayingEndState(); ++i) step(0.2);
  EXPECT_TRUE(player().isPlayingEndState());
  EXPECT_EQ(player().getCount(), packets.size());
  EXPECT_EQ(tableRoot(), rebuilt) << "one snapshot, one rebuild";
}

// The own hand is the record's: a touch on one of its tiles neither raises nor plays it.
TEST_F(ReplayTableTest, TheOwnHandTakesNoTouchInAReplay) {
  ASSERT_TRUE(play());
  step(11);  // dealt
  rizirave::Player* own = rizirave::MjProxy::getInstance().getPlayer(1);
  ASSERT_NE(own, nullptr);
  ASSERT_FALSE(own->cards.empty());
  const std::shared_ptr<rizirave::Mj> tile = own->cards.front();
  const auto state = tile->_state;
  const std::size_t size = own->cards.size();
  const engine::Vec2 at = tile->getParent()->convertToWorldSpace(tile->getPosition());
  tapAt(at);
  tapAt(at);
  EXPECT_EQ(tile->_state, state);
  EXPECT_EQ(own->cards.size(), size);
}

// Nothing a replay's table does reaches the server: the seat's requests, a snapshot request
// after a reconnection, a leave request.
TEST_F(ReplayTableTest, AReplaySendsNothing) {
  loginThroughTheServer();
  settle();
  const std::size_t before = peerFrames().size();
  ASSERT_TRUE(play());
  step(12);
  MjMediator& mediator = *MjMediator::current();
  rizirave::kVAViroru().dispatchCustomEvent(
      rizirave::MJ_EVENT::MSG_SEND, {std::int64_t{rizirave::MjMsgSendId{}.msgSend_turnOut}, std::int64_t{25}});
  mediator.requestResumeGame();
  mediator.continueGame(1);
  settle();
  const std::vector<Json> received = peerFrames();
  for (std::size_t i = before; i < received.size(); ++i) {
    EXPECT_EQ(received[i].value("command", 0), 255) << received[i].dump();
  }
  mediator.requestExitRoom();
  frames(1);
  EXPECT_FALSE(onGameScene()) << "a replay's leave is at once";
  EXPECT_TRUE(peerFrames(20014).empty());
}

}  // namespace
}  // namespace app::test
