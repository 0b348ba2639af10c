/*
 * Implements the timed actions on nodes and the composites that schedule other actions. Creation
 * turns seconds into integer ticks; startWithTarget captures the node's state, and update(t)
 * computes the value for progress t from that captured state. Composites turn t back into ticks
 * and give each child its own fraction, so child boundaries fall on whole ticks. Any child update
 * may run a callback that stops the composite, so they test m_target again after finishing a
 * child. RepeatForever differs: it overrides step and lets the inner action keep its own time.
 */
#include "engine/action/ActionInterval.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Ticks into a composite at progress t, kept on the composite's own span.
Ticks ticksAt(double t, Ticks duration) {
  // Rounds instead of truncating because t usually comes from a division: 29 of 100 ticks gives
  // 0.29, and 0.29 * 100 is just under 29 in floating point. Truncation would lose a tick.
  const auto target = static_cast<Ticks>(std::llround(t * static_cast<double>(duration)));
  // An overshooting ease can pass t above 1; the clamp keeps the composite within its own
  // duration.
  return std::clamp<Ticks>(target, 0, duration);
}

double fractionOf(Ticks part, Ticks whole) {
  // A zero-length part counts as complete, which also avoids dividing by zero.
  return whole <= 0 ? 1.0 : static_cast<double>(part) / static_cast<double>(whole);
}

std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, double t) {
  const double v = static_cast<double>(from) + (static_cast<double>(to) - static_cast<double>(from)) * t;
  // The clamp matters when an ease overshoots: from 0 to 255 at t = 1.1 gives 281, which would
  // wrap to 25 in a byte instead of staying at 255.
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

// --- MoveBy / MoveTo --------------------------------------------------------------------------

std::shared_ptr<MoveBy> MoveBy::create(double seconds, const Vec2& delta) {
  return std::shared_ptr<MoveBy>(new MoveBy(secondsToTicks(seconds), delta));
}
ActionPtr MoveBy::clone() const { return std::shared_ptr<MoveBy>(new MoveBy(*this)); }

// The target must not be null. Start and previous position begin equal, so the first update sees a
// shift only if something else moved the node in between.
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
  m_previous = m_start;
}

void MoveBy::update(double t) {
  if (!m_target) return;
  // Whatever moved the node since our last step (another move, the game) shifts our path, so
  // concurrent moves compose instead of fighting.
  const Vec2 current = m_target->getPosition();
  // Example with a delta of 10 in x from 0: at t = 0.5 the node is at 5, the game pushes it to 8,
  // so the start becomes 3 and the move ends at 13.
  m_start += current - m_previous;
  const Vec2 next = m_start + m_delta * static_cast<float>(t);
  m_target->setPosition(next);
  // Remembers our own result; otherwise the next step would take this movement for an outside
  // shift and add it twice.
  m_previous = next;
}

std::shared_ptr<MoveTo> MoveTo::create(double seconds, const Vec2& position) {
  return std::shared_ptr<MoveTo>(new MoveTo(secondsToTicks(seconds), position));
}
ActionPtr MoveTo::clone() const { return std::shared_ptr<MoveTo>(new MoveTo(*this)); }

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Recomputed at every start, so a repeated or cloned MoveTo heads for the same point from
  // wherever the node is. The fixed goal stays in m_end because m_delta is overwritten.
  m_delta = m_end - target->getPosition();
}

// --- Scale ------------------------------------------------------------------------------------

std::shared_ptr<ScaleTo> ScaleTo::create(double seconds, float scale) { return create(seconds, scale, scale); }
std::shared_ptr<ScaleTo> ScaleTo::create(double seconds, float scaleX, float scaleY) {
  return std::shared_ptr<ScaleTo>(new ScaleTo(secondsToTicks(seconds), scaleX, scaleY));
}
ActionPtr ScaleTo::clone() const { return std::shared_ptr<ScaleTo>(new ScaleTo(*this)); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
  m_deltaX = m_endX - m_startX;
  m_deltaY = m_endY - m_startY;
}

// Writes an absolute scale based on the start values, so unlike MoveBy, overlapping scale actions
// do not add up: the last one to update in a frame wins.
void ScaleTo::update(double t) {
  if (!m_target) return;
  const auto f = static_cast<float>(t);
  m_target->setScale(m_startX + m_deltaX * f, m_startY + m_deltaY * f);
}

