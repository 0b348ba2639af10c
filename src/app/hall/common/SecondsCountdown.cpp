#include "app/hall/common/SecondsCountdown.h"

#include <utility>

#include "engine/core/Ticks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace app {

SecondsCountdown::SecondsCountdown(std::string key)
    : m_key(std::move(key)), m_self(std::make_shared<SecondsCountdown*>(this)) {}

SecondsCountdown::~SecondsCountdown() { stop(); }

void SecondsCountdown::start(engine::Node& host, double seconds, Tick onTick, End onEnd) {
  stop();
  m_host = host.weak_from_this();
  m_remaining = seconds;
  m_onTick = std::move(onTick);
  m_onEnd = std::move(onEnd);
  m_running = true;
  std::weak_ptr<SecondsCountdown*> self = m_self;
  engine::Director::getInstance().getScheduler().scheduleRepeat(
      host,
      [self] {
        if (auto alive = self.lock()) (*alive)->tick();
      },
      engine::kTicksPerSecond, m_key);
  tick();
}

void SecondsCountdown::stop() {
  if (!m_running) return;
  m_running = false;
  if (auto host = m_host.lock()) engine::Director::getInstance().getScheduler().cancel(*host, m_key);
  m_host.reset();
}

void SecondsCountdown::tick() {
  if (!m_running) return;
  if (m_remaining <= 0) {
    stop();
    // The callback may start a new count or close the window; nothing of this one runs after.
    if (End onEnd = std::move(m_onEnd)) onEnd();
    return;
  }
  m_remaining -= 1;
  if (m_onTick) {
    Tick onTick = m_onTick;  // a callback that restarts the count replaces m_onTick
    onTick(m_remaining);
  }
}

}  // namespace app
