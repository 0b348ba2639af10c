/*
 * Drives a TimerProxy on the engine's virtual clock and checks in which frame each callback fires,
 * when a tag becomes free again and what is printed on refusal. Time moves only when a test calls
 * frames(), so firings can be compared as exact frame numbers or ticks. The fixture resets the
 * Director, the global config and the log sink around each test, because all three are shared by
 * the whole process. Callbacks write into locals of the test body, and some reach back into the
 * proxy while it is stepping them.
 */
#include "app/common/TimerProxy.h"

#include "app/common/config.h"
#include "app/common/Log.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::Director;
using engine::Ticks;
using Result = TimerProxy::AddResult;

// Frames of the client's 0.025 s interval on the engine's virtual clock; console lines captured.
class TimerProxyTest : public ::testing::Test {
 protected:
  // The Director is reset before the proxy is built, so the proxy starts on a clock at frame 0.
  // The sink captures this, so it must not outlive the fixture; TearDown replaces it.
  void SetUp() override {
    Director::reset();
    Director::getInstance().setAnimationInterval(0.025);
    G() = Config{};
    Log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    proxy = std::make_unique<TimerProxy>();
  }
  // The proxy goes first, while the Director that steps it is still in the state it ran on.
  void TearDown() override {
    proxy.reset();
    Log::setSink({});
    Director::reset();
  }

  static void frames(int n) { Director::getInstance().stepFrames(n); }
  // Ticks are microseconds here: one frame of 0.025 s is 25'000, and four frames are 100'000.
  static Ticks now() { return Director::getInstance().getTotalTicks(); }
  static std::uint64_t frame() { return Director::getInstance().getTotalFrames(); }

  // A callback that records the frame number of each firing.
  std::function<void()> recordFrames(std::vector<std::uint64_t>& into) {
    // Holds the vector by reference, so no frame may run once the vector is gone. The first frame
    // after SetUp is recorded as 1, not 0.
    return [&into] { into.push_back(Director::getInstance().getTotalFrames()); };
  }

  // A pointer rather than a plain member, so that a test can destroy the proxy midway, even from
  // inside a callback.
  std::unique_ptr<TimerProxy> proxy;
  // One entry per logged line. Several tests compare the whole vector, so an extra line from
  // elsewhere would fail them too.
  std::vector<std::string> lines;
};

// The first timer is due in frame 4. Had the refused call at frame 2 restarted its countdown, it
// would fire in frame 6, and had the second callback taken over, it would fire in frame 3.
TEST_F(TimerProxyTest, DuplicateTagIsRefusedAndTheFirstTimerGoesOn) {
  std::vector<std::uint64_t> first, second;
  ASSERT_EQ(proxy->addTimer("gm_mj_playLayer_onTouchBegan", recordFrames(first), 0.1), Result::Added);
  frames(2);
  EXPECT_EQ(proxy->addTimer("gm_mj_playLayer_onTouchBegan", recordFrames(second), 0.025), Result::TagExists);
  EXPECT_EQ(lines, std::vector<std::string>{"<TimerProxy | addTimer - timerTag is existed."});
  frames(4);
  EXPECT_EQ(first, std::vector<std::uint64_t>{4});  // its countdown was left untouched
  EXPECT_TRUE(second.empty());
}

// -0.5 is refused like 0 because the count is rounded up first, and that gives zero, not an
// endless timer.
TEST_F(TimerProxyTest, TimesZeroAddsNothing) {
  int fired = 0;
  for (double times : {0.0, -0.5}) {
    lines.clear();
    EXPECT_EQ(proxy->addTimer("t", [&] { ++fired; }, 0, times), Result::Refused) << times;
    EXPECT_FALSE(proxy->hasTimer("t"));
    EXPECT_EQ(lines, std::vector<std::string>{"<TimerProxy | addTimer - times error with 0"});
  }
  frames(5);
  EXPECT_EQ(fired, 0);
}

