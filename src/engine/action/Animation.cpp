/*
 * Turns the progress of an interval action into a frame index over all loops and shows that frame
 * on the target. The Animation is shared between an Animate and its clones, but the duration is
 * read from it once, at construction.
 */
#include "engine/action/Animation.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Animation> Animation::create(std::vector<std::string> frameNames, double delayPerUnit,
                                             unsigned loops) {
  return std::make_shared<Animation>(std::move(frameNames), secondsToTicks(delayPerUnit), loops);
}

Animate::Animate(const std::shared_ptr<Animation>& animation)
    : ActionInterval(animation->getDurationTicks()), m_animation(animation) {}

std::shared_ptr<Animate> Animate::create(const std::shared_ptr<Animation>& animation) {
  if (!animation) return nullptr;
  return std::shared_ptr<Animate>(new Animate(animation));
}

ActionPtr Animate::clone() const { return std::shared_ptr<Animate>(new Animate(*this)); }

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_originalFrame = target->getDisplayFrameName();
  // No unit has index -1, so the first update sets a frame even for unit 0.
  m_shown = -1;
}

void Animate::stop() {
  if (m_target && m_animation->getRestoreOriginalFrame()) m_target->setDisplayFrameName(m_originalFrame);
  ActionInterval::stop();
}

void Animate::update(double t) {
  const auto& frames = m_animation->getFrameNames();
  if (!m_target || frames.empty()) return;
  // Units over all loops; the last one stays shown at the end. A small epsilon keeps exact
  // tick boundaries from falling a hair short after the division.
  const long units = static_cast<long>(frames.size()) * static_cast<long>(std::max(1u, m_animation->getLoops()));
  // With 4 frames and 2 loops there are 8 units: t = 0.625 gives unit 5, which is frame 1. At t =
  // 1 the result 8 is clamped to 7, the last frame.
  long unit = static_cast<long>(t * static_cast<double>(units) + 1e-9);
  unit = std::clamp(unit, 0L, units - 1);
  if (unit == m_shown) return;
  m_shown = unit;
  m_target->setDisplayFrameName(frames[static_cast<std::size_t>(unit) % frames.size()]);
}

}  // namespace engine