std::shared_ptr<ScaleBy> ScaleBy::create(double seconds, float scale) { return create(seconds, scale, scale); }
std::shared_ptr<ScaleBy> ScaleBy::create(double seconds, float scaleX, float scaleY) {
  return std::shared_ptr<ScaleBy>(new ScaleBy(secondsToTicks(seconds), scaleX, scaleY));
}
ActionPtr ScaleBy::clone() const { return std::shared_ptr<ScaleBy>(new ScaleBy(*this)); }

void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
  // Here m_endX is a factor, not a final scale. From scale 2 with factor 3 the delta is 4, and the
  // inherited update ends at 6. Running it again multiplies again.
  m_deltaX = m_startX * m_endX - m_startX;
  m_deltaY = m_startY * m_endY - m_startY;
}

// --- Rotate -----------------------------------------------------------------------------------

std::shared_ptr<RotateTo> RotateTo::create(double seconds, float degrees) {
  return std::shared_ptr<RotateTo>(new RotateTo(secondsToTicks(seconds), degrees));
}
ActionPtr RotateTo::clone() const { return std::shared_ptr<RotateTo>(new RotateTo(*this)); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // fmod drops whole turns and keeps the sign: 730 becomes 10 and -370 becomes -10.
  m_start = std::fmod(target->getRotation(), 360.0f);
  m_delta = m_end - m_start;
  // From 350 to 10 the raw delta is -340, which becomes +20, so the node turns forward and ends at
  // 370, the same heading as 10.
  if (m_delta > 180.0f) m_delta -= 360.0f;
  if (m_delta < -180.0f) m_delta += 360.0f;
}

void RotateTo::update(double t) {
  if (m_target) m_target->setRotation(m_start + m_delta * static_cast<float>(t));
}

std::shared_ptr<RotateBy> RotateBy::create(double seconds, float degrees) {
  return std::shared_ptr<RotateBy>(new RotateBy(secondsToTicks(seconds), degrees));
}
ActionPtr RotateBy::clone() const { return std::shared_ptr<RotateBy>(new RotateBy(*this)); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The angle is not reduced here, so a delta of 720 makes two full turns.
  m_start = target->getRotation();
}

void RotateBy::update(double t) {
  if (m_target) m_target->setRotation(m_start + m_delta * static_cast<float>(t));
}

// --- Fade and tint ----------------------------------------------------------------------------

std::shared_ptr<FadeTo> FadeTo::create(double seconds, std::uint8_t opacity) {
  return std::shared_ptr<FadeTo>(new FadeTo(secondsToTicks(seconds), opacity));
}
ActionPtr FadeTo::clone() const { return std::shared_ptr<FadeTo>(new FadeTo(*this)); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The fade begins at the node's present opacity. FadeIn and FadeOut fix only the end value, so a
  // FadeIn on a fully opaque node changes nothing visible.
  m_start = target->getOpacity();
}

void FadeTo::update(double t) {
  if (m_target) m_target->setOpacity(lerpByte(m_start, m_end, t));
}

std::shared_ptr<FadeIn> FadeIn::create(double seconds) {
  return std::shared_ptr<FadeIn>(new FadeIn(secondsToTicks(seconds)));
}
ActionPtr FadeIn::clone() const { return std::shared_ptr<FadeIn>(new FadeIn(*this)); }

std::shared_ptr<FadeOut> FadeOut::create(double seconds) {
  return std::shared_ptr<FadeOut>(new FadeOut(secondsToTicks(seconds)));
}
ActionPtr FadeOut::clone() const { return std::shared_ptr<FadeOut>(new FadeOut(*this)); }

std::shared_ptr<TintTo> TintTo::create(double seconds, const Color3B& color) {
  return std::shared_ptr<TintTo>(new TintTo(secondsToTicks(seconds), color));
}
std::shared_ptr<TintTo> TintTo::create(double seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return create(seconds, Color3B{r, g, b});
}
ActionPtr TintTo::clone() const { return std::shared_ptr<TintTo>(new TintTo(*this)); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getColor();
}

void TintTo::update(double t) {
  if (!m_target) return;
  // Each channel is blended and rounded on its own.
  m_target->setColor(
      {lerpByte(m_start.r, m_end.r, t), lerpByte(m_start.g, m_end.g, t), lerpByte(m_start.b, m_end.b, t)});
}

// --- Delay ------------------------------------------------------------------------------------

