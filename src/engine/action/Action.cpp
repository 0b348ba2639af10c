/*
 * Binds actions to their target and turns elapsed ticks into the progress passed to update.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
  m_target = target;
  m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_elapsed = 0;
}

void ActionInterval::step(Ticks dt) {
  m_elapsed += std::max<Ticks>(dt, 0);
  // A zero duration skips the division and finishes at once; 25000 of 100000 ticks gives 0.25, and
  // overshoot is capped at 1.
  const double t =
      m_duration <= 0 ? 1.0 : std::min(1.0, static_cast<double>(m_elapsed) / static_cast<double>(m_duration));
  update(t);
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_done = false;
}

void ActionInstant::step(Ticks) {
  m_done = true;
  update(1.0);
}

}  // namespace engine
