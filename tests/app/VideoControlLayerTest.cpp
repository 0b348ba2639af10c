// The replay controls over the table: dead until the controls' delay has passed (but for the
// back button), the toggle pausing and resuming, the step button stepping while paused, the
// end of the replay, a table rebuilt in the middle of a replay. The player runs on the
// Director's clock here, as in the program, so the layer's own delay and the player's ticks
// share one time.
#include "RecordTestSupport.h"

#include "app/hall/videotape/VideoControlLayer.h"
#include "engine/ui/Button.h"

namespace app::test {
namespace {

Json start(Json extra = Json::object()) {
  Json body = {{"plID", kPlayId}, {"clC", Json::array({11, 12, 13})}};
  body.update(extra);
  return body;
}

class VideoControlLayerTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    VideotapeManager::Links links = player().getLinks();
    links.scheduler = nullptr;  // the Director's
    links.dispatch = [this](std::deque<NetPacket>& packets) {
      for (const NetPacket& p : packets) m_sent.push_back({now(), p});
      packets.clear();
    };
    links.exitGame = [this] {
      m_flagAtExit = kPlaybackInfo().getVideoReturn();
      ++m_exits;
    };
    player().setLinks(std::move(links));
  }

  static double now() { return engine::ticksToSeconds(director().getTotalTicks()); }

  bool play(const std::vector<RecordedMessage>& messages) {
    writeRecord("r_1.json", recordText(messages));
    m_t0 = now();
    return player().reSponseInfo("r_1.json");
  }
  // The controls, as the table root adds them.
  VideoControlLayer& controls() {
    auto layer = VideoControlLayer::create();
    m_scene->addChild(layer, VideoControlLayer::kZOrder);
    m_layer = layer;
    return *layer;
  }
  // Runs the clock to `seconds` after the start.
  void until(double seconds) { step(m_t0 + seconds - now()); }

  static bool stepActive(const VideoControlLayer& layer) {
    return layer.getFast()->isTouchEnabled() &&
           layer.getFast()->getNormalTextureName() == VideoControlLayer::kStepOn;
  }

  std::shared_ptr<VideoControlLayer> m_layer;
  double m_t0 = 0;
  bool m_flagAtExit = false;
};

