/*
 * Queues injected touches and keys and hands them to the registered listeners when
 * processQueuedEvents runs. A touch start or a key goes through a freshly sorted listener list,
 * while the later events of a touch go just to the listeners that claimed its start, remembered
 * per touch id in m_touches. Handlers may change the listeners or the node tree, so the delivery
 * loops run over copies and ask isLive right before a call. Removing a listener clears a flag
 * first; its entry leaves m_listeners once m_dispatchDepth is back at zero.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// --- Registration -----------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(const std::shared_ptr<EventListener>& listener,
                                                             Node* node) {
  if (!listener || !node) return;
  if (listener->m_registered) {
    logError("events", "a listener can be registered only once");
    return;
  }
  // weak_from_this gives an empty pointer for a node that no shared_ptr owns yet, for instance
  // inside its constructor. Such a listener could never lock its node, so it is refused before any
  // field changes.
  std::weak_ptr<Node> weak = node->weak_from_this();
  if (weak.expired()) {
    logError("events", "a scene-graph listener needs a node owned by a shared_ptr");
    return;
  }
  listener->m_sceneGraph = true;
  listener->m_node = std::move(weak);
  // Serves identity checks alone: removeEventListenersForTarget compares it, which still works
  // when m_node has expired, as it has inside the node's destructor.
  listener->m_nodeRaw = node;
  listener->m_fixedPriority = 0;
  // rankNodes gives no rank to a node whose count is zero, and a listener without a ranked node is
  // left out of delivery. unregister takes the count back down.
  ++node->m_listenerCount;
  registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(const std::shared_ptr<EventListener>& listener,
                                                        int priority) {
  if (!listener) return;
  if (listener->m_registered) {
    logError("events", "a listener can be registered only once");
    return;
  }
  if (priority == 0) {
    logError("events", "fixed priority 0 is reserved for scene-graph listeners");
    return;
  }
  listener->m_sceneGraph = false;
  listener->m_node.reset();
  listener->m_nodeRaw = nullptr;
  listener->m_fixedPriority = priority;
  registerListener(listener);
}

void EventDispatcher::registerListener(const std::shared_ptr<EventListener>& listener) {
  listener->m_registered = true;
  // Grows with each registration and settles the order among fixed listeners that share a
  // priority.
  listener->m_order = m_nextOrder++;
  m_listeners.push_back(listener);
}

// Flags the listener as gone but leaves it in m_listeners, so callers can loop over that vector
// while calling this. The early return keeps a second removal from lowering the node's count
// twice.
void EventDispatcher::unregister(EventListener& listener) {
  if (!listener.m_registered) return;
  listener.m_registered = false;
  if (listener.m_sceneGraph) {
    if (auto node = listener.m_node.lock()) --node->m_listenerCount;
  }
  m_needsCompaction = true;
}

void EventDispatcher::removeEventListener(const std::shared_ptr<EventListener>& listener) {
  removeEventListener(listener.get());
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->m_registered) return;
  unregister(*listener);
  compactIfIdle();
}

void EventDispatcher::dropListener(const std::shared_ptr<EventListener>& listener) {
  logError("events", "the listener's handler threw; the listener is removed");
  removeEventListener(listener.get());
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
  if (!node) return;
  for (const auto& l : m_listeners) {
    if (l->m_registered && l->m_sceneGraph && l->m_nodeRaw == node) unregister(*l);
  }
  if (recursive) {
    for (const NodePtr& child : node->getChildren()) removeEventListenersForTarget(child.get(), true);
  }
  compactIfIdle();
}

void EventDispatcher::removeAllEventListeners() {
  for (const auto& l : m_listeners) unregister(*l);
  compactIfIdle();
}

std::size_t EventDispatcher::listenerCount() const {
  std::size_t n = 0;
  for (const auto& l : m_listeners) n += l->m_registered ? 1 : 0;
  return n;
}

// Erases the flagged entries, but not while a batch is being delivered; processQueuedEvents calls
// this again when the batch is done. The pointers are moved out first, so no listener is destroyed
// while the vector is half rewritten.
void EventDispatcher::compactIfIdle() {
  if (m_dispatchDepth > 0 || !m_needsCompaction) return;
  m_needsCompaction = false;
  std::vector<std::shared_ptr<EventListener>> removed;
  for (auto& l : m_listeners) {
    if (!l->m_registered) removed.push_back(std::move(l));
  }
  std::erase(m_listeners, nullptr);
  // `removed` dies last: a listener's handlers may own the node that owns this call.
}

// --- Injection --------------------------------------------------------------------------------

void EventDispatcher::dispatchTouchBegan(int id, Vec2 point) {
  m_queue.push_back({Kind::TouchBegan, id, point, KeyCode::KEY_NONE});
}
void EventDispatcher::dispatchTouchMoved(int id, Vec2 point) {
  m_queue.push_back({Kind::TouchMoved, id, point, KeyCode::KEY_NONE});
}
void EventDispatcher::dispatchTouchEnded(int id, Vec2 point) {
  m_queue.push_back({Kind::TouchEnded, id, point, KeyCode::KEY_NONE});
}
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 point) {
  m_queue.push_back({Kind::TouchCancelled, id, point, KeyCode::KEY_NONE});
}
void EventDispatcher::dispatchKeyPressed(KeyCode key) { m_queue.push_back({Kind::KeyPressed, 0, {}, key}); }
void EventDispatcher::dispatchKeyReleased(KeyCode key) { m_queue.push_back({Kind::KeyReleased, 0, {}, key}); }

// Touches in progress are forgotten without a cancel call to their claimers. A later move or end
// with one of those ids finds no entry in touchFollowUp and is ignored.
void EventDispatcher::clear() {
  m_queue.clear();
  m_touches.clear();
}

void EventDispatcher::processQueuedEvents() {
  if (m_dispatchDepth > 0) return;  // a handler asked for it: the outer call delivers the rest
  if (m_queue.empty()) return;
  // After the swap, handlers that inject events append to m_queue, not to the vector being looped
  // over, so the loop's iterators stay valid.
  m_delivering.swap(m_queue);
  // Read once per batch. While disabled, the batch is still swapped out and cleared below, which
  // is how it gets dropped.
  if (m_enabled) {
    ++m_dispatchDepth;
    for (const Queued& e : m_delivering) deliver(e);
    --m_dispatchDepth;
  }
  m_delivering.clear();
  compactIfIdle();
}

void EventDispatcher::deliver(const Queued& e) {
  switch (e.kind) {
    case Kind::TouchBegan:
      touchBegan(e.id, e.point);
      break;
    case Kind::TouchMoved:
    case Kind::TouchEnded:
    case Kind::TouchCancelled:
      touchFollowUp(e.kind, e.id, e.point);
      break;
    case Kind::KeyPressed:
    case Kind::KeyReleased:
      key(e.kind, e.key);
      break;
  }
}

// --- Ordering ---------------------------------------------------------------------------------

// Numbers the nodes that have listeners in draw order, invisible ones included (keys reach them;
// touches check visibility separately).
void EventDispatcher::rankNodes(const Node& node) {
  // Children with a negative z-order are visited before the node and the others after it, so a
  // higher rank means drawn later. This relies on the child list being sorted by z-order. With
  // listeners on a parent and on children at z -1 and 2, the ranks are 0 for the first child, 1
  // for the parent and 2 for the second child.
  const std::vector<NodePtr>& children = node.getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankNodes(*children[i]);
  if (node.m_listenerCount > 0) {
    Node& n = const_cast<Node&>(node);
    n.m_dispatchRank = static_cast<int>(m_rankedNodes.size());
    m_rankedNodes.push_back(&n);
  }
  for (; i < children.size(); ++i) rankNodes(*children[i]);
}

// Builds the delivery order for one event. Fixed priorities -5, 3 and -1 plus nodes ranked 0 and 2
// come out as -5, -1, rank 2, rank 0, 3. The result holds shared pointers, so a listener removed
// by a handler stays valid until the caller's loop ends.
void EventDispatcher::orderedListeners(EventListener::Type type, std::vector<std::shared_ptr<EventListener>>& out) {
  out.clear();
  m_rankedNodes.clear();
  if (Scene* scene = Director::getInstance().getRunningScene()) rankNodes(*scene);

  std::vector<std::shared_ptr<EventListener>> fixed;
  std::vector<std::pair<int, std::shared_ptr<EventListener>>> graph;
  for (const auto& l : m_listeners) {
    if (!l->m_registered || l->m_type != type) continue;
    if (!l->m_sceneGraph) {
      fixed.push_back(l);
      continue;
    }
    auto node = l->m_node.lock();
    if (!node || node->m_dispatchRank < 0) continue;  // gone, or not in the running scene
    graph.emplace_back(node->m_dispatchRank, l);
  }
  // Front-most first: the node drawn last has the highest rank.
  std::stable_sort(graph.begin(), graph.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::stable_sort(fixed.begin(), fixed.end(), [](const auto& a, const auto& b) {
    return a->m_fixedPriority != b->m_fixedPriority ? a->m_fixedPriority < b->m_fixedPriority
                                                    : a->m_order < b->m_order;
  });
  // Zero is refused at registration, so this splits the sorted list cleanly into negative and
  // positive priorities. With no positive one it is end(), and the last insert adds nothing.
  auto firstPositive = std::find_if(fixed.begin(), fixed.end(), [](const auto& l) { return l->m_fixedPriority > 0; });
  out.insert(out.end(), fixed.begin(), firstPositive);
  for (auto& [rank, l] : graph) out.push_back(std::move(l));
  out.insert(out.end(), firstPositive, fixed.end());
  // A rank left behind would make a node look present in a later event even after it had left the
  // scene.
  for (Node* n : m_rankedNodes) n->m_dispatchRank = -1;
}

// Asked again before each handler call, since an earlier handler may have disabled or removed the
// listener or stopped its node. Fixed-priority listeners have no node to check. Visibility counts
// for touch starts alone, so a node hidden in mid-touch still hears the end.
bool EventDispatcher::isLive(const EventListener& l, bool forTouchStart) const {
  if (!l.m_registered || !l.m_enabled) return false;
  if (!l.m_sceneGraph) return true;
  auto node = l.m_node.lock();
  if (!node || !node->isRunning()) return false;
  return !forTouchStart || isVisibleInTree(*node);
}

// --- Touches ----------------------------------------------------------------------------------

void EventDispatcher::touchBegan(int id, Vec2 point) {
  if (m_touches.count(id)) touchFollowUp(Kind::TouchCancelled, id, point);  // a lost end

  // Kept local while handlers run and stored at the end if someone claimed the touch.
  ActiveTouch active;
  active.touch = Touch(id, point);
  std::vector<std::shared_ptr<EventListener>> listeners;
  orderedListeners(EventListener::Type::TouchOneByOne, listeners);
  for (const auto& l : listeners) {
    if (!isLive(*l, true)) continue;  // an earlier handler may have changed the tree
    auto touchListener = std::static_pointer_cast<EventListenerTouchOneByOne>(l);
    const auto began = touchListener->onTouchBegan;  // a handler may replace itself
    if (!began) continue;
    // Holding the node here keeps the raw target pointer valid throughout the handler. For a
    // fixed-priority listener it is null.
    auto node = l->m_node.lock();
    Event event;
    event.m_target = node.get();
    bool claimed = false;
    const bool ok = guardedCall("touch began", [&] { claimed = began(active.touch, event); });
    if (!ok) {
      dropListener(l);
      continue;
    }
    if (claimed) {
      active.claimedBy.push_back(touchListener);
      if (touchListener->isSwallowTouches()) break;
    }
    if (event.isStopped()) break;
  }
  // An unclaimed touch is not stored, so its moves and end stop at the lookup in touchFollowUp.
  if (!active.claimedBy.empty()) m_touches[id] = std::move(active);
}

void EventDispatcher::touchFollowUp(Kind kind, int id, Vec2 point) {
  auto it = m_touches.find(id);
  if (it == m_touches.end()) return;
  it->second.touch.moveTo(point);
  // The touch and its claimers are copied because a handler may call clear(), which would destroy
  // the map entry during the loop.
  const Touch touch = it->second.touch;
  std::vector<std::shared_ptr<EventListenerTouchOneByOne>> claimers = it->second.claimedBy;
  // An end or cancel frees the id before any handler runs; a move keeps the entry for the events
  // still to come.
  if (kind != Kind::TouchMoved) m_touches.erase(it);

  for (const auto& l : claimers) {
    if (!isLive(*l, false)) continue;
    auto node = l->m_node.lock();
    Event event;
    event.m_target = node.get();
    const auto handler = kind == Kind::TouchMoved   ? l->onTouchMoved
                          : kind == Kind::TouchEnded ? l->onTouchEnded
                                                     : l->onTouchCancelled;
    if (!handler) continue;
    const char* context = kind == Kind::TouchMoved ? "touch moved" : kind == Kind::TouchEnded ? "touch ended" : "touch cancelled";
    if (!guardedCall(context, [&] { handler(touch, event); })) dropListener(l);
    if (event.isStopped()) break;
  }
}

// --- Keys -------------------------------------------------------------------------------------

void EventDispatcher::key(Kind kind, KeyCode code) {
  std::vector<std::shared_ptr<EventListener>> listeners;
  orderedListeners(EventListener::Type::Keyboard, listeners);
  for (const auto& l : listeners) {
    if (!isLive(*l, false)) continue;
    auto keyListener = std::static_pointer_cast<EventListenerKeyboard>(l);
    // Copied, so a handler that assigns a new function to its own listener does not destroy the
    // one being run.
    const auto handler = kind == Kind::KeyPressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
    if (!handler) continue;
    auto node = l->m_node.lock();
    Event event;
    event.m_target = node.get();
    if (!guardedCall(kind == Kind::KeyPressed ? "key pressed" : "key released", [&] { handler(code, event); })) {
      dropListener(l);
    }
    if (event.isStopped()) break;
  }
}

}  // namespace engine
