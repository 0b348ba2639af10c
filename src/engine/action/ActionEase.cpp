/*
 * Computes the tween curves and drives a wrapped action through them. The wrapper keeps the time:
 * its update bends linear progress with ease() and hands the result to the inner action's update,
 * so the inner action is never stepped here. Starting goes outer first, stopping goes inner first.
 */
#include "engine/action/ActionEase.h"

#include <cmath>

namespace engine {
namespace ease {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

double easeIn(double t, double rate) { return std::pow(t, rate); }
double easeOut(double t, double rate) { return std::pow(t, 1.0 / rate); }
double easeInOut(double t, double rate) {
  // Doubling t splits the curve at its middle: with rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
  t *= 2.0;
  if (t < 1.0) return 0.5 * std::pow(t, rate);
  return 1.0 - 0.5 * std::pow(2.0 - t, rate);
}
double sineIn(double t) { return 1.0 - std::cos(t * kPi / 2.0); }
double sineOut(double t) { return std::sin(t * kPi / 2.0); }
double sineInOut(double t) { return -0.5 * (std::cos(kPi * t) - 1.0); }
double bounceOut(double t) {
  // 7.5625 is 2.75 squared, so this arc reaches 1 at t = 1/2.75; the later arcs dip to 0.75,
  // 0.9375 and 0.984375.
  if (t < 1.0 / 2.75) return 7.5625 * t * t;
  if (t < 2.0 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
double backOut(double t) {
  constexpr double overshoot = 1.70158;
  t -= 1.0;
  // Passes 1, peaking near 1.1 at about t = 0.58, then settles on 1.
  return t * t * ((overshoot + 1.0) * t + overshoot) + 1.0;
}
double elasticOut(double t, double period) {
  // With period 0.3 the formula gives about 1.0005 at t = 1, so both ends are pinned.
  if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
  const double s = period / 4.0;
  return std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / period) + 1.0;
}
double exponentialOut(double t) { return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t); }

}  // namespace ease

// The inner action must not be null, since its duration becomes the wrapper's.
ActionEase::ActionEase(const ActionIntervalPtr& inner) : ActionInterval(inner->getDurationTicks()), m_inner(inner) {}

ActionEase::ActionEase(const ActionEase& other) : ActionInterval(other), m_inner(other.m_inner->cloneInterval()) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(double t) {
  if (m_target) m_inner->update(ease(t));
}

std::shared_ptr<EaseElasticOut> EaseElasticOut::create(const ActionIntervalPtr& inner, double period) {
  return std::shared_ptr<EaseElasticOut>(new EaseElasticOut(inner, period));
}
ActionPtr EaseElasticOut::clone() const {
  return std::shared_ptr<EaseElasticOut>(new EaseElasticOut(m_inner->cloneInterval(), m_period));
}
double EaseElasticOut::ease(double t) const { return ease::elasticOut(t, m_period); }

}  // namespace engine