// A tap on each control before and after the delay: nothing works but back until then.
TEST_F(VideoControlLayerTest, OnlyBackWorksUntilTheControlsDelayHasPassed) {
  struct Case {
    const char* what;
    Json first;
    double delay;
  };
  const Case cases[] = {{"no pao stage", start(), 11}, {"a pao stage", start({{"xi", Json::array({1, 1, 0, 2})}}), 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player().deactivate();
    if (m_layer) m_layer->removeFromParent();
    m_sent.clear();
    ASSERT_TRUE(play({to(kUserId, 31001, c.first), to(kUserId, 31004), to(kUserId, 31004), to(kUserId, 31004),
                      to(kUserId, 31004), to(kUserId, 31011), to(kUserId, 31003), to(kUserId, 31011)}));
    VideoControlLayer& layer = controls();
    EXPECT_FALSE(layer.getToggle()->isEnabled());
    EXPECT_EQ(layer.getToggle()->getNormalTextureName(), VideoControlLayer::kPlaying);
    EXPECT_FALSE(stepActive(layer));
    until(c.delay - 0.1);
    tap(*layer.getToggle());
    tap(*layer.getFast());
    EXPECT_FALSE(player().isPaused());
    EXPECT_EQ(layer.getToggleState(), 0);
    until(c.delay + 0.1);
    EXPECT_TRUE(layer.getToggle()->isEnabled());
    EXPECT_FALSE(stepActive(layer)) << "stepping needs a pause";
    tap(*layer.getToggle());
    EXPECT_TRUE(player().isPaused());
    EXPECT_EQ(layer.getToggle()->getNormalTextureName(), VideoControlLayer::kPaused);
    EXPECT_TRUE(stepActive(layer));
    tap(*layer.getToggle());
    EXPECT_FALSE(player().isPaused());
    EXPECT_FALSE(stepActive(layer));
  }
}

TEST_F(VideoControlLayerTest, BackLeavesAtOnceWithTheReturnFlagSetBeforeTheExit) {
  ASSERT_TRUE(play({to(kUserId, 31001, start()), to(kUserId, 31011)}));
  VideoControlLayer& layer = controls();
  until(0.5);
  tap(*layer.getBack());
  EXPECT_EQ(m_exits, 1);
  EXPECT_TRUE(m_flagAtExit);
}

TEST_F(VideoControlLayerTest, PausingSteppingThreeTimesAndResumingSendsThreeDiscardsThenGoesOn) {
  ASSERT_TRUE(play({to(kUserId, 31001, start()), to(kUserId, 31008), to(kUserId, 31011), to(kUserId, 31003),
                    to(kUserId, 31004), to(kUserId, 31003), to(kUserId, 31011), to(kUserId, 31003),
                    to(kUserId, 31011), to(kUserId, 31003)}));
  VideoControlLayer& layer = controls();
  until(11.1);  // the game start at 1 s, the flower 9 s later; 1 s of its 2 s gathered
  ASSERT_EQ(m_sent.size(), 2u);
  tap(*layer.getToggle());
  ASSERT_TRUE(player().isPaused());
  for (int i = 0; i < 3; ++i) tap(*layer.getFast());
  EXPECT_EQ(sentCommands(), (std::vector<int>{31001, 31008, 31011, 31003, 31004, 31003, 31011, 31003}));
  EXPECT_TRUE(player().isPaused());
  // The discard's 1.5 s are counted on from the 1 s gathered before the pause.
  tap(*layer.getToggle());
  step(0.5);
  EXPECT_EQ(m_sent.size(), 8u);
  step(0.2);
  EXPECT_EQ(m_sent.size(), 9u);
}

TEST_F(VideoControlLayerTest, AtTheEndTheToggleOnlyFlipsAndAnActiveStepShowsTheDialogAtOnce) {
  ASSERT_TRUE(play({to(kUserId, 31001, start()), to(kUserId, 31011)}));
  VideoControlLayer& layer = controls();
  until(12);
  ASSERT_TRUE(player().isPlayingEndState());
  // Ended while playing: the step stays inactive, the toggle does nothing but flip.
  EXPECT_FALSE(stepActive(layer));
  tap(*layer.getToggle());
  EXPECT_EQ(layer.getToggleState(), 1);
  EXPECT_FALSE(player().isPaused());
  EXPECT_FALSE(stepActive(layer));
  EXPECT_FALSE(endDialogShows());
  step(3.6);
  EXPECT_TRUE(endDialogShows()) << "3.5 s after the end";
}

TEST_F(VideoControlLayerTest, AStepThatEndsTheReplayLeavesTheStepButtonToShowTheDialog) {
  ASSERT_TRUE(play({to(kUserId, 31001, start()), to(kUserId, 31011), to(kUserId, 31003), to(kUserId, 31004)}));
  VideoControlLayer& layer = controls();
  until(11.1);
  tap(*layer.getToggle());
  tap(*layer.getFast());
  ASSERT_TRUE(player().isPlayingEndState());
  EXPECT_FALSE(endDialogShows());
  tap(*layer.getFast());
  EXPECT_TRUE(endDialogShows()) << "at once";
  // Cancel leaves the table as it is; yes leaves it.
  auto dialog = std::dynamic_pointer_cast<CommonDialog>(stack().getTopWnd());
  dialog->getInfo().yesCallback();
  EXPECT_EQ(m_exits, 1);
  EXPECT_FALSE(m_flagAtExit) << "the end dialog does not reopen the list";
}

// A recorded snapshot replaces the table root and its controls: the replay goes on, and the new
// controls show the player as it is and work at once.
TEST_F(VideoControlLayerTest, ControlsMadeAgainInTheMiddleOfAReplayTakeThePlayersState) {
  ASSERT_TRUE(play({to(kUserId, 31001, start()), to(kUserId, 31011), to(kUserId, 31003), to(kUserId, 31011),
                    to(kUserId, 31003), to(kUserId, 31011)}));
  controls();
  until(11.1);
  tap(*m_layer->getToggle());
  m_layer->removeFromParent();
  EXPECT_TRUE(player().isPlayingVideo()) << "only leaving the game scene ends the replay";
  VideoControlLayer& again = controls();
  EXPECT_EQ(again.getToggleState(), 1);
  EXPECT_EQ(again.getToggle()->getNormalTextureName(), VideoControlLayer::kPaused);
  EXPECT_TRUE(again.getToggle()->isEnabled());
  EXPECT_TRUE(stepActive(again));
  tap(*again.getFast());
  EXPECT_EQ(sentCommands(), (std::vector<int>{31001, 31011, 31003, 31011, 31003}));
}

// Controls that leave before their delay wake nothing; the next replay's wait anew.
TEST_F(VideoControlLayerTest, TheDelayedWakeGoesWithTheLayerAndDoesNotCarryIntoTheNextReplay) {
  ASSERT_TRUE(play({to(kUserId, 31001, start()), to(kUserId, 31011)}));
  controls();
  until(5);
  m_layer->removeFromParent();
  until(12);
  EXPECT_FALSE(player().areControlsAwake());
  VideoControlLayer& later = controls();
  EXPECT_FALSE(later.getToggle()->isEnabled());
  step(11.1);
  EXPECT_TRUE(later.getToggle()->isEnabled());
  player().deactivate();
  later.removeFromParent();
  ASSERT_TRUE(play({to(kUserId, 31001, start()), to(kUserId, 31011)}));
  EXPECT_FALSE(controls().getToggle()->isEnabled());
}

}  // namespace
}  // namespace app::test
