#pragma once
// Event listeners for touches and keys. A listener is registered with the EventDispatcher either
// bound to a node (scene-graph priority: front-most node first) or with a fixed priority.
#include "engine/input/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Node;
class EventDispatcher;

// What a handler is told besides its data; stopPropagation keeps the event from the listeners
// after this one.
class Event {
 public:
  Node* getCurrentTarget() const { return m_target; }
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }

 private:
  friend class EventDispatcher;
  Node* m_target = nullptr;
  bool m_stopped = false;
};

class EventListener {
 public:
  enum class Type { TouchOneByOne, Keyboard };

  virtual ~EventListener() = default;
  Type getType() const { return m_type; }
  // A disabled listener stays registered but hears nothing.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  bool isRegistered() const { return m_registered; }
  // The node a scene-graph listener is bound to (null for fixed priority or when it is gone).
  std::shared_ptr<Node> getNode() const { return m_node.lock(); }
  int getFixedPriority() const { return m_fixedPriority; }

 protected:
  explicit EventListener(Type type) : m_type(type) {}

 private:
  friend class EventDispatcher;
  Type m_type;
  bool m_enabled = true;
  bool m_registered = false;
  bool m_sceneGraph = false;
  std::weak_ptr<Node> m_node;
  const Node* m_nodeRaw = nullptr;
  int m_fixedPriority = 0;
  std::uint64_t m_order = 0;
};

// Touches one at a time. onTouchBegan returns true to claim the touch: only claiming listeners
// hear its moves and its end. A swallowing listener that claims hides the touch from every
// listener after it; a non-swallowing one lets it go on.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static std::shared_ptr<EventListenerTouchOneByOne> create() {
    return std::shared_ptr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
  }
  void setSwallowTouches(bool swallow) { m_swallow = swallow; }
  bool isSwallowTouches() const { return m_swallow; }

  std::function<bool(const Touch&, Event&)> onTouchBegan;
  std::function<void(const Touch&, Event&)> onTouchMoved;
  std::function<void(const Touch&, Event&)> onTouchEnded;
  std::function<void(const Touch&, Event&)> onTouchCancelled;

 private:
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  bool m_swallow = false;
};

enum class KeyCode {
  KEY_NONE,
  KEY_BACK,    // the phone's back key; Escape on the desktop
  KEY_MENU,
  KEY_ESCAPE,
  KEY_ENTER,
  KEY_SPACE,
  KEY_BACKSPACE,
  KEY_TAB,
  KEY_LEFT_ARROW,
  KEY_RIGHT_ARROW,
  KEY_UP_ARROW,
  KEY_DOWN_ARROW,
};

// Keys go to every enabled keyboard listener in priority order, until one stops propagation.
class EventListenerKeyboard : public EventListener {
 public:
  static std::shared_ptr<EventListenerKeyboard> create() {
    return std::shared_ptr<EventListenerKeyboard>(new EventListenerKeyboard());
  }

  std::function<void(KeyCode, Event&)> onKeyPressed;
  std::function<void(KeyCode, Event&)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
