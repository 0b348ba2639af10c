#pragma once
// A flag raised for a moment: `pause(seconds)` raises it and lowers it `seconds` later from the
// engine's global timer service. A later call replaces the pending end, so the latest call
// decides when the pause ends, even when it ends sooner than the one before.
#include "engine/core/Scheduler.h"

#include <cstdint>
#include <memory>

namespace app {

class MomentPause {
 public:
  MomentPause() = default;
  ~MomentPause();
  MomentPause(const MomentPause&) = delete;
  MomentPause& operator=(const MomentPause&) = delete;

  void pause(double seconds);
  bool isPaused() const { return m_paused; }
  // Lowers the flag and forgets the pending end.
  void reset();

 private:
  bool m_paused = false;
  engine::TimerHandle m_timer = engine::kNoTimer;
  // Numbers each pause, so an end that was not cancelled in time cannot end a later pause.
  std::uint64_t m_generation = 0;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace app
