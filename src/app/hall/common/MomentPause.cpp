#include "app/hall/common/MomentPause.h"

#include "engine/core/Ticks.h"
#include "engine/scene/Director.h"

namespace app {

MomentPause::~MomentPause() { reset(); }

void MomentPause::pause(double seconds) {
  auto& scheduler = engine::Director::getInstance().getScheduler();
  if (m_timer != engine::kNoTimer) scheduler.cancel(m_timer);
  m_paused = true;
  const std::uint64_t generation = ++m_generation;
  std::weak_ptr<int> alive = m_alive;
  m_timer = scheduler.scheduleOnce(
      [this, alive, generation] {
        if (!alive.lock() || generation != m_generation) return;
        m_paused = false;
        m_timer = engine::kNoTimer;
      },
      engine::secondsToTicks(seconds));
}

void MomentPause::reset() {
  // The timer is not cancelled here: the scheduler may already have been cleared (a fresh
  // start), and its handle may name another timer by now. The generation makes it harmless.
  ++m_generation;
  m_timer = engine::kNoTimer;
  m_paused = false;
}

}  // namespace app
