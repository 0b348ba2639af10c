/*
 * Declares the curve functions and the action classes that apply them. The base class forwards
 * start, stop and update to one inner action, and a subclass supplies only the curve through
 * ease(). Two templates take the curve function as a template argument, so each alias below them
 * is a distinct type with its curve fixed at compile time. The elastic ease has its own class
 * because its second parameter is a period with a default.
 */
#pragma once
// Easing wrappers: each runs its inner interval action with a reshaped progress curve. The
// curves are the usual ones of 2D engines (tween functions) and are exposed for tests and for
// code that eases by hand.
#include "engine/action/Action.h"

namespace engine {

namespace ease {
double easeIn(double t, double rate);
double easeOut(double t, double rate);
double easeInOut(double t, double rate);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double bounceOut(double t);
double backOut(double t);
double elasticOut(double t, double period);
double exponentialOut(double t);
}  // namespace ease

// The wrapper lasts exactly as long as its inner action; only the progress within that time is
// reshaped.
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;
  const ActionIntervalPtr& getInnerAction() const { return m_inner; }

 protected:
  explicit ActionEase(const ActionIntervalPtr& inner);
  ActionEase(const ActionEase& other);
  // Takes linear progress and may return values above 1, as backOut does, so an inner action's
  // update must cope with progress outside 0 to 1.
  virtual double ease(double t) const = 0;
  // Owned by one wrapper at a time: cloning a wrapper clones this too, because a running action
  // holds its own target and start values.
  ActionIntervalPtr m_inner;
};

// Stores the rate for the curve but leaves ease() pure, so it stays abstract.
class EaseRateAction : public ActionEase {
 protected:
  EaseRateAction(const ActionIntervalPtr& inner, double rate) : ActionEase(inner), m_rate(rate) {}
  EaseRateAction(const EaseRateAction& other) : ActionEase(other), m_rate(other.m_rate) {}
  double m_rate;
};

// An ease whose curve takes only the progress.
template <double (*Curve)(double)>
class BasicEase : public ActionEase {
 public:
  static std::shared_ptr<BasicEase> create(const ActionIntervalPtr& inner) {
    return std::shared_ptr<BasicEase>(new BasicEase(inner));
  }
  ActionPtr clone() const override {
    // Builds a new wrapper around a cloned inner action, so the duration is read again from that
    // clone.
    return std::shared_ptr<BasicEase>(new BasicEase(m_inner->cloneInterval()));
  }

 protected:
  double ease(double t) const override { return Curve(t); }

 private:
  explicit BasicEase(const ActionIntervalPtr& inner) : ActionEase(inner) {}
};

// An ease whose curve takes a rate as well.
template <double (*Curve)(double, double)>
class RateEase : public EaseRateAction {
 public:
  static std::shared_ptr<RateEase> create(const ActionIntervalPtr& inner, double rate) {
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    return std::shared_ptr<RateEase>(new RateEase(inner, rate));
  }
  ActionPtr clone() const override {
    return std::shared_ptr<RateEase>(new RateEase(m_inner->cloneInterval(), m_rate));
  }

 protected:
  double ease(double t) const override { return Curve(t, m_rate); }

 private:
  RateEase(const ActionIntervalPtr& inner, double rate) : EaseRateAction(inner, rate) {}
};

using EaseIn = RateEase<&ease::easeIn>;
using EaseOut = RateEase<&ease::easeOut>;
using EaseInOut = RateEase<&ease::easeInOut>;
using EaseSineIn = BasicEase<&ease::sineIn>;
using EaseSineOut = BasicEase<&ease::sineOut>;
using EaseSineInOut = BasicEase<&ease::sineInOut>;
using EaseBounceOut = BasicEase<&ease::bounceOut>;
using EaseBackOut = BasicEase<&ease::backOut>;
using EaseExponentialOut = BasicEase<&ease::exponentialOut>;

class EaseElasticOut : public ActionEase {
 public:
  static std::shared_ptr<EaseElasticOut> create(const ActionIntervalPtr& inner, double period = 0.3);
  ActionPtr clone() const override;

 protected:
  double ease(double t) const override;

 private:
  EaseElasticOut(const ActionIntervalPtr& inner, double period) : ActionEase(inner), m_period(period) {}
  EaseElasticOut(const EaseElasticOut& other) : ActionEase(other), m_period(other.m_period) {}
  // Length of one oscillation, in units of progress: 0.3 means a swing takes 30% of the duration.
  double m_period;
};

}  // namespace engine
