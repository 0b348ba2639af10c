/*
 * Turns dispatcher touches into highlight changes, touch events and clicks, and keeps a widget's
 * own drawables apart from the children users add. A touch is accepted in onTouchBegan; later
 * handlers update the highlight, offer the event to the widget parent and then call the listener.
 * The highlight is shared state: an ancestor can clear it to turn a coming click into a cancel.
 * m_renderers marks the internal children that lookup, cloning and removeAllChildren pass over.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine::ui {

Widget::Widget() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

// The highlight, touch positions and begin count start fresh. m_renderers starts empty too, since
// its pointers would name the source's drawables; each subclass attaches its own.
Widget::Widget(const Widget& other)
    : Node(other),
      m_touchEnabled(other.m_touchEnabled),
      m_enabled(other.m_enabled),
      m_bright(other.m_bright),
      m_swallowTouches(other.m_swallowTouches),
      m_propagateTouchEvents(other.m_propagateTouchEvents) {}

Widget::~Widget() {
  // A widget dropped without a clean-up (removed with cleanup off, or never cleaned) must not
  // leave its listener behind in the dispatcher.
  if (m_touchListener && m_touchListener->isRegistered())
    Director::getInstance().getEventDispatcher().removeEventListener(m_touchListener);
}

WidgetPtr Widget::create() { return std::make_shared<Widget>(); }

NodePtr Widget::clone() const {
  return completeWidgetClone(std::shared_ptr<Widget>(new Widget(*this)), *this);
}

void Widget::onEnter() {
  // Cleaning a node up (removal with cleanup) drops its listeners; a widget that is added to
  // the tree again takes its touch listener back.
  updateTouchListener();
}

// --- States -----------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
  // The flag may be set before the widget has an owner; updateTouchListener then does nothing and
  // onEnter finishes the job.
  if (m_touchEnabled == enabled) return;
  m_touchEnabled = enabled;
  updateTouchListener();
}

void Widget::setEnabled(bool enabled) {
  m_enabled = enabled;
  // Enabling also overrides an earlier setBright(false).
  setBright(enabled);
}

void Widget::setBright(bool bright) {
  m_bright = bright;
  // Runs even when bright is unchanged: after setBright(false), a call to setEnabled(false)
  // changes only m_enabled, and the face still has to be picked again.
  onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
  // Each touch move calls this, so the hook runs only when the finger crosses the edge.
  if (m_highlighted == highlighted) return;
  m_highlighted = highlighted;
  onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
  m_swallowTouches = swallow;
  // With no listener yet, the flag is enough: updateTouchListener applies it on creation.
  if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

void Widget::updateTouchListener() {
  auto& dispatcher = Director::getInstance().getEventDispatcher();
  if (!m_touchEnabled) {
    // The listener object is kept after removal and registered again when touch is switched back
    // on.
    if (m_touchListener && m_touchListener->isRegistered())
      dispatcher.removeEventListener(m_touchListener);
    return;
  }
  // A listener needs a shared owner to bind to; until the widget has one (inside its own
  // constructor), registration waits for onEnter.
  auto self = std::dynamic_pointer_cast<Widget>(weak_from_this().lock());
  if (!self) return;
  if (!m_touchListener) {
    // The widget owns the listener, so a strong capture would form a cycle and neither would be
    // freed. Locking in each handler also keeps the widget alive while a callback drops its last
    // other owner.
    std::weak_ptr<Widget> weak = self;
    m_touchListener = EventListenerTouchOneByOne::create();
    m_touchListener->onTouchBegan = [weak](const Touch& touch, Event&) {
      auto widget = weak.lock();
      return widget && widget->onTouchBegan(touch);
    };
    m_touchListener->onTouchMoved = [weak](const Touch& touch, Event&) {
      if (auto widget = weak.lock()) widget->onTouchMoved(touch);
    };
    m_touchListener->onTouchEnded = [weak](const Touch& touch, Event&) {
      if (auto widget = weak.lock()) widget->onTouchEnded(touch);
    };
    m_touchListener->onTouchCancelled = [weak](const Touch& touch, Event&) {
      if (auto widget = weak.lock()) widget->onTouchCancelled(touch);
    };
  }
  m_touchListener->setSwallowTouches(m_swallowTouches);
  // This method runs on every onEnter and touch switch, so the check prevents a second
  // registration.
  if (!m_touchListener->isRegistered())
    dispatcher.addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

// --- Touch ------------------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
  for (Node* p = getParent(); p; p = p->getParent()) {
    auto* w = dynamic_cast<Widget*>(p);
    // Plain nodes and widgets that don't clip are passed over without ending the walk. The
    // ancestor's own hitTest decides, including any override.
    if (w && w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
  }
  return true;
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
  return m_touchEnabled && m_enabled && isRunning() && isVisibleInTree(*this) &&
         hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

bool Widget::onTouchBegan(const Touch& touch) {
  m_touchBeganPosition = touch.getLocation();
  // Returning false leaves the touch unclaimed. The began position is stored even then, but the
  // count and the events are not touched.
  if (!acceptsTouchAt(m_touchBeganPosition)) return false;
  ++m_touchBeganCount;
  setHighlighted(true);
  propagateTouchEvent(TouchEventType::BEGAN, touch);
  fireTouchEvent(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(const Touch& touch) {
  m_touchMovePosition = touch.getLocation();
  // Set before the parent is told, so an ancestor that clears the highlight in interceptTouchEvent
  // has the last word for this move. Clipping is not checked again here, only the widget's own
  // area.
  setHighlighted(hitTest(m_touchMovePosition));
  propagateTouchEvent(TouchEventType::MOVED, touch);
  fireTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(const Touch& touch) {
  m_touchEndPosition = touch.getLocation();
  // Goes first because an ancestor may clear the highlight here, and `inside` below depends on it.
  // On a 100 wide widget, a finger lifted at local x 120 gives CANCELED and no click.
  propagateTouchEvent(TouchEventType::ENDED, touch);
  // Inside means the finger is still on the widget (no drag took it away) where it is lifted.
  const bool inside = m_highlighted && hitTest(m_touchEndPosition);
  // Cleared after `inside` is read but before the listeners run, so they see the widget released.
  setHighlighted(false);
  if (inside) {
    fireTouchEvent(TouchEventType::ENDED);
    fireClick();
  } else {
    fireTouchEvent(TouchEventType::CANCELED);
  }
}

void Widget::onTouchCancelled(const Touch& touch) {
  m_touchEndPosition = touch.getLocation();
  setHighlighted(false);
  propagateTouchEvent(TouchEventType::CANCELED, touch);
  fireTouchEvent(TouchEventType::CANCELED);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  if (!m_propagateTouchEvents) return;
  // The sender stays the widget that was touched, all the way up. The chain ends at a widget with
  // propagation off, or at an override that doesn't call this base version.
  if (auto* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, const Touch& touch) {
  if (!m_propagateTouchEvents) return;
  if (auto* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::fireTouchEvent(TouchEventType type) {
  if (!m_touchCallback) return;
  // Keep the callback alive even if it replaces itself.
  auto callback = m_touchCallback;
  guardedCall("widget touch listener", [&] { callback(this, type); });
}

void Widget::fireClick() {
  if (!m_clickCallback) return;
  auto callback = m_clickCallback;
  guardedCall("widget click listener", [&] { callback(this); });
}

// --- Geometry ---------------------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
  // The hook runs even if the size is the same, so an onSizeChanged override that sets its own
  // content size without a condition would recurse forever.
  Node::setContentSize(size);
  onSizeChanged();
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

Vec2 Widget::getWorldPosition() const {
  // This is where the anchor point lies in the world, not the lower left corner.
  return convertToWorldSpace(getAnchorPointInPoints());
}

// --- Lookup -----------------------------------------------------------------------------------

namespace {

bool isRendererOfParent(const Node& node) {
  auto* owner = dynamic_cast<const Widget*>(node.getParent());
  return owner && owner->isRendererChild(&node);
}

Node* searchByName(Node& node, const std::string& name, bool includeSelf) {
  if (includeSelf && node.getName() == name) return &node;
  for (const auto& child : node.getChildren()) {
    // Skips the drawable and everything below it.
    if (isRendererOfParent(*child)) continue;
    // Depth first, parent before children: the first match in child order wins.
    if (Node* hit = searchByName(*child, name, true)) return hit;
  }
  return nullptr;
}

}  // namespace

Node* findDescendantByName(Node& root, const std::string& namePath) {
  Node* at = &root;
  std::string_view rest = namePath;
  bool first = true;
  while (at) {
    const auto slash = rest.find('/');
    const std::string segment(rest.substr(0, slash));
    // An empty path, a leading or trailing slash and a double slash all end here with null.
    if (segment.empty()) return nullptr;
    // For "a/b", the first round finds `a`, the root included; the second looks for `b` at any
    // depth below that `a`, which no longer counts itself. Only the first `a` found is followed,
    // so a `b` under a later `a` gives null.
    at = searchByName(*at, segment, first);
    first = false;
    if (slash == std::string_view::npos) return at;
    rest.remove_prefix(slash + 1);
  }
  return nullptr;
}

Node* Widget::findByName(const std::string& namePath) const {
  // The cast is needed because the search returns a mutable node; the search itself changes
  // nothing.
  return findDescendantByName(const_cast<Widget&>(*this), namePath);
}

// --- Renderer children ------------------------------------------------------------------------

bool Widget::isRendererChild(const Node* child) const {
  return std::find(m_renderers.begin(), m_renderers.end(), child) != m_renderers.end();
}

void Widget::addRendererChild(const NodePtr& renderer, int z) {
  addChild(renderer, z);
  // Plain pointers, used for identity; ownership lies with the child list. A drawable must
  // therefore leave through removeRendererChild, or its stale address stays here.
  m_renderers.push_back(renderer.get());
}

void Widget::removeRendererChild(Node* renderer) {
  if (!renderer) return;
  // Forgotten before removal, since removeChild may free the node.
  m_renderers.erase(std::remove(m_renderers.begin(), m_renderers.end(), renderer),
                    m_renderers.end());
  removeChild(renderer, true);
}

void Widget::removeAllChildren(bool cleanup) {
  // Collected first, because removeChild alters the list being walked.
  std::vector<Node*> doomed;
  for (const auto& child : Node::getChildren())
    if (!isRendererChild(child.get())) doomed.push_back(child.get());
  for (Node* child : doomed) removeChild(child, cleanup);
}

void Widget::cloneWidgetChildrenFrom(const Widget& source) {
  for (const auto& child : source.getChildren()) {
    // The copy already builds these itself, so cloning them would double them.
    if (source.isRendererChild(child.get()) || source.isStructuralChild(child.get())) continue;
    addChild(child->clone(), child->getLocalZOrder());
  }
}

}  // namespace engine::ui
