// The code windows' timers and the second counts they are made of, on the virtual clock.
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/hall/common/SecondsCountdown.h"
#include "app/hall/playerInfo/VerifyCodeCountdown.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace app::test {
namespace {

// Puts a button inside a layout in a running scene, giving the timers a host node and a face to
// change. Time moves only when a test calls step().
class CountdownTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    m_scene = runScene();
    m_root = engine::ui::Layout::create();
    m_button = engine::ui::Button::create(VerifyCodeCountdown::kReadyFace);
    m_root->addChild(m_button);
    m_scene->addChild(m_root);
    frames(1);
  }
  // The countdown holds raw pointers to the button and the layout, so it goes first; the nodes are
  // then released before the base class takes the shell down.
  void TearDown() override {
    m_countdown.reset();
    m_root.reset();
    m_button.reset();
    m_scene.reset();
    ShellTest::TearDown();
  }

  // Built on first use, so tests of SecondsCountdown alone never create one. The callbacks record
  // separately: busy and ready append to events, while a resend tick only overwrites the label.
  VerifyCodeCountdown& countdown() {
    if (!m_countdown) {
      VerifyCodeCountdown::Face face;
      face.busy = [this] { events.push_back("busy"); };
      face.resendTick = [this](double left) { label = VerifyCodeCountdown::resendText(left); };
      face.ready = [this] { events.push_back("ready"); };
      m_countdown = std::make_unique<VerifyCodeCountdown>(m_button.get(), m_root.get(), std::move(face));
    }
    return *m_countdown;
  }
  std::string face() const { return m_button->getNormalTextureName(); }

  engine::ScenePtr m_scene;
  std::shared_ptr<engine::ui::Layout> m_root;
  std::shared_ptr<engine::ui::Button> m_button;
  std::unique_ptr<VerifyCodeCountdown> m_countdown;
  std::vector<std::string> events;
  std::string label;
};

// The count reports the seconds left after the current one: 2 at once, 1 after a second, 0 after
// two. The end follows a full second after the 0, so a tick of 0 does not mean the count is over.
TEST_F(CountdownTest, ACountOfThreeReportsTwoOneZeroAndEndsAfterThreeSeconds) {
  SecondsCountdown count("test");
  std::vector<double> ticks;
  bool ended = false;
  count.start(*m_root, 3, [&](double left) { ticks.push_back(left); }, [&] { ended = true; });
  EXPECT_EQ(ticks, (std::vector<double>{2}));  // the first tick comes at once
  step(2.0);
  EXPECT_EQ(ticks, (std::vector<double>{2, 1, 0}));
  EXPECT_FALSE(ended);
  step(1.0);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(count.isRunning());
  step(5.0);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(CountdownTest, ACountEndsWithItsHostOrItsOwnerAndReportsNothingMore) {
  int ticks = 0;
  {
    SecondsCountdown count("test");
    count.start(*m_button, 10, [&](double) { ++ticks; }, {});
  }
  // The count was destroyed with the block above, so only its immediate first tick was counted.
  step(3.0);
  EXPECT_EQ(ticks, 1);

  SecondsCountdown count("test");
  count.start(*m_button, 10, [&](double) { ++ticks; }, {});
  m_root->removeChild(m_button.get(), true);
  step(3.0);
  // The second count added its own immediate tick, 1 + 1 = 2; removing the host then silenced it
  // although its owner is still alive.
  EXPECT_EQ(ticks, 2);
  count.stop();  // the host left the scene: stopping is harmless
}

TEST_F(CountdownTest, TheResendWaitCountsOnTheButtonAndEndsSixtySecondsAfterTheTap) {
  countdown().onCountDown(60, VerifyCodeCountdown::KIND_RESEND);
  EXPECT_TRUE(countdown().isNotTime());
  EXPECT_EQ(face(), VerifyCodeCountdown::kBusyFace);
  EXPECT_EQ(label, "已发送59S");
  step(1.0);
  EXPECT_EQ(label, "已发送58S");
  step(58.0);
  EXPECT_EQ(label, "已发送0S");
  // The flag still holds while the label shows 0; it falls at 60 seconds, together with the change
  // of face.
  EXPECT_TRUE(countdown().isNotTime());
  step(1.0);
  EXPECT_FALSE(countdown().isNotTime());
  EXPECT_EQ(face(), VerifyCodeCountdown::kReadyFace);
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "ready"}));
}

// 1.5 seconds become 2 whole ones, so the validity survives the first step and ends with the
// second. The label stays empty because this kind never calls resendTick.
TEST_F(CountdownTest, TheValiditySetsItsOwnFlagShowsNoCountAndRoundsUp) {
  countdown().onCountDown(1.5, VerifyCodeCountdown::KIND_VALIDITY);
  EXPECT_TRUE(countdown().isValidity());
  EXPECT_FALSE(countdown().isNotTime());
  EXPECT_EQ(label, "");
  step(1.0);
  EXPECT_TRUE(countdown().isValidity());
  step(1.0);
  EXPECT_FALSE(countdown().isValidity());
}

// The second round reuses the same object, which also shows that a timer can start again after it
// has run out.
TEST_F(CountdownTest, NoTimeOrLessCountsAsSixtySeconds) {
  for (double seconds : {0.0, -5.0}) {
    countdown().onCountDown(seconds, VerifyCodeCountdown::KIND_VALIDITY);
    step(59.0);
    EXPECT_TRUE(countdown().isValidity()) << seconds;
    step(1.0);
    EXPECT_FALSE(countdown().isValidity()) << seconds;
  }
}

// Both kinds share one button, so its ready face does not prove that the resend wait is over;
// isNotTime() does. The label reads 59 at the start, 54 after five seconds and 53 after six.
TEST_F(CountdownTest, TheFirstTimerToEndRestoresTheButtonWhileTheOtherRuns) {
  countdown().onCountDown(60, VerifyCodeCountdown::KIND_RESEND);
  countdown().onCountDown(5, VerifyCodeCountdown::KIND_VALIDITY);
  step(5.0);
  EXPECT_FALSE(countdown().isValidity());
  EXPECT_TRUE(countdown().isNotTime());
  EXPECT_EQ(face(), VerifyCodeCountdown::kReadyFace);
  // The running wait still counts on.
  step(1.0);
  EXPECT_EQ(label, "已发送53S");
}

TEST_F(CountdownTest, ANewTimerOfAKindReplacesTheRunningOneAndStopAllClearsBoth) {
  countdown().onCountDown(60, VerifyCodeCountdown::KIND_RESEND);
  step(30.0);
  countdown().onCountDown(60, VerifyCodeCountdown::KIND_RESEND);
  EXPECT_EQ(label, "已发送59S");
  step(40.0);
  EXPECT_TRUE(countdown().isNotTime());  // 70 s after the first start, 40 s into the second

  countdown().onCountDown(60, VerifyCodeCountdown::KIND_VALIDITY);
  // Drops the "busy" entries of the starts above, so that what remains comes from stopAll alone.
  events.clear();
  countdown().stopAll();
  EXPECT_FALSE(countdown().isNotTime());
  EXPECT_FALSE(countdown().isValidity());
  // Two timers were running, yet ready is reported once for both. The further 60 seconds below
  // show that neither fires a late end.
  EXPECT_EQ(events, std::vector<std::string>{"ready"});
  step(60.0);
  EXPECT_EQ(events, std::vector<std::string>{"ready"});
}

}  // namespace
}  // namespace app::test