struct CountCase {
  double times;
  // 20 also stands for an endless timer: it fires in each of the 20 frames and is the one kind
  // still present afterwards.
  int expectedFirings;  // over 20 frames at interval 0
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CountCase.
void PrintTo(const CountCase& c, std::ostream* os) { *os << "times " << c.times; }

class TimerProxyCountTest : public TimerProxyTest, public ::testing::WithParamInterface<CountCase> {};

// Rounding up turns 2.2 into three firings and 0.5 into one; -7.5 stays negative and so never runs
// out.
TEST_P(TimerProxyCountTest, CountIsRoundedUp) {
  int fired = 0;
  ASSERT_EQ(proxy->addTimer("t", [&] { ++fired; }, 0, GetParam().times), Result::Added);
  frames(20);
  EXPECT_EQ(fired, GetParam().expectedFirings);
  EXPECT_EQ(proxy->hasTimer("t"), GetParam().expectedFirings == 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerProxyCountTest,
                         ::testing::Values(CountCase{1, 1}, CountCase{2.2, 3}, CountCase{0.5, 1},
                                           CountCase{3, 3}, CountCase{-1, 20}, CountCase{-7.5, 20}));

// Frames 4, 8 and 12 are due, so frame 11 is the last one with two firings. Exact tick values show
// that no rounding error builds up over the intervals.
TEST_F(TimerProxyTest, TenthOfASecondFiresOnEveryFourthFrameAtExactTimes) {
  std::vector<Ticks> at;
  ASSERT_EQ(proxy->addTimer("t", [&] { at.push_back(now()); }, 0.1, 3), Result::Added);
  frames(11);
  EXPECT_EQ(at, (std::vector<Ticks>{100'000, 200'000}));
  EXPECT_TRUE(proxy->hasTimer("t"));
  frames(1);
  EXPECT_EQ(at, (std::vector<Ticks>{100'000, 200'000, 300'000}));
  EXPECT_FALSE(proxy->hasTimer("t"));
}

TEST_F(TimerProxyTest, OneShotDebounceIsGoneAfterItsFrame) {
  std::vector<std::uint64_t> fired;
  ASSERT_EQ(proxy->addTimer("gm_mj_playLayer_onTouchBegan", recordFrames(fired), 0.1, 1), Result::Added);
  // Read before any frame has run; the status leaves timer_init only by stepping.
  EXPECT_EQ(TimerProxy::statusText(proxy->getTimer("gm_mj_playLayer_onTouchBegan")->_status), "timer_init");
  frames(3);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(proxy->hasTimer("gm_mj_playLayer_onTouchBegan"));
  frames(1);
  EXPECT_EQ(fired, std::vector<std::uint64_t>{4});
  EXPECT_FALSE(proxy->hasTimer("gm_mj_playLayer_onTouchBegan"));
}

TEST_F(TimerProxyTest, IntervalZeroFiresEveryFrameAndNegativeCountsAsZero) {
  std::vector<std::uint64_t> zero, negative;
  proxy->addTimer("a", recordFrames(zero), 0, 3);
  proxy->addTimer("b", recordFrames(negative), -2, 3);
  frames(5);
  EXPECT_EQ(zero, (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(negative, zero);
}

// Giving a delay of 0 differs from giving none: the delay phase uses up frame 1, where the status
// turns to running, and the callback follows in frame 2.
TEST_F(TimerProxyTest, DelayZeroFiresOneFrameLater) {
  std::vector<std::uint64_t> none, zero, negative;
  proxy->addTimer("none", recordFrames(none), 0, 1);
  proxy->addTimer("zero", recordFrames(zero), 0, 1, 0.0);
  proxy->addTimer("negative", recordFrames(negative), 0, 1, -1.0);
  frames(1);
  EXPECT_EQ(TimerProxy::statusText(proxy->getTimer("zero")->_status), "timer_running");
  frames(4);
  EXPECT_EQ(none, std::vector<std::uint64_t>{1});
  EXPECT_EQ(zero, std::vector<std::uint64_t>{2});
  EXPECT_EQ(negative, none);  // a negative delay is no delay
}

TEST_F(TimerProxyTest, DelayOvershootIsDropped) {
  // 0.06 s of delay ends in frame 3 (0.075 s); the 0.05 s interval then counts from frame 4.
  std::vector<std::uint64_t> fired;
  proxy->addTimer("t", recordFrames(fired), 0.05, 2, 0.06);
  frames(2);
  // Two frames make 0.05 s, still short of the 0.06 s delay.
  EXPECT_EQ(TimerProxy::statusText(proxy->getTimer("t")->_status), "timer_delay");
  frames(10);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{5, 7}));
}

// A timer is dropped only after its last callback returns, so a callback cannot add a successor
// under its own tag.
TEST_F(TimerProxyTest, TimerExistsInsideItsLastCallback) {
  bool inside = false;
  Result again = Result::Added;
  proxy->addTimer("t", [&] {
    inside = proxy->hasTimer("t");
    again = proxy->addTimer("t", [] {}, 0);
  });
  frames(1);
  EXPECT_TRUE(inside);
  EXPECT_EQ(again, Result::TagExists);
  EXPECT_FALSE(proxy->hasTimer("t"));
  EXPECT_EQ(proxy->addTimer("t", [] {}, 0), Result::Added);  // free once the frame has ended
}

// After finalizer() the entries stay but are no longer stepped; the tag stays taken until
// removeTimer() frees it.
TEST_F(TimerProxyTest, FinalizerStopsEveryTimerButKeepsTheTable) {
  int fired = 0;
  proxy->addTimer("t", [&] { ++fired; }, 0, -1);
  frames(2);
  proxy->finalizer();
  frames(10);
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(proxy->hasTimer("t"));
  proxy->finalizer();  // a second call does nothing
  proxy->removeTimer("t");
  EXPECT_FALSE(proxy->hasTimer("t"));
}

TEST_F(TimerProxyTest, DestroyedInstanceNoLongerSteps) {
  int fired = 0;
  proxy->addTimer("t", [&] { ++fired; }, 0, -1);
  frames(1);
  proxy.reset();
  frames(5);
  EXPECT_EQ(fired, 1);
}

// Tag, callback and count each have their own message. The refused calls leave no entry behind.
TEST_F(TimerProxyTest, RefusalsArePrintedWhateverTheDebugLevel) {
  ASSERT_EQ(G().DEBUG, 0);
  EXPECT_EQ(proxy->addTimer("", [] {}), Result::Refused);
  EXPECT_EQ(proxy->addTimer("t", nullptr), Result::Refused);
  EXPECT_EQ(proxy->addTimer("t", [] {}, 0, 0), Result::Refused);
  EXPECT_EQ(proxy->addTimer("u", [] {}), Result::Added);
  EXPECT_EQ(proxy->addTimer("u", [] {}), Result::TagExists);
  EXPECT_EQ(lines, (std::vector<std::string>{"<TimerProxy | timerTag is error.",
                                             "<TimerProxy | Timer callback error.",
                                             "<TimerProxy | addTimer - times error with 0",
                                             "<TimerProxy | addTimer - timerTag is existed."}));
}

// Timers step in the order they were added, so a runs first and takes b out within the same frame.
// It also removes itself, which ends an endless timer after one firing.
TEST_F(TimerProxyTest, RemovedBeforeItsTurnIsNotStepped) {
  int b = 0;
  int a = 0;
  proxy->addTimer("a", [&] {
    ++a;
    proxy->removeTimer("b");
    proxy->removeTimer("a");
  }, 0, -1);
  proxy->addTimer("b", [&] { ++b; }, 0, -1);
  frames(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(proxy->hasTimer("a"));
  EXPECT_FALSE(proxy->hasTimer("b"));
  proxy->removeTimer("never-added");  // ignored
}

// a fires in frame 1 and adds b, which has no interval yet waits for frame 2: a running step does
// not pick up new entries.
TEST_F(TimerProxyTest, TimerAddedDuringAStepStartsNextFrame) {
  std::vector<std::uint64_t> fired;
  proxy->addTimer("a", [&] { proxy->addTimer("b", recordFrames(fired), 0); });
  frames(3);
  EXPECT_EQ(fired, std::vector<std::uint64_t>{2});
}

// The proxy is destroyed while its own step is on the stack, so after the callback that step must
// not touch the proxy or go on to b.
TEST_F(TimerProxyTest, CallbackMayDestroyTheInstance) {
  int later = 0;
  proxy->addTimer("a", [&] { proxy.reset(); });
  proxy->addTimer("b", [&] { ++later; });
  frames(3);
  EXPECT_EQ(proxy, nullptr);
  EXPECT_EQ(later, 0);
}

// A throwing callback still uses up its count: two firings give two lines, then the timer is gone,
// while b fires in all three frames.
TEST_F(TimerProxyTest, FailingCallbackIsLoggedAndTheOthersGoOn) {
  int other = 0;
  proxy->addTimer("a", [] { throw std::runtime_error("boom"); }, 0, 2);
  proxy->addTimer("b", [&] { ++other; }, 0, -1);
  frames(3);
  EXPECT_EQ(other, 3);
  EXPECT_FALSE(proxy->hasTimer("a"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "<TimerProxy | callback of a failed: boom");
}

}  // namespace
}  // namespace app
