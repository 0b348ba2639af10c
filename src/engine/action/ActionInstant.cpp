/*
 * Carries out one-shot effects on the target node from update(), ignoring the progress value. Each
 * update first checks m_target, so an action without a target does nothing.
 */
#include "engine/action/ActionInstant.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
  return std::shared_ptr<CallFunc>(new CallFunc(std::move(fn)));
}
// The copy holds its own std::function, but whatever the callable captured by pointer or reference
// is shared with the original.
ActionPtr CallFunc::clone() const { return std::shared_ptr<CallFunc>(new CallFunc(*this)); }
void CallFunc::update(double) {
  // An empty function is accepted at creation and skipped here.
  if (m_fn && m_target) guardedCall("CallFunc", m_fn);
}

std::shared_ptr<Show> Show::create() { return std::shared_ptr<Show>(new Show()); }
ActionPtr Show::clone() const { return std::shared_ptr<Show>(new Show(*this)); }
void Show::update(double) {
  if (m_target) m_target->setVisible(true);
}

std::shared_ptr<Hide> Hide::create() { return std::shared_ptr<Hide>(new Hide()); }
ActionPtr Hide::clone() const { return std::shared_ptr<Hide>(new Hide(*this)); }
void Hide::update(double) {
  if (m_target) m_target->setVisible(false);
}

std::shared_ptr<RemoveSelf> RemoveSelf::create() { return std::shared_ptr<RemoveSelf>(new RemoveSelf()); }
ActionPtr RemoveSelf::clone() const { return std::shared_ptr<RemoveSelf>(new RemoveSelf(*this)); }
void RemoveSelf::update(double) {
  // Removal with clean-up stops this action too, so no member is touched after the call.
  if (m_target) m_target->removeFromParent(true);
}

}  // namespace engine
