#pragma once
// The node tree.
//
// Nodes are reference counted: always create them with std::make_shared (or a subclass's
// `create`). A parent holds its children; a node detached from the tree stays alive while
// something else holds it, with all its properties.
//
// Lifecycle. A node is "running" while it is in the running scene's tree. Entering runs
// parent-first (the parent is already running when a child's onEnter runs); exiting runs
// children-first (the children have already left when the parent's onExit runs).
//
// Removal. removeFromParent(cleanup = true) stops the node's actions, cancels the timers it hosts
// and removes its event listeners, recursively. With cleanup = false the node keeps all of them:
// they are paused while it is out of the running tree and resume when it is added back.
//
// Drawing. Every change to what a visible node of the running tree shows (its geometry,
// visibility, opacity, colour, flips, z-order, children, a drawable's picture or text) tells the
// Director that the next frame draws; a setter given the value the node already has, or a
// change under a hidden node, changes nothing on screen.
//
// Child order. Children draw in order of local z (negatives allowed), equal z in the order they
// were added (later on top); changing a child's z also puts it last among its new equals. Children
// with a negative z draw before (under) their parent, the others after it. The sorted order is
// cached and refreshed only when a z or the child list changed.
//
// Mutation during walks. Walks that call out (enter and exit propagation) run over a snapshot of
// the child list and skip children that left meanwhile, so a hook may add or remove nodes freely.
// Touch dispatch collects its targets before calling any handler. Actions and timers keep their
// node alive while its callback runs.
//
// Cloning. clone() copies the properties and clones the children, not the running actions,
// timers or listeners. A subclass that adds state gives itself a protected copy constructor
// (Node's copies properties only) and overrides clone() as
//   NodePtr clone() const override {
//     return completeClone(std::shared_ptr<Sprite>(new Sprite(*this)), *this);
//   }
#include "engine/core/Geometry.h"
#include "engine/core/Scheduler.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class RenderContext;  // implemented by the renderer
class Node;

using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

// What a drawable needs from the tree besides its world transform.
struct DrawState {
  std::uint8_t opacity = 255;  // displayed opacity (own, cascaded from the parents)
  Color3B color;               // displayed colour (own, cascaded from the parents)
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  static constexpr int INVALID_TAG = -1;

  Node();
  virtual ~Node();
  Node& operator=(const Node&) = delete;

  static NodePtr create() { return std::make_shared<Node>(); }

