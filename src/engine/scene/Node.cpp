/*
 * Keeps a tree of nodes: it links and unlinks children, passes enter and exit through them,
 * composes transforms and walks the tree to draw. insertChild and detachChild handle one child and
 * call enterTree or exitTree when it starts or stops running; those two also attach or detach the
 * node's actions at the Director's ActionManager. Setters draw nothing: they store the value, mark
 * a cached transform or child order stale where needed and ask the Director for a frame. Hooks and
 * action stops can call back into the tree, so the code around them uses snapshots, flags and
 * repeated checks.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {
namespace {

// Global arrival counter: equal z-orders draw in the order children were added.
std::uint64_t g_orderOfArrival = 0;

// Multiplies two channels as fractions of 255. Adding 127 rounds to the nearest value: 100 and 130
// give 13127 / 255 = 51, where plain truncation gives 50. 255 leaves the other factor unchanged.
std::uint8_t mulColor(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

}  // namespace

Node::Node() = default;

// The shared_from_this base is default-constructed so that the copy gets an owner of its own.
// m_userData is copied by value, but m_userObject is shared with the source. Members not listed
// keep their defaults, so the copy starts without a parent, not running and with a stale
// transform. A new property must be added to this list to survive clone().
Node::Node(const Node& o)
    : std::enable_shared_from_this<Node>(),
      m_name(o.m_name),
      m_tag(o.m_tag),
      m_position(o.m_position),
      m_anchorPoint(o.m_anchorPoint),
      m_contentSize(o.m_contentSize),
      m_scaleX(o.m_scaleX),
      m_scaleY(o.m_scaleY),
      m_rotation(o.m_rotation),
      m_localZOrder(o.m_localZOrder),
      m_color(o.m_color),
      m_opacity(o.m_opacity),
      m_visible(o.m_visible),
      m_cascadeOpacity(o.m_cascadeOpacity),
      m_cascadeColor(o.m_cascadeColor),
      m_flippedX(o.m_flippedX),
      m_flippedY(o.m_flippedY),
      m_userData(o.m_userData),
      m_userObject(o.m_userObject) {}

Node::~Node() {
  // Children may outlive this node through other owners, and m_parent is a raw pointer that would
  // dangle.
  for (const NodePtr& child : m_children) child->m_parent = nullptr;
  if (m_hostedTimers > 0) Director::getInstance().getScheduler().cancelAllFor(*this);
}

// --- Tree -------------------------------------------------------------------------------------

void Node::addChild(const NodePtr& child) {
  if (child) insertChild(child, child->m_localZOrder);
}

void Node::addChild(const NodePtr& child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(const NodePtr& child, int localZOrder, int tag) {
  if (!child) return;
  // Set before insertChild, which may run onEnter, so that the hook already sees the tag.
  child->m_tag = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(const NodePtr& child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->m_name = name;
  insertChild(child, localZOrder);
}

void Node::insertChild(const NodePtr& child, int localZOrder) {
  if (!child) return;
  // A cycle would make the parent walks and the recursive visits endless.
  if (child.get() == this || child->isAncestorOf(*this)) {
    logError("node", "addChild: a node cannot be added under itself");
    return;
  }
  // A child is not moved implicitly: it must be removed from its old parent first.
  if (child->m_parent) {
    logError("node", "addChild: the child already has a parent");
    return;
  }
  // Appending keeps the cached order valid when the new child sorts last anyway.
  if (m_childrenSorted && !m_children.empty() && m_children.back()->m_localZOrder > localZOrder) {
    m_childrenSorted = false;
  }
  child->m_localZOrder = localZOrder;
  child->m_orderOfArrival = ++g_orderOfArrival;
  child->m_parent = this;
  m_children.push_back(child);
  // Entered last, so that onEnter finds the node linked to its parent and present in the child
  // list.
  if (m_running) child->enterTree();
}

void Node::removeFromParent(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(const NodePtr& child, bool cleanup) { removeChild(child.get(), cleanup); }

void Node::removeChild(Node* child, bool cleanup) {
  // The parent test makes removing a null pointer or another node's child a no-op.
  if (!child || child->m_parent != this) return;
  for (std::size_t i = 0; i < m_children.size(); ++i) {
    if (m_children[i].get() == child) {
      detachChild(i, cleanup);
      return;
    }
  }
}

void Node::detachChild(std::size_t index, bool cleanup) {
  const NodePtr child = m_children[index];  // alive until the removal is complete
  if (child->m_running) child->exitTree();
  if (cleanup) child->cleanup();
  // The hooks may have changed the list; look the child up again.
  if (child->m_parent == this) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) m_children.erase(it);
    child->m_parent = nullptr;
  }
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  // Two passes: the children first exit and are cleaned up while still linked, then they are
  // unlinked. Children that a hook adds meanwhile are not in the copy and stay.
  const std::vector<NodePtr> old = m_children;
  for (const NodePtr& child : old) {
    if (child->m_parent != this) continue;
    if (child->m_running) child->exitTree();
    if (cleanup) child->cleanup();
  }
  for (const NodePtr& child : old) {
    if (child->m_parent != this) continue;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) m_children.erase(it);
    child->m_parent = nullptr;
  }
}

// Const because it only refreshes a cache: m_children and its flag are mutable. std::sort is not
// stable, so the arrival number decides between equal z values.
void Node::sortChildren() const {
  if (m_childrenSorted) return;
  std::sort(m_children.begin(), m_children.end(), [](const NodePtr& l, const NodePtr& r) {
    return l->m_localZOrder != r->m_localZOrder ? l->m_localZOrder < r->m_localZOrder
                                                : l->m_orderOfArrival < r->m_orderOfArrival;
  });
  m_childrenSorted = true;
}

const std::vector<NodePtr>& Node::getChildren() const {
  sortChildren();
  return m_children;
}

Node* Node::getChildByTag(int tag) const {
  for (const NodePtr& child : getChildren()) {
    if (child->m_tag == tag) return child.get();
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (const NodePtr& child : getChildren()) {
    if (child->m_name == name) return child.get();
  }
  return nullptr;
}

// Tests a child before its descendants, and finishes that child's subtree before its next sibling.
// A deep match under the first child therefore wins over a direct second child.
Node* Node::findChildByName(const std::string& name) const {
  for (const NodePtr& child : getChildren()) {
    if (child->m_name == name) return child.get();
    if (Node* found = child->findChildByName(name)) return found;
  }
  return nullptr;
}

// shared_from_this throws std::bad_weak_ptr if the parent is not owned by a shared_ptr, such as a
// node on the stack.
NodePtr Node::getSharedParent() const { return m_parent ? m_parent->shared_from_this() : nullptr; }

bool Node::isAncestorOf(const Node& other) const {
  for (const Node* p = other.m_parent; p; p = p->m_parent) {
    if (p == this) return true;
  }
  return false;
}

// --- Lifecycle --------------------------------------------------------------------------------

void Node::enterTree() {
  if (m_running) return;
  // Set before the hook, so children added inside onEnter enter at once through insertChild. The
  // loop below then skips them because they are already running.
  m_running = true;
  markNeedsDraw();
  // Actions started while the node was out of the tree were only stored; this is where they begin
  // to be stepped.
  if (!m_actions.empty() && m_actionSlot < 0) Director::getInstance().getActionManager().attach(*this);
  guardedCall("onEnter", [this] { onEnter(); });
  if (!m_running) return;  // the hook took the node out again
  sortChildren();
  const std::vector<NodePtr> snapshot = m_children;
  for (const NodePtr& child : snapshot) {
    // A child's hook may take this node out as well, and the remaining children must then not
    // enter.
    if (!m_running) break;
    if (child->m_parent == this && !child->m_running) child->enterTree();
  }
}

void Node::exitTree() {
  if (!m_running) return;
  markNeedsDraw();  // before it leaves: what it showed goes
  // Cleared before the children and the hook are called, so a repeated exitTree returns at once
  // and a child added from onExit is not entered.
  m_running = false;
  if (m_actionSlot >= 0) Director::getInstance().getActionManager().detach(*this);
  sortChildren();
  const std::vector<NodePtr> snapshot = m_children;
  for (const NodePtr& child : snapshot) {
    if (child->m_parent == this && child->m_running) child->exitTree();
  }
  guardedCall("onExit", [this] { onExit(); });
}

// Does not depend on m_running, so it also works on a detached subtree. The node's own work is
// dropped before its children's.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  if (m_listenerCount > 0) Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
  const std::vector<NodePtr> snapshot = m_children;
  for (const NodePtr& child : snapshot) child->cleanup();
}

// --- Geometry ---------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
  if (position == m_position) return;
  m_position = position;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  if (anchor == m_anchorPoint) return;
  m_anchorPoint = anchor;
  markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
  return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size) {
  if (size == m_contentSize) return;
  m_contentSize = size;
  // The size affects the transform because the anchor is a fraction of it.
  markTransformDirty();
}

void Node::setScaleX(float sx) { setScale(sx, m_scaleY); }

void Node::setScaleY(float sy) { setScale(m_scaleX, sy); }

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
  if (sx == m_scaleX && sy == m_scaleY) return;
  m_scaleX = sx;
  m_scaleY = sy;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  if (degrees == m_rotation) return;
  m_rotation = degrees;
  markTransformDirty();
}

// Rebuilt only when stale. Example: position (100, 50), scale 2, no rotation, size 40 x 20 and
// anchor (0.5, 0.5) give an anchor point of (20, 10) and a translation of (100 - 40, 50 - 20) =
// (60, 30). The anchor point then lands on 2 * 20 + 60 = 100 and 2 * 10 + 30 = 50, which is the
// position.
const Transform& Node::getNodeToParentTransform() const {
  if (m_transformDirty) {
    // position * rotation * scale * (-anchor), folded by hand.
    float cs = 1.0f;
    float sn = 0.0f;
    if (m_rotation != 0.0f) {
      const Transform r = Transform::rotation(m_rotation);
      cs = r.a;
      sn = r.c;
    }
    const float a = cs * m_scaleX;
    const float b = -sn * m_scaleX;
    const float c = sn * m_scaleY;
    const float d = cs * m_scaleY;
    const Vec2 ap = getAnchorPointInPoints();
    m_transform = Transform{a, b, c, d, m_position.x - a * ap.x - c * ap.y, m_position.y - b * ap.x - d * ap.y};
    m_transformDirty = false;
  }
  return m_transform;
}

Transform Node::getNodeToWorldTransform() const {
  Transform t = getNodeToParentTransform();
  // Each parent is multiplied on the left, so the node's own transform applies first. The product
  // is not cached, so moving an ancestor needs no stale mark on its descendants.
  for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor point instead of the node's origin: with size 40 x 20 and anchor (0.5,
// 0.5), the node-space point (25, 12) becomes (5, 2).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect{0.0f, 0.0f, m_contentSize.width, m_contentSize.height});
}

// --- Looks ------------------------------------------------------------------------------------

std::uint8_t Node::getDisplayedOpacity() const {
  // Recurses upwards until a parent does not cascade. With own opacity 128 under a cascading
  // parent displayed at 128, the result is 64. visitRecursive computes the same product on the way
  // down, so the two must stay in step.
  if (m_parent && m_parent->m_cascadeOpacity) return mulColor(m_opacity, m_parent->getDisplayedOpacity());
  return m_opacity;
}

Color3B Node::getDisplayedColor() const {
  if (m_parent && m_parent->m_cascadeColor) {
    const Color3B p = m_parent->getDisplayedColor();
    return {mulColor(m_color.r, p.r), mulColor(m_color.g, p.g), mulColor(m_color.b, p.b)};
  }
  return m_color;
}

void Node::setLocalZOrder(int z) {
  if (z == m_localZOrder) return;
  m_localZOrder = z;
  // A fresh arrival number puts the node last among its new equals: a node moved from z 0 to z 1
  // draws after siblings already at 1.
  m_orderOfArrival = ++g_orderOfArrival;
  if (m_parent) m_parent->m_childrenSorted = false;
  markNeedsDraw();
}

void Node::markNeedsDraw() const {
  if (m_running && isVisibleInTree(*this)) Director::getInstance().setNeedsDraw();
}

void Node::setVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  // Shown or hidden, it changes the screen when everything above it shows.
  if (m_running && (m_parent == nullptr || isVisibleInTree(*m_parent))) Director::getInstance().setNeedsDraw();
}

// --- Actions ----------------------------------------------------------------------------------

ActionPtr Node::runAction(const ActionPtr& action) {
  if (!action) return nullptr;
  // An action that has a target is refused but still returned, so the caller keeps a usable
  // handle.
  if (action->m_target) {
    logError("node", "runAction: the action is already running");
    return action;
  }
  // Clears the mark of an earlier stop; otherwise the next collectActionsGarbage() would drop the
  // action.
  action->m_stopped = false;
  action->startWithTarget(this);
  m_actions.push_back(action);
  if (m_running && m_actionSlot < 0) Director::getInstance().getActionManager().attach(*this);
  return action;
}

void Node::stopAction(const ActionPtr& action) {
  if (!action) return;
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    if (m_actions[i] != action) continue;
    // Already stopped and awaiting collection, so stop() is not called a second time.
    if (action->m_stopped) return;
    action->m_stopped = true;
    action->stop();
    // While the action manager steps this list, erasing would shift its entries. The stopped
    // action stays in place and is only flagged for collection.
    if (m_actionsLocked) {
      m_actionsGarbage = true;
    } else {
      // Holds the action until the erase is done, so that its destructor does not run while the
      // vector is being changed.
      ActionPtr keep = std::move(m_actions[i]);
      m_actions.erase(m_actions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

void Node::stopActionByTag(int tag) {
  for (const ActionPtr& a : m_actions) {
    if (!a->m_stopped && a->getTag() == tag) {
      // Passes a copy, because `a` refers to the list entry that stopAction moves from and erases.
      stopAction(ActionPtr(a));
      return;
    }
  }
}

void Node::stopAllActionsByTag(int tag) {
  // Stopped actions are only flagged inside the loop, so no index shifts. Indexing also stays
  // valid if stop() appends an action and the vector reallocates.
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    Action& a = *m_actions[i];
    if (a.m_stopped || a.getTag() != tag) continue;
    a.m_stopped = true;
    a.stop();
    m_actionsGarbage = true;
  }
  if (!m_actionsLocked) collectActionsGarbage();
}

void Node::stopAllActions() {
  if (m_actions.empty()) return;
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    Action& a = *m_actions[i];
    if (a.m_stopped) continue;
    a.m_stopped = true;
    a.stop();
  }
  m_actionsGarbage = true;
  if (!m_actionsLocked) collectActionsGarbage();
}

void Node::collectActionsGarbage() {
  if (!m_actionsGarbage) return;
  m_actionsGarbage = false;
  // Destroying an action may destroy what its callbacks captured, possibly this node's last
  // owner; so the removed actions die after the list is consistent, as the last thing done.
  std::vector<ActionPtr> removed;
  // Keeps the surviving actions in their order. `removed` owns the rest and releases them on
  // return, after the erase.
  auto keepEnd = std::stable_partition(m_actions.begin(), m_actions.end(),
                                       [](const ActionPtr& a) { return !a->m_stopped; });
  removed.assign(std::make_move_iterator(keepEnd), std::make_move_iterator(m_actions.end()));
  m_actions.erase(keepEnd, m_actions.end());
}

Action* Node::getActionByTag(int tag) const {
  for (const ActionPtr& a : m_actions) {
    if (!a->m_stopped && a->getTag() == tag) return a.get();
  }
  return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
  std::size_t n = 0;
  // Stopped actions can remain in the list until collection, so its size would count too many.
  for (const ActionPtr& a : m_actions) n += a->m_stopped ? 0 : 1;
  return n;
}

// --- Hosted timers ----------------------------------------------------------------------------

TimerHandle Node::scheduleOnce(std::function<void()> fn, double delaySeconds, const std::string& key) {
  return Director::getInstance().getScheduler().scheduleOnce(*this, std::move(fn), secondsToTicks(delaySeconds), key);
}

TimerHandle Node::schedule(std::function<void()> fn, double intervalSeconds, const std::string& key) {
  return Director::getInstance().getScheduler().scheduleRepeat(*this, std::move(fn),
                                                               secondsToTicks(intervalSeconds), key);
}

void Node::unschedule(const std::string& key) { Director::getInstance().getScheduler().cancel(*this, key); }

void Node::unschedule(TimerHandle handle) { Director::getInstance().getScheduler().cancel(handle); }

bool Node::isScheduled(const std::string& key) const {
  return Director::getInstance().getScheduler().isScheduled(*this, key);
}

void Node::unscheduleAllCallbacks() {
  // The count spares the scheduler a call for nodes that never hosted a timer.
  if (m_hostedTimers > 0) Director::getInstance().getScheduler().cancelAllFor(*this);
}

// --- Drawing and cloning ----------------------------------------------------------------------

void Node::draw(RenderContext&, const Transform&, const DrawState&) const {}

NodePtr Node::clone() const { return completeClone(std::shared_ptr<Node>(new Node(*this)), *this); }

void Node::cloneChildrenFrom(const Node& source) {
  // Going through the source in draw order gives the copies rising arrival numbers, so children
  // with equal z keep their order.
  for (const NodePtr& child : source.getChildren()) {
    if (NodePtr copy = child->clone()) insertChild(copy, child->m_localZOrder);
  }
}

// --- Walks ------------------------------------------------------------------------------------

bool isVisibleInTree(const Node& node) {
  for (const Node* n = &node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

namespace {

// The walk behind both visits. `fn(node, world, state)` is called for each visible node;
// `clip.push(node, world)` / `clip.pop()` bracket the children of a node that clips them.
template <class F, class Clip>
void visitRecursive(const Node& node, const Transform& parentWorld, const DrawState& parentState,
                    bool cascadeOpacity, bool cascadeColor, F& fn, Clip& clip) {
  // A hidden node ends the walk for its whole subtree, even if its children are visible
  // themselves.
  if (!node.isVisible()) return;
  const Transform world = parentWorld * node.getNodeToParentTransform();
  DrawState state;
  state.opacity = cascadeOpacity ? mulColor(node.getOpacity(), parentState.opacity) : node.getOpacity();
  const Color3B& c = node.getColor();
  state.color = cascadeColor ? Color3B{mulColor(c.r, parentState.color.r), mulColor(c.g, parentState.color.g),
                                       mulColor(c.b, parentState.color.b)}
                             : c;
  // This is the live list, already sorted, so the callback must not add, remove or reorder
  // children during the walk.
  const std::vector<NodePtr>& children = node.getChildren();
  const bool co = node.isCascadeOpacityEnabled();
  const bool cc = node.isCascadeColorEnabled();
  const bool clips = !children.empty() && node.isClippingEnabled();
  // Pushed before the node itself is visited, so the node's own drawing falls inside the clip too,
  // as do children with a negative z. A node without children pushes nothing.
  if (clips) clip.push(node, world);
  // One index serves both loops. With z values -2, -1, 0 and 3, the first loop visits two
  // children, then comes the node, then the other two.
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    visitRecursive(*children[i], world, state, co, cc, fn, clip);
  }
  fn(node, world, state);
  for (; i < children.size(); ++i) visitRecursive(*children[i], world, state, co, cc, fn, clip);
  if (clips) clip.pop();
}

struct NoClip {
  void push(const Node&, const Transform&) {}
  void pop() {}
};

struct ContextClip {
  RenderContext& context;
  void push(const Node& node, const Transform& world) {
    // The clip rectangle is in the node's own space; the world transform passed with it places it.
    const Size& size = node.getContentSize();
    context.pushClip(Rect(0, 0, size.width, size.height), world);
  }
  void pop() { context.popClip(); }
};

template <class F, class Clip>
void visitFromRoot(const Node& root, const Transform& base, F& fn, Clip& clip) {
  // Starts from the parent's displayed state, so a subtree visited alone looks as it does within
  // the whole tree. Only the looks are taken over: the parent's transform is not applied, so
  // `base` must include it where it matters. Without a parent, the root's own opacity and colour
  // stand.
  DrawState parentState;
  bool co = false;
  bool cc = false;
  if (const Node* parent = root.getParent()) {
    parentState = parent->getDrawState();
    co = parent->isCascadeOpacityEnabled();
    cc = parent->isCascadeColorEnabled();
  }
  visitRecursive(root, base, parentState, co, cc, fn, clip);
}

}  // namespace

void visitVisible(const Node& root, const Transform& base,
                  const std::function<void(const Node&, const Transform&, const DrawState&)>& fn) {
  NoClip clip;
  visitFromRoot(root, base, fn, clip);
}

void visitTree(const Node& root, RenderContext& context, const Transform& base) {
  auto draw = [&context](const Node& node, const Transform& world, const DrawState& state) {
    node.draw(context, world, state);
  };
  ContextClip clip{context};
  visitFromRoot(root, base, draw, clip);
}

}  // namespace engine
