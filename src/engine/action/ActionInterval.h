#pragma once
// Interval actions: moves, scales, rotations, fades, tints, delays and the composites.
// Durations are given in seconds and kept in ticks.
#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

#include <initializer_list>
#include <vector>

namespace engine {

// MoveBy keeps the node's position relative to where its previous step left it, so moves that
// overlap on one node add up: two MoveBy of (10, 0) and (0, 5) end 10 right and 5 up.
class MoveBy : public ActionInterval {
 public:
  static std::shared_ptr<MoveBy> create(double seconds, const Vec2& delta);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  MoveBy(Ticks duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}
  MoveBy(const MoveBy& other) : ActionInterval(other), m_delta(other.m_delta) {}
  Vec2 m_delta;
  Vec2 m_start;
  Vec2 m_previous;
};

// A MoveBy whose displacement is taken when it starts: towards `position` from wherever the node
// then is. It composes with overlapping MoveBy actions in the same way.
class MoveTo : public MoveBy {
 public:
  static std::shared_ptr<MoveTo> create(double seconds, const Vec2& position);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;

 private:
  MoveTo(Ticks duration, const Vec2& position) : MoveBy(duration, Vec2{}), m_end(position) {}
  MoveTo(const MoveTo& other) : MoveBy(other), m_end(other.m_end) {}
  Vec2 m_end;
};

class ScaleTo : public ActionInterval {
 public:
  static std::shared_ptr<ScaleTo> create(double seconds, float scale);
  static std::shared_ptr<ScaleTo> create(double seconds, float scaleX, float scaleY);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  ScaleTo(Ticks duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}
  ScaleTo(const ScaleTo& other) : ActionInterval(other), m_endX(other.m_endX), m_endY(other.m_endY) {}
  float m_endX;
  float m_endY;
  float m_startX = 1.0f;
  float m_startY = 1.0f;
  float m_deltaX = 0.0f;
  float m_deltaY = 0.0f;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
 public:
  static std::shared_ptr<ScaleBy> create(double seconds, float scale);
  static std::shared_ptr<ScaleBy> create(double seconds, float scaleX, float scaleY);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;

 private:
  ScaleBy(Ticks duration, float sx, float sy) : ScaleTo(duration, sx, sy) {}
  ScaleBy(const ScaleBy& other) : ScaleTo(other) {}
};

// Turns the shorter way round to the given angle (degrees, clockwise positive).
class RotateTo : public ActionInterval {
 public:
  static std::shared_ptr<RotateTo> create(double seconds, float degrees);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  RotateTo(Ticks duration, float degrees) : ActionInterval(duration), m_end(degrees) {}
  RotateTo(const RotateTo& other) : ActionInterval(other), m_end(other.m_end) {}
  float m_end;
  float m_start = 0.0f;
  float m_delta = 0.0f;
};

class RotateBy : public ActionInterval {
 public:
  static std::shared_ptr<RotateBy> create(double seconds, float degrees);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  RotateBy(Ticks duration, float degrees) : ActionInterval(duration), m_delta(degrees) {}
  RotateBy(const RotateBy& other) : ActionInterval(other), m_delta(other.m_delta) {}
  float m_delta;
  float m_start = 0.0f;
};

class FadeTo : public ActionInterval {
 public:
  static std::shared_ptr<FadeTo> create(double seconds, std::uint8_t opacity);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  FadeTo(Ticks duration, std::uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}
  FadeTo(const FadeTo& other) : ActionInterval(other), m_end(other.m_end) {}
  std::uint8_t m_end;
  std::uint8_t m_start = 255;
};

class FadeIn : public FadeTo {
 public:
  static std::shared_ptr<FadeIn> create(double seconds);
  ActionPtr clone() const override;

 private:
  explicit FadeIn(Ticks duration) : FadeTo(duration, 255) {}
  FadeIn(const FadeIn& other) : FadeTo(other) {}
};

class FadeOut : public FadeTo {
 public:
  static std::shared_ptr<FadeOut> create(double seconds);
  ActionPtr clone() const override;

 private:
  explicit FadeOut(Ticks duration) : FadeTo(duration, 0) {}
  FadeOut(const FadeOut& other) : FadeTo(other) {}
};

class TintTo : public ActionInterval {
 public:
  static std::shared_ptr<TintTo> create(double seconds, const Color3B& color);
  static std::shared_ptr<TintTo> create(double seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  TintTo(Ticks duration, const Color3B& color) : ActionInterval(duration), m_end(color) {}
  TintTo(const TintTo& other) : ActionInterval(other), m_end(other.m_end) {}
  Color3B m_end;
  Color3B m_start;
};

class DelayTime : public ActionInterval {
 public:
  static std::shared_ptr<DelayTime> create(double seconds);
  ActionPtr clone() const override;

 private:
  explicit DelayTime(Ticks duration) : ActionInterval(duration) {}
  DelayTime(const DelayTime& other) : ActionInterval(other) {}
};

// Runs its actions one after the other on the shared tick grid; an action that ends in a frame
// hands the rest of that frame's time to the next one, and instant actions run in the frame their
// turn comes.
class Sequence : public ActionInterval {
 public:
  static std::shared_ptr<Sequence> create(std::vector<FiniteTimeActionPtr> actions);
  template <class... A>
  static std::shared_ptr<Sequence> create(const std::shared_ptr<A>&... actions) {
    return create(std::vector<FiniteTimeActionPtr>{actions...});
  }
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;

 private:
  explicit Sequence(std::vector<FiniteTimeActionPtr> actions);
  Sequence(const Sequence& other);
  std::vector<FiniteTimeActionPtr> m_actions;
  std::size_t m_current = 0;  // index of the action in progress
  Ticks m_currentStart = 0;   // its start, in ticks into the sequence
  bool m_currentStarted = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static std::shared_ptr<Spawn> create(std::vector<FiniteTimeActionPtr> actions);
  template <class... A>
  static std::shared_ptr<Spawn> create(const std::shared_ptr<A>&... actions) {
    return create(std::vector<FiniteTimeActionPtr>{actions...});
  }
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;

 private:
  explicit Spawn(std::vector<FiniteTimeActionPtr> actions);
  Spawn(const Spawn& other);
  std::vector<FiniteTimeActionPtr> m_actions;
  std::vector<bool> m_finished;
};

// Runs its action `times` times in a row.
class Repeat : public ActionInterval {
 public:
  static std::shared_ptr<Repeat> create(const FiniteTimeActionPtr& action, unsigned times);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;

 private:
  Repeat(const FiniteTimeActionPtr& action, unsigned times);
  Repeat(const Repeat& other);
  FiniteTimeActionPtr m_inner;
  unsigned m_times;
  unsigned m_done = 0;  // completed runs of the inner action
  bool m_innerRunning = false;
};

// Runs its action again each time it ends, carrying the overshoot into the next run so that the
// loop keeps its phase. It never ends by itself.
class RepeatForever : public ActionInterval {
 public:
  static std::shared_ptr<RepeatForever> create(const ActionIntervalPtr& action);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(Ticks dt) override;
  bool isDone() const override { return false; }

 private:
  explicit RepeatForever(const ActionIntervalPtr& action) : ActionInterval(Ticks{0}), m_inner(action) {}
  RepeatForever(const RepeatForever& other);
  ActionIntervalPtr m_inner;
};

}  // namespace engine