  // --- Tree ---------------------------------------------------------------------------------
  void addChild(const NodePtr& child);
  void addChild(const NodePtr& child, int localZOrder);
  void addChild(const NodePtr& child, int localZOrder, int tag);
  void addChild(const NodePtr& child, int localZOrder, const std::string& name);
  void removeFromParent(bool cleanup = true);
  void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
  void removeChild(const NodePtr& child, bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeAllChildrenWithCleanup(bool cleanup) { removeAllChildren(cleanup); }

  // Children in draw order.
  const std::vector<NodePtr>& getChildren() const;
  std::size_t getChildrenCount() const { return m_children.size(); }
  // Direct children, first match in draw order.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Depth-first over the whole subtree (not this node), children in draw order: the first match.
  Node* findChildByName(const std::string& name) const;
  Node* getParent() const { return m_parent; }
  NodePtr getSharedParent() const;
  bool isAncestorOf(const Node& other) const;

  // --- Identity -----------------------------------------------------------------------------
  const std::string& getName() const { return m_name; }
  void setName(const std::string& name) { m_name = name; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  // A short kind name for dumps and logs ("Node", "Scene", "Sprite", ...).
  virtual const char* getTypeName() const { return "Node"; }

  // --- Geometry -----------------------------------------------------------------------------
  const Vec2& getPosition() const { return m_position; }
  void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
  void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  void setAnchorPoint(const Vec2& anchor);
  Vec2 getAnchorPointInPoints() const;
  const Size& getContentSize() const { return m_contentSize; }
  virtual void setContentSize(const Size& size);
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  // The x scale; meaningful as "the" scale when both axes are equal.
  float getScale() const { return m_scaleX; }
  void setScaleX(float sx);
  void setScaleY(float sy);
  void setScale(float s);
  void setScale(float sx, float sy);
  float getRotation() const { return m_rotation; }
  void setRotation(float degrees);
  // The content rectangle mapped into the parent's space (axis-aligned around it).
  Rect getBoundingBox() const;
  // Where a finger aims at this node, in its own space: the middle of its content rectangle,
  // unless the node draws its body elsewhere (a node drawn centred on its origin says so).
  virtual Vec2 getTouchCentre() const { return Vec2{m_contentSize.width / 2, m_contentSize.height / 2}; }

  const Transform& getNodeToParentTransform() const;
  Transform nodeToParentTransform() const { return getNodeToParentTransform(); }
  Transform getNodeToWorldTransform() const;
  Transform nodeToWorldTransform() const { return getNodeToWorldTransform(); }
  Transform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

  // --- Looks --------------------------------------------------------------------------------
  bool isVisible() const { return m_visible; }
  virtual void setVisible(bool visible);
  std::uint8_t getOpacity() const { return m_opacity; }
  virtual void setOpacity(std::uint8_t opacity) {
    if (opacity != m_opacity) markNeedsDraw();
    m_opacity = opacity;
  }
  const Color3B& getColor() const { return m_color; }
  virtual void setColor(const Color3B& color) {
    if (!(color == m_color)) markNeedsDraw();
    m_color = color;
  }
  // Cascading is on by default: a node's displayed opacity and colour are its own multiplied by
  // its parent's displayed ones whenever that parent cascades.
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  void setCascadeOpacityEnabled(bool on) {
    if (on != m_cascadeOpacity) markNeedsDraw();
    m_cascadeOpacity = on;
  }
  bool isCascadeColorEnabled() const { return m_cascadeColor; }
  void setCascadeColorEnabled(bool on) {
    if (on != m_cascadeColor) markNeedsDraw();
    m_cascadeColor = on;
  }
  std::uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;
  DrawState getDrawState() const { return {getDisplayedOpacity(), getDisplayedColor()}; }
  // Mirroring flags for drawables (a negative scale mirrors the whole subtree instead).
  bool isFlippedX() const { return m_flippedX; }
  virtual void setFlippedX(bool on) {
    if (on != m_flippedX) markNeedsDraw();
    m_flippedX = on;
  }
  bool isFlippedY() const { return m_flippedY; }
  virtual void setFlippedY(bool on) {
    if (on != m_flippedY) markNeedsDraw();
    m_flippedY = on;
  }

  int getLocalZOrder() const { return m_localZOrder; }
  void setLocalZOrder(int z);
  void setZOrder(int z) { setLocalZOrder(z); }

  // One slot of user data, typed by the caller.
  void setUserData(std::any data) { m_userData = std::move(data); }
  const std::any& getUserData() const { return m_userData; }
  template <class T>
  T* getUserDataAs() { return std::any_cast<T>(&m_userData); }
  void setUserObject(std::shared_ptr<void> object) { m_userObject = std::move(object); }
  const std::shared_ptr<void>& getUserObject() const { return m_userObject; }

  // Frame swapping used by frame animations; a drawable with frames overrides both.
  virtual void setDisplayFrameName(const std::string& frameName) { (void)frameName; }
  virtual std::string getDisplayFrameName() const { return {}; }

  // --- Lifecycle ----------------------------------------------------------------------------
  bool isRunning() const { return m_running; }
  // Hooks for subclasses; the base versions do nothing, so overrides need not call them.
  virtual void onEnter() {}
  virtual void onExit() {}
  // Stops actions, cancels hosted timers and removes listeners, for this node and its subtree.
  virtual void cleanup();

  // --- Actions ------------------------------------------------------------------------------
  // Starts the action at once (a MoveBy takes its start position now); it is stepped while the
  // node is running. Returns the action as the handle to stop it by.
  ActionPtr runAction(const ActionPtr& action);
  void stopAction(const ActionPtr& action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // --- Hosted timers (seconds; see Scheduler for the rules) ----------------------------------
  TimerHandle scheduleOnce(std::function<void()> fn, double delaySeconds, const std::string& key = {});
  TimerHandle schedule(std::function<void()> fn, double intervalSeconds, const std::string& key = {});
  void unschedule(const std::string& key);
  void unschedule(TimerHandle handle);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // --- Drawing ------------------------------------------------------------------------------
  // Draws this node alone (not its children). Rendering never changes state.
  virtual void draw(RenderContext& context, const Transform& world, const DrawState& state) const;

  // --- Cloning ------------------------------------------------------------------------------
  // True when the renderer must keep this node's children inside its content rectangle
  // (a list or a scroll view whose items overflow it). Plain nodes never clip.
  virtual bool isClippingEnabled() const { return false; }

  virtual NodePtr clone() const;

 protected:
  // Copies the properties only: no parent, children, actions, timers or listeners.
  Node(const Node& other);
  void cloneChildrenFrom(const Node& source);
  // Finishes a subclass's clone: clones the children of `source` into `copy`.
  template <class T>
  static std::shared_ptr<T> completeClone(std::shared_ptr<T> copy, const Node& source) {
    copy->cloneChildrenFrom(source);
    return copy;
  }
  // Called when the content size, anchor or a geometric property changed.
  void markTransformDirty() {
    m_transformDirty = true;
    markNeedsDraw();
  }
  // Something this node draws changed (a drawable's picture, text or shape): the next frame
  // draws when the node is on screen. Every setter of what draw() reads calls it; a node out of
  // the running tree or under a hidden one is not on screen, and its showing draws anyway.
  void markNeedsDraw() const;

 private:
  friend class ActionManager;
  friend class EventDispatcher;
  friend class Director;
  friend class Scheduler;

  void insertChild(const NodePtr& child, int localZOrder);
  void detachChild(std::size_t index, bool cleanup);
  void sortChildren() const;
  void enterTree();
  void exitTree();
  void pauseOwnWork();
  void resumeOwnWork();
  void collectActionsGarbage();

  // Properties (copied by clone).
  std::string m_name;
  int m_tag = INVALID_TAG;
  Vec2 m_position;
  Vec2 m_anchorPoint;
  Size m_contentSize;
  float m_scaleX = 1.0f;
  float m_scaleY = 1.0f;
  float m_rotation = 0.0f;
  int m_localZOrder = 0;
  Color3B m_color;
  std::uint8_t m_opacity = 255;
  bool m_visible = true;
  bool m_cascadeOpacity = true;
  bool m_cascadeColor = true;
  bool m_flippedX = false;
  bool m_flippedY = false;
  std::any m_userData;
  std::shared_ptr<void> m_userObject;

  // Tree state (not copied).
  Node* m_parent = nullptr;
  mutable std::vector<NodePtr> m_children;
  mutable bool m_childrenSorted = true;
  std::uint64_t m_orderOfArrival = 0;
  bool m_running = false;
  mutable Transform m_transform;
  mutable bool m_transformDirty = true;

  // Work bound to the node (not copied).
  std::vector<ActionPtr> m_actions;
  int m_actionSlot = -1;        // index in the action manager while registered
  bool m_actionsLocked = false;  // the action manager is stepping this node's actions
  bool m_actionsGarbage = false;
  int m_listenerCount = 0;       // scene-graph listeners bound to this node
  int m_dispatchRank = -1;       // scratch for the event dispatcher's ordering
  int m_hostedTimers = 0;        // hosted timers ever scheduled and possibly live
};

// True when the node and all its ancestors are visible.
bool isVisibleInTree(const Node& node);

// Walks the visible subtree of `root` in draw order, calling fn(node, world, state) for each
// visible node; `base` is the transform applied above the root (the design-to-screen map, say).
void visitVisible(const Node& root, const Transform& base,
                  const std::function<void(const Node&, const Transform&, const DrawState&)>& fn);

// The renderer's walk: calls draw() on every visible node in draw order.
void visitTree(const Node& root, RenderContext& context, const Transform& base = Transform::identity());

}  // namespace engine