std::shared_ptr<DelayTime> DelayTime::create(double seconds) {
  // DelayTime has no update of its own; it contributes only its duration, for instance as a gap in
  // a Sequence.
  return std::shared_ptr<DelayTime>(new DelayTime(secondsToTicks(seconds)));
}
ActionPtr DelayTime::clone() const { return std::shared_ptr<DelayTime>(new DelayTime(*this)); }

// --- Sequence ---------------------------------------------------------------------------------

namespace {
Ticks sumOf(const std::vector<FiniteTimeActionPtr>& actions) {
  Ticks total = 0;
  // Dereferences every entry, so nulls must be gone already; the create functions filter them
  // before constructing.
  for (const auto& a : actions) total += a->getDurationTicks();
  return total;
}
Ticks maxOf(const std::vector<FiniteTimeActionPtr>& actions) {
  Ticks longest = 0;
  for (const auto& a : actions) longest = std::max(longest, a->getDurationTicks());
  return longest;
}
std::vector<FiniteTimeActionPtr> withoutNulls(std::vector<FiniteTimeActionPtr> actions) {
  std::erase(actions, nullptr);
  return actions;
}
std::vector<FiniteTimeActionPtr> cloneAll(const std::vector<FiniteTimeActionPtr>& actions) {
  std::vector<FiniteTimeActionPtr> out;
  out.reserve(actions.size());
  // Children are cloned, not shared, because each holds its own running state and two composites
  // driving one child would disturb each other.
  for (const auto& a : actions) out.push_back(a->cloneFinite());
  return out;
}
}  // namespace

// The base is initialised before the members, so the durations are summed before the vector is
// moved from.
Sequence::Sequence(std::vector<FiniteTimeActionPtr> actions)
    : ActionInterval(sumOf(actions)), m_actions(std::move(actions)) {}

Sequence::Sequence(const Sequence& other) : ActionInterval(other), m_actions(cloneAll(other.m_actions)) {}

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteTimeActionPtr> actions) {
  return std::shared_ptr<Sequence>(new Sequence(withoutNulls(std::move(actions))));
}
ActionPtr Sequence::clone() const { return std::shared_ptr<Sequence>(new Sequence(*this)); }

// Children are not started here but when their turn comes, so that a MoveTo, say, reads the
// position its predecessors left.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_current = 0;
  m_currentStart = 0;
  m_currentStarted = false;
}

void Sequence::stop() {
  // Only the child in progress needs stopping: earlier ones were stopped as they finished, and
  // later ones never started.
  if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
  m_currentStarted = false;
  ActionInterval::stop();
}

// With children of 10, 0 and 20 ticks, a jump to tick 15 finishes the first, runs the instant one,
// and updates the third with 5/20 = 0.25, all in one call. An empty sequence does nothing.
void Sequence::update(double t) {
  const Ticks target = ticksAt(t, m_duration);
  while (m_target && m_current < m_actions.size()) {
    FiniteTimeAction& a = *m_actions[m_current];
    const Ticks d = a.getDurationTicks();
    if (!m_currentStarted) {
      a.startWithTarget(m_target);
      m_currentStarted = true;
    }
    // The comparison is strict, so a child ends on its last tick and a zero-length child completes
    // as soon as its start is reached.
    if (target < m_currentStart + d) {
      a.update(fractionOf(target - m_currentStart, d));
      return;
    }
    // A child gets a final update at exactly 1, even if the frame jumped past its end, so its end
    // value is applied.
    a.update(1.0);
    if (!m_target) return;  // a callback stopped this sequence
    a.stop();
    m_currentStarted = false;
    m_currentStart += d;
    ++m_current;
  }
}

// --- Spawn ------------------------------------------------------------------------------------

Spawn::Spawn(std::vector<FiniteTimeActionPtr> actions)
    : ActionInterval(maxOf(actions)), m_actions(std::move(actions)), m_finished(m_actions.size(), false) {}

// m_finished takes its size from m_actions, so m_actions must stay declared before it. A copy
// begins with no child finished.
Spawn::Spawn(const Spawn& other)
    : ActionInterval(other), m_actions(cloneAll(other.m_actions)), m_finished(m_actions.size(), false) {}

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteTimeActionPtr> actions) {
  return std::shared_ptr<Spawn>(new Spawn(withoutNulls(std::move(actions))));
}
ActionPtr Spawn::clone() const { return std::shared_ptr<Spawn>(new Spawn(*this)); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  std::fill(m_finished.begin(), m_finished.end(), false);
  // All children start now, so each captures the node's state as it is at this moment, before any
  // of them has updated.
  for (const auto& a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    if (!m_finished[i]) m_actions[i]->stop();
    // Marking each child finished keeps a second stop() from stopping it again.
    m_finished[i] = true;
  }
  ActionInterval::stop();
}

