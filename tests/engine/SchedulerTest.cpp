#include "EngineTestSupport.h"

#include <stdexcept>

namespace engine {
namespace {

using testing::EngineTest;
using testing::LogCapture;

class SchedulerTest : public EngineTest {
 protected:
  Scheduler& scheduler() { return director().getScheduler(); }
};

struct OneShotCase {
  double delay;
  double frame;
  std::uint64_t expectedFrame;
};

class OneShotFrameTest : public SchedulerTest, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(OneShotFrameTest, FiresInTheFirstFrameThatReachesItsDelay) {
  const OneShotCase c = GetParam();
  director().setAnimationInterval(c.frame);
  std::uint64_t firedAt = 0;
  scheduler().scheduleOnce([&] { firedAt = director().getTotalFrames(); }, secondsToTicks(c.delay));
  director().stepFrames(static_cast<int>(c.expectedFrame) - 1);
  EXPECT_EQ(firedAt, 0u) << "fired early";
  director().stepFrames(1);
  EXPECT_EQ(firedAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Delays, OneShotFrameTest,
                         ::testing::Values(OneShotCase{0.1, 0.025, 4},   // not the 5th
                                           OneShotCase{0.0, 0.025, 1},   // next frame
                                           OneShotCase{0.025, 0.025, 1}, OneShotCase{0.026, 0.025, 2},
                                           OneShotCase{1.8, 0.025, 72}, OneShotCase{10.0, 0.025, 400},
                                           OneShotCase{0.1, 1.0 / 60.0, 6}));

TEST_F(SchedulerTest, TimerCancelledByAnEarlierCallbackOfTheSameFrameDoesNotFire) {
  bool victimFired = false;
  TimerHandle victim = kNoTimer;
  // Both due in frame 4; the killer was scheduled first, so it runs first.
  scheduler().scheduleOnce([&] { EXPECT_TRUE(scheduler().cancel(victim)); }, secondsToTicks(0.1));
  victim = scheduler().scheduleOnce([&] { victimFired = true; }, secondsToTicks(0.1));
  director().stepFrames(10);
  EXPECT_FALSE(victimFired);
  EXPECT_FALSE(scheduler().isScheduled(victim));
}

TEST_F(SchedulerTest, TimerDueEarlierInTheFrameCanCancelALaterRepeatAndAHostedOne) {
  auto host = addNode("host");
  int repeats = 0;
  bool hostedFired = false;
  const TimerHandle repeat = scheduler().scheduleRepeat([&] { ++repeats; }, secondsToTicks(0.05));
  const TimerHandle hosted = host->scheduleOnce([&] { hostedFired = true; }, 0.05);
  // A frame callback runs before timers in the same frame.
  scheduler().addFrameCallback([&](Ticks) {
    if (director().getTotalFrames() == 2) {
      scheduler().cancel(repeat);
      host->unschedule(hosted);
    }
  });
  director().stepFrames(8);
  EXPECT_EQ(repeats, 0);
  EXPECT_FALSE(hostedFired);
}

TEST_F(SchedulerTest, RepeatingTimerKeepsExactPhaseOver10000Frames) {
  // 0.03 s does not divide the 0.025 s frame, so summed doubles would drift off the grid.
  const Ticks interval = secondsToTicks(0.03);
  const Ticks frame = director().getAnimationIntervalTicks();
  std::vector<std::uint64_t> fired;
  scheduler().scheduleRepeat([&] { fired.push_back(director().getTotalFrames()); }, interval);
  director().stepFrames(10'000);

  std::vector<std::uint64_t> expected;
  for (std::uint64_t f = 1; f <= 10'000; ++f) {
    const Ticks now = static_cast<Ticks>(f) * frame;
    const Ticks before = now - frame;
    for (Ticks due = (before / interval + 1) * interval; due <= now; due += interval) expected.push_back(f);
  }
  EXPECT_EQ(fired.size(), 8333u);
  EXPECT_EQ(fired, expected);
}

TEST_F(SchedulerTest, LongFrameFiresARepeatOncePerIntervalItSpans) {
  int count = 0;
  scheduler().scheduleRepeat([&] { ++count; }, secondsToTicks(0.025));
  director().mainLoop(secondsToTicks(0.1));
  EXPECT_EQ(count, 4);
  // A stall far beyond the catch-up limit fires a bounded number of times, then stays on grid.
  director().mainLoop(secondsToTicks(100.0));
  EXPECT_LE(count, 4 + Scheduler::kMaxCatchUp);
  const int before = count;
  director().stepFrames(4);
  EXPECT_EQ(count, before + 4);
}

TEST_F(SchedulerTest, RepeatCanCancelItselfFromItsOwnCallback) {
  int count = 0;
  TimerHandle self = kNoTimer;
  self = scheduler().scheduleRepeat(
      [&] {
        if (++count == 3) scheduler().cancel(self);
      },
      secondsToTicks(0.025));
  director().stepFrames(10);
  EXPECT_EQ(count, 3);
}

TEST_F(SchedulerTest, ZeroDelayScheduledFromATimerWaitsForTheNextFrame) {
  std::vector<std::uint64_t> frames;
  scheduler().scheduleOnce(
      [&] {
        frames.push_back(director().getTotalFrames());
        scheduler().scheduleOnce([&] { frames.push_back(director().getTotalFrames()); }, 0);
      },
      0);
  director().stepFrames(3);
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(SchedulerTest, ThrowingCallbackIsLoggedAndDroppedWhileOthersGoOn) {
  LogCapture log;
  int bad = 0;
  int good = 0;
  scheduler().scheduleRepeat(
      [&] {
        ++bad;
        throw std::runtime_error("boom");
      },
      secondsToTicks(0.025));
  scheduler().scheduleRepeat([&] { ++good; }, secondsToTicks(0.025));
  scheduler().addFrameCallback([](Ticks) { throw std::runtime_error("frame boom"); });
  director().stepFrames(5);
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(good, 5);
  EXPECT_TRUE(log.contains("engine: timer: boom"));
  EXPECT_TRUE(log.contains("engine: frame callback: frame boom"));
}

TEST_F(SchedulerTest, FrameCallbacksGetTheFrameDtInRegistrationOrder) {
  std::vector<std::pair<int, Ticks>> calls;
  scheduler().addFrameCallback([&](Ticks dt) { calls.emplace_back(1, dt); });
  const TimerHandle second = scheduler().addFrameCallback([&](Ticks dt) { calls.emplace_back(2, dt); });
  director().mainLoop(12'345);
  scheduler().cancel(second);
  director().mainLoop(100);
  EXPECT_EQ(calls, (std::vector<std::pair<int, Ticks>>{{1, 12'345}, {2, 12'345}, {1, 100}}));
}

TEST_F(SchedulerTest, HostedTimerPausesWhileItsNodeIsOutOfTheTree) {
  auto host = addNode("host");
  std::uint64_t firedAt = 0;
  host->scheduleOnce([&] { firedAt = director().getTotalFrames(); }, 0.1);
  director().stepFrames(2);  // half way
  host->removeFromParent(false);
  director().stepFrames(20);
  EXPECT_EQ(firedAt, 0u);
  scene().addChild(host);
  director().stepFrames(1);
  EXPECT_EQ(firedAt, 0u);
  director().stepFrames(1);
  EXPECT_EQ(firedAt, 24u);  // two running frames after the break
}

TEST_F(SchedulerTest, HostedTimerIsDroppedWithCleanupOrWhenItsNodeDies) {
  int fired = 0;
  auto cleaned = addNode("cleaned");
  cleaned->schedule([&] { ++fired; }, 0.025);
  cleaned->removeFromParent();  // with clean-up
  scene().addChild(cleaned);

  auto dying = Node::create();
  dying->scheduleOnce([&] { ++fired; }, 0.05);
  EXPECT_EQ(scheduler().size(), 1u);
  dying.reset();
  EXPECT_EQ(scheduler().size(), 0u);

  director().stepFrames(5);
  EXPECT_EQ(fired, 0);
}

TEST_F(SchedulerTest, HostedKeyReplacesAndUnschedules) {
  auto host = addNode("host");
  std::vector<int> fired;
  host->scheduleOnce([&] { fired.push_back(1); }, 0.05, "k");
  host->scheduleOnce([&] { fired.push_back(2); }, 0.05, "k");
  host->schedule([&] { fired.push_back(3); }, 0.025, "r");
  EXPECT_TRUE(host->isScheduled("r"));
  director().stepFrames(1);
  host->unschedule("r");
  EXPECT_FALSE(host->isScheduled("r"));
  director().stepFrames(3);
  EXPECT_EQ(fired, (std::vector<int>{3, 2}));
}

TEST_F(SchedulerTest, HostedRepeatKeepsItsPhase) {
  auto host = addNode("host");
  int count = 0;
  host->schedule([&] { ++count; }, 0.03);
  director().stepFrames(10'000);
  EXPECT_EQ(count, 8333);
}

TEST_F(SchedulerTest, HandlesAreNotReusedAfterCancellationOrReset) {
  const TimerHandle first = scheduler().scheduleOnce([] {}, 10);
  scheduler().cancel(first);
  const TimerHandle second = scheduler().scheduleOnce([] {}, 10);
  EXPECT_NE(first, second);
  EXPECT_FALSE(scheduler().cancel(first));
  Director::reset();
  const TimerHandle third = scheduler().scheduleOnce([] {}, 10);
  EXPECT_FALSE(scheduler().cancel(second));
  EXPECT_TRUE(scheduler().isScheduled(third));
}

}  // namespace
}  // namespace engine
