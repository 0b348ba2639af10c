#pragma once
// Instant actions: they do their work in the frame they are stepped (or in the frame their turn
// comes inside a Sequence).
#include "engine/action/Action.h"

#include <functional>

namespace engine {

// Calls a function. An exception is caught and logged; the action still ends.
class CallFunc : public ActionInstant {
 public:
  static std::shared_ptr<CallFunc> create(std::function<void()> fn);
  ActionPtr clone() const override;
  void update(double t) override;

 private:
  explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
  CallFunc(const CallFunc& other) : ActionInstant(other), m_fn(other.m_fn) {}
  std::function<void()> m_fn;
};

class Show : public ActionInstant {
 public:
  static std::shared_ptr<Show> create();
  ActionPtr clone() const override;
  void update(double t) override;

 private:
  Show() = default;
  Show(const Show& other) : ActionInstant(other) {}
};

class Hide : public ActionInstant {
 public:
  static std::shared_ptr<Hide> create();
  ActionPtr clone() const override;
  void update(double t) override;

 private:
  Hide() = default;
  Hide(const Hide& other) : ActionInstant(other) {}
};

// Removes the node from its parent, with clean-up, which also stops this and every other action
// of the node.
class RemoveSelf : public ActionInstant {
 public:
  static std::shared_ptr<RemoveSelf> create();
  ActionPtr clone() const override;
  void update(double t) override;

 private:
  RemoveSelf() = default;
  RemoveSelf(const RemoveSelf& other) : ActionInstant(other) {}
};

}  // namespace engine
