#include "app/common/TimerProxy.h"

#include "app/common/Log.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <vector>

namespace app {
namespace {

// Beyond this a countdown never ends within a run; it keeps tick arithmetic far from overflow.
constexpr double kLongestSeconds = 1e9;

void console(std::string_view line) { Log::print(fmt::format("<TimerProxy | {}", line)); }

// Seconds to ticks for a duration already known to be 0 or more.
engine::Ticks durationTicks(double seconds) {
  return engine::secondsToTicks(std::fmin(seconds, kLongestSeconds));
}

}  // namespace

TimerProxy::TimerProxy() : TimerProxy(engine::Director::getInstance().getScheduler()) {}

TimerProxy::TimerProxy(engine::Scheduler& scheduler) : m_scheduler(scheduler) {
  _schedulerEntry = m_scheduler.addFrameCallback([this](engine::Ticks dt) { update(dt); });
}

TimerProxy::~TimerProxy() {
  *m_alive = false;
  finalizer();
}

void TimerProxy::finalizer() {
  if (_schedulerEntry == engine::kNoTimer) return;
  m_scheduler.cancel(_schedulerEntry);
  _schedulerEntry = engine::kNoTimer;
}

TimerProxy::AddResult TimerProxy::addTimer(std::string tag, std::function<void()> callback,
                                           double interval, double times,
                                           std::optional<double> delay) {
  if (tag.empty()) {
    console("timerTag is error.");
    return AddResult::Refused;
  }
  if (!callback) {
    console("Timer callback error.");
    return AddResult::Refused;
  }
  if (_timers.contains(tag)) {
    console("addTimer - timerTag is existed.");
    return AddResult::TagExists;
  }

  if (std::isnan(times)) {
    console("addTimer - times error with nan");
    return AddResult::Refused;
  }
  const double wholeTimes = std::ceil(times);
  if (wholeTimes == 0) {  // -0.5 rounds up to 0 as well
    console("addTimer - times error with 0");
    return AddResult::Refused;
  }

  auto timer = std::make_shared<Timer>();
  timer->tag = tag;
  timer->interval = interval > 0 ? durationTicks(interval) : 0;  // NaN counts as 0 too
  timer->times = wholeTimes < 0 || wholeTimes >= 9e18 ? kUnlimited : static_cast<std::int64_t>(wholeTimes);
  timer->callback = std::move(callback);
  if (delay && *delay >= 0) timer->delay = durationTicks(*delay);
  _timers.emplace(std::move(tag), std::move(timer));
  return AddResult::Added;
}

void TimerProxy::removeTimer(std::string_view tag) {
  auto it = _timers.find(tag);
  if (it != _timers.end()) _timers.erase(it);
}

bool TimerProxy::hasTimer(std::string_view tag) const { return _timers.find(tag) != _timers.end(); }

const TimerProxy::Timer* TimerProxy::getTimer(std::string_view tag) const {
  auto it = _timers.find(tag);
  return it == _timers.end() ? nullptr : it->second.get();
}

std::string_view TimerProxy::statusText(Status status) {
  switch (status) {
    case Status::timer_init: return "timer_init";
    case Status::timer_delay: return "timer_delay";
    case Status::timer_running: return "timer_running";
    case Status::timer_finished: return "timer_finished";
  }
  return "?";
}

void TimerProxy::update(engine::Ticks dt) {
  const std::shared_ptr<bool> alive = m_alive;
  // The timers of this frame; each is stepped only while it is still the table's timer for its
  // tag, so one removed by an earlier callback (or removed and added anew) is skipped.
  std::vector<std::shared_ptr<Timer>> timers;
  timers.reserve(_timers.size());
  for (const auto& entry : _timers) timers.push_back(entry.second);

  for (const std::shared_ptr<Timer>& timer : timers) {
    auto it = _timers.find(timer->tag);
    if (it == _timers.end() || it->second != timer) continue;
    step(*timer, dt);
    if (!*alive) return;
  }
  std::erase_if(_timers, [](const auto& entry) { return entry.second->_status == Status::timer_finished; });
}

void TimerProxy::step(Timer& timer, engine::Ticks dt) {
  switch (timer._status) {
    case Status::timer_init:
      if (timer.delay) {
        timer._status = Status::timer_delay;
        timer._elapseDelay = *timer.delay;
        step(timer, dt);
      } else {
        timer._status = Status::timer_running;
        timer._elapse = timer.interval;
        step(timer, dt);
      }
      return;
    case Status::timer_delay:
      timer._elapseDelay -= dt;
      if (timer._elapseDelay > 0) return;
      // The overshoot is dropped: the interval starts counting on the next frame.
      timer._status = Status::timer_running;
      timer._elapse = timer.interval;
      return;
    case Status::timer_running:
      timer._elapse -= dt;
      if (timer._elapse > 0) return;
      timer._elapse = timer.interval;
      fire(timer);
      return;
    case Status::timer_finished:
      return;
  }
  console("Timer_update_ - timer status error.");
}

void TimerProxy::fire(Timer& timer) {
  ++timer._usedTimes;
  // Still timer_running during its last callback, so the tag stays taken until the frame ends.
  const std::shared_ptr<bool> alive = m_alive;
  try {
    timer.callback();
  } catch (const std::exception& e) {
    console(fmt::format("callback of {} failed: {}", timer.tag, e.what()));
  } catch (...) {
    console(fmt::format("callback of {} failed", timer.tag));
  }
  if (!*alive) return;
  if (timer.times != kUnlimited && timer._usedTimes >= timer.times) timer._status = Status::timer_finished;
}

}  // namespace app
