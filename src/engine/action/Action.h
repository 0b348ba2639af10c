#pragma once
// Actions change a node over time. An action runs on one node (its target); the node's action
// list holds it and the ActionManager steps it once per frame while the node is running.
//
// Timing is exact: an interval action of d seconds lasts round(d * 1e6) ticks and sees its
// elapsed time grow by each frame's dt, starting with the first frame after runAction. So a 0.1 s
// action at 0.025 s frames completes in the 4th frame. Composite actions (Sequence, Spawn, Repeat)
// place their children on the same tick grid, so an instant action after a delay runs in exactly
// the frame the delay ends.
//
// Every action can be cloned (a template may run on many nodes); cloning copies the
// configuration, never the progress.
#include "engine/core/Ticks.h"

#include <memory>

namespace engine {

class Node;
class Action;
class FiniteTimeAction;
class ActionInterval;
using ActionPtr = std::shared_ptr<Action>;
using FiniteTimeActionPtr = std::shared_ptr<FiniteTimeAction>;
using ActionIntervalPtr = std::shared_ptr<ActionInterval>;

class Action {
 public:
  static constexpr int INVALID_TAG = -1;

  virtual ~Action() = default;

  virtual ActionPtr clone() const = 0;
  // Binds the action to a node and resets its progress.
  virtual void startWithTarget(Node* target);
  // Unbinds it; a stopped action does nothing more until started again.
  virtual void stop();
  // Advances the action by one frame.
  virtual void step(Ticks dt) = 0;
  // Sets the progress, 0 to 1.
  virtual void update(double t) { (void)t; }
  virtual bool isDone() const { return true; }

  Node* getTarget() const { return m_target; }
  Node* getOriginalTarget() const { return m_originalTarget; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  // True once the action left its node's list (done or stopped).
  bool isStopped() const { return m_stopped; }

 protected:
  Action() = default;
  Action(const Action& other) : m_tag(other.m_tag) {}
  Action& operator=(const Action&) = delete;

  Node* m_target = nullptr;
  Node* m_originalTarget = nullptr;
  int m_tag = INVALID_TAG;

 private:
  friend class Node;
  friend class ActionManager;
  bool m_stopped = false;
};

// An action with a known duration (instant actions have duration 0).
class FiniteTimeAction : public Action {
 public:
  Ticks getDurationTicks() const { return m_duration; }
  double getDuration() const { return ticksToSeconds(m_duration); }
  FiniteTimeActionPtr cloneFinite() const { return std::static_pointer_cast<FiniteTimeAction>(clone()); }

 protected:
  FiniteTimeAction() = default;
  explicit FiniteTimeAction(Ticks duration) : m_duration(duration < 0 ? 0 : duration) {}
  FiniteTimeAction(const FiniteTimeAction&) = default;
  Ticks m_duration = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(Ticks dt) override;
  bool isDone() const override { return m_elapsed >= m_duration; }
  Ticks getElapsedTicks() const { return m_elapsed; }
  double getElapsed() const { return ticksToSeconds(m_elapsed); }
  ActionIntervalPtr cloneInterval() const { return std::static_pointer_cast<ActionInterval>(clone()); }

 protected:
  ActionInterval() = default;
  explicit ActionInterval(Ticks duration) : FiniteTimeAction(duration) {}
  ActionInterval(const ActionInterval& other) : FiniteTimeAction(other) {}

  Ticks m_elapsed = 0;
};

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(Ticks dt) override;
  bool isDone() const override { return m_done; }

 protected:
  ActionInstant() = default;
  ActionInstant(const ActionInstant& other) : FiniteTimeAction(other) {}
  bool m_done = false;
};

}  // namespace engine
