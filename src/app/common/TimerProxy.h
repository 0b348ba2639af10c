#pragma once
// A small table of named timers driven by the frame clock.
//
// Each instance registers one per-frame step with the engine's scheduler when it is made
// (every frame, never paused) and steps its timers by the frame's time. Timers are added under
// a text tag with an interval, a repeat count and an optional initial delay, and removed by
// tag. Because each timer counts down by whole frame times and drops the overshoot when it
// fires, its period is a whole number of frames: at 0.025 s frames a 0.1 s timer fires on
// every 4th frame. Time is counted in integer ticks, so that 4 frames make exactly 0.1 s.
//
// One frame's step:
//   1. every timer in the table, in tag order, by its state:
//      timer_init     with a delay (0 included): go to timer_delay, wait `delay` and do the
//                     delay step with this frame's time; without one: go to timer_running,
//                     count down `interval` and do the running step with this frame's time.
//      timer_delay    subtract the frame's time; at 0 or below go to timer_running with the
//                     countdown at `interval` (the interval starts counting on the next frame).
//      timer_running  subtract the frame's time; at 0 or below reset the countdown to
//                     `interval`, count one firing, call the callback, and after the last
//                     firing go to timer_finished.
//   2. every timer in timer_finished leaves the table.
// So a timer fires at most once a frame, a finished timer is still in the table (and its tag
// still taken) until its frame ends, and a timer added during a step is first stepped in the
// next frame. A callback may remove any timer, its own included; a removed timer that the
// frame has not reached yet is not stepped.
//
// Refusals print one console line each, whatever the debug level, beginning "<TimerProxy | ".
#include "engine/core/Scheduler.h"
#include "engine/core/Ticks.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class TimerProxy {
 public:
  enum class Status { timer_init, timer_delay, timer_running, timer_finished };

  // `times` of a timer that fires until it is removed.
  static constexpr std::int64_t kUnlimited = -1;

  struct Timer {
    std::string tag;
    engine::Ticks interval = 0;
    std::int64_t times = 1;  // a positive whole number, or kUnlimited
    std::function<void()> callback;
    std::optional<engine::Ticks> delay;  // absent: none
    Status _status = Status::timer_init;
    engine::Ticks _elapse = 0;       // left of the current interval
    engine::Ticks _elapseDelay = 0;  // left of the initial delay
    std::int64_t _usedTimes = 0;     // firings so far
  };

  enum class AddResult {
    Added,
    TagExists,  // the tag is in the table already; the timer there goes on unchanged
    Refused,    // a missing tag or callback, or a count of 0: nothing added
  };

  // Registers the per-frame step with the Director's scheduler.
  TimerProxy();
  // Registers it with `scheduler`, which must outlive the instance (or its finalizer).
  explicit TimerProxy(engine::Scheduler& scheduler);
  // Runs the finalizer.
  ~TimerProxy();
  TimerProxy(const TimerProxy&) = delete;
  TimerProxy& operator=(const TimerProxy&) = delete;

  // Adds a timer (seconds throughout):
  // - `interval` below 0 counts as 0 (fires every frame);
  // - `times` is rounded up to a whole number; 0 is refused, below 0 means unlimited;
  // - `delay` absent or below 0 means none; 0 is a real, one-frame delay.
  AddResult addTimer(std::string tag, std::function<void()> callback, double interval = 0,
                     double times = 1, std::optional<double> delay = std::nullopt);
  // Removes the timer with that tag whatever its state; an unknown tag is ignored.
  void removeTimer(std::string_view tag);
  // True while a timer with that tag is in the table.
  bool hasTimer(std::string_view tag) const;
  // The timer with that tag, for inspection; null when there is none.
  const Timer* getTimer(std::string_view tag) const;
  // Unregisters the per-frame step: timers still in the table stay but never run again.
  void finalizer();

  static std::string_view statusText(Status status);

 private:
  void update(engine::Ticks dt);
  void step(Timer& timer, engine::Ticks dt);
  void fire(Timer& timer);

  engine::Scheduler& m_scheduler;
  engine::TimerHandle _schedulerEntry = engine::kNoTimer;
  std::map<std::string, std::shared_ptr<Timer>, std::less<>> _timers;
  // Cleared on destruction, so that a step whose callback destroyed the instance stops at once.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace app