void Spawn::update(double t) {
  const Ticks target = ticksAt(t, m_duration);
  for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
    // Without this skip, an instant child would run again on every update until the longest child
    // ends.
    if (m_finished[i]) continue;
    FiniteTimeAction& a = *m_actions[i];
    const Ticks d = a.getDurationTicks();
    if (target < d) {
      // Each child is measured against its own length: at tick 15, a 30-tick child gets 0.5 while
      // a 10-tick one is finished.
      a.update(fractionOf(target, d));
      continue;
    }
    a.update(1.0);
    // If the update stopped this spawn, stop() has already dealt with the children, so a must not
    // be stopped again.
    if (!m_target) return;
    a.stop();
    m_finished[i] = true;
  }
}

// --- Repeat -----------------------------------------------------------------------------------

Repeat::Repeat(const FiniteTimeActionPtr& action, unsigned times)
    : ActionInterval(action->getDurationTicks() * static_cast<Ticks>(times)), m_inner(action), m_times(times) {}

Repeat::Repeat(const Repeat& other)
    : ActionInterval(other), m_inner(other.m_inner->cloneFinite()), m_times(other.m_times) {}

std::shared_ptr<Repeat> Repeat::create(const FiniteTimeActionPtr& action, unsigned times) {
  // A null action gives a null result, since the constructor reads its duration.
  if (!action) return nullptr;
  return std::shared_ptr<Repeat>(new Repeat(action, times));
}
ActionPtr Repeat::clone() const { return std::shared_ptr<Repeat>(new Repeat(*this)); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_done = 0;
  m_innerRunning = false;
}

void Repeat::stop() {
  if (m_innerRunning) m_inner->stop();
  m_innerRunning = false;
  ActionInterval::stop();
}

// With a 10-tick action repeated 3 times, moving to tick 25 during the second run finishes that
// run, starts the third and updates it with 0.5. With zero times the loop never runs.
void Repeat::update(double t) {
  const Ticks d = m_inner->getDurationTicks();
  const Ticks target = ticksAt(t, m_duration);
  while (m_target && m_done < m_times) {
    const Ticks runStart = d * static_cast<Ticks>(m_done);
    if (!m_innerRunning) {
      // Every run starts the inner action afresh, so a repeated MoveBy continues from where the
      // last run ended.
      m_inner->startWithTarget(m_target);
      m_innerRunning = true;
    }
    // A zero-length action never takes this branch, so all its remaining runs happen in a single
    // update.
    if (d > 0 && target < runStart + d) {
      m_inner->update(fractionOf(target - runStart, d));
      return;
    }
    m_inner->update(1.0);
    if (!m_target) return;
    m_inner->stop();
    m_innerRunning = false;
    ++m_done;
  }
}

// --- RepeatForever ----------------------------------------------------------------------------

RepeatForever::RepeatForever(const RepeatForever& other)
    : ActionInterval(other), m_inner(other.m_inner->cloneInterval()) {}

// The inner action must be an interval action, because the loop relies on its elapsed time and its
// step().
std::shared_ptr<RepeatForever> RepeatForever::create(const ActionIntervalPtr& action) {
  if (!action) return nullptr;
  return std::shared_ptr<RepeatForever>(new RepeatForever(action));
}
ActionPtr RepeatForever::clone() const { return std::shared_ptr<RepeatForever>(new RepeatForever(*this)); }

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

// The base gets a duration of zero, so progress here would mean nothing; the inner action is
// stepped directly and measures its own runs.
void RepeatForever::step(Ticks dt) {
  if (!m_target) return;
  m_elapsed += dt;
  m_inner->step(dt);
  // Each finished run restarts with the time it overshot, so the loop stays on its grid. A run
  // of zero length restarts once per frame.
  for (int rounds = 0; m_target && m_inner->isDone() && rounds < 64; ++rounds) {
    // Read before the restart, which begins a new run. With a 10-tick action and 25 elapsed, 15
    // carry over, then 5, and the third run continues from tick 5.
    const Ticks over = m_inner->getElapsedTicks() - m_inner->getDurationTicks();
    m_inner->startWithTarget(m_target);
    if (m_inner->getDurationTicks() <= 0) break;
    m_inner->step(over);
  }
}

}  // namespace engine
