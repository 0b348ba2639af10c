#pragma once
// Delivers touches and keys to listeners (step 5 of the frame).
//
// Injection. The platform layer and the test driver inject events with dispatchTouch* and
// dispatchKey*; they are queued and delivered, in the order injected, in the input step of the
// next frame (or by processQueuedEvents directly). So a tap injected between frames is seen by
// the tree as it stands at that frame's input step, after timers and actions.
//
// Order. Listeners with a negative fixed priority come first (lowest first), then the scene-graph
// listeners from the front-most node in draw order to the back-most, then those with a positive
// fixed priority (lowest first). Listeners of one node keep their registration order. A scene-graph
// listener hears nothing while its node is not running, is invisible or has an invisible ancestor.
//
// Safety. Registering or removing listeners from a handler is allowed: removals take effect at
// once (a removed listener hears nothing more) and the list itself is compacted after delivery.
// A handler that throws is logged and its listener removed.
#include "engine/core/Geometry.h"
#include "engine/input/EventListener.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class Node;

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();

  void addEventListenerWithSceneGraphPriority(const std::shared_ptr<EventListener>& listener, Node* node);
  // `priority` must not be 0 (that level is the scene graph's).
  void addEventListenerWithFixedPriority(const std::shared_ptr<EventListener>& listener, int priority);
  void removeEventListener(const std::shared_ptr<EventListener>& listener);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(const Node* node, bool recursive = false);
  void removeAllEventListeners();
  std::size_t listenerCount() const;
  // Disables all delivery (the queue keeps filling and is dropped while disabled).
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

  // Injection (queued).
  void dispatchTouchBegan(int id, Vec2 point);
  void dispatchTouchMoved(int id, Vec2 point);
  void dispatchTouchEnded(int id, Vec2 point);
  void dispatchTouchCancelled(int id, Vec2 point);
  void dispatchKeyPressed(KeyCode key);
  void dispatchKeyReleased(KeyCode key);
  std::size_t queuedEventCount() const { return m_queue.size(); }

  // Delivers everything queued so far; events injected meanwhile wait for the next call.
  void processQueuedEvents();
  // Drops the queue and every touch in progress.
  void clear();

 private:
  enum class Kind : std::uint8_t { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
  struct Queued {
    Kind kind;
    int id;
    Vec2 point;
    KeyCode key;
  };
  struct ActiveTouch {
    Touch touch;
    std::vector<std::shared_ptr<EventListenerTouchOneByOne>> claimedBy;
  };

  void registerListener(const std::shared_ptr<EventListener>& listener);
  void unregister(EventListener& listener);
  void orderedListeners(EventListener::Type type, std::vector<std::shared_ptr<EventListener>>& out);
  void rankNodes(const Node& node);
  // Whether the listener may hear an event now; `forTouchStart` also asks for a visible node.
  bool isLive(const EventListener& listener, bool forTouchStart) const;
  void deliver(const Queued& event);
  void touchBegan(int id, Vec2 point);
  void touchFollowUp(Kind kind, int id, Vec2 point);
  void key(Kind kind, KeyCode code);
  void compactIfIdle();
  void dropListener(const std::shared_ptr<EventListener>& listener);

  std::vector<std::shared_ptr<EventListener>> m_listeners;
  std::vector<Queued> m_queue;
  std::vector<Queued> m_delivering;
  std::vector<Node*> m_rankedNodes;
  std::map<int, ActiveTouch> m_touches;
  std::uint64_t m_nextOrder = 1;
  int m_dispatchDepth = 0;
  bool m_needsCompaction = false;
  bool m_enabled = true;
};

}  // namespace engine
