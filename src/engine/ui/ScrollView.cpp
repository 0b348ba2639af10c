/*
 * Turns jumps, timed scrolls and touches into positions of one inner container and reports the
 * resulting moves as events. Jump and scrollTo calls compute a target, which startAutoScroll
 * clamps and then sets at once or animates. Touches on the view and those relayed from inner
 * widgets meet in the same press, move and release handlers, where m_pressed and m_touchId keep
 * one finger in charge. Moves end in reportPosition, which compares the container with
 * m_reportedPosition to choose the events. A press stops a running scroll; a release past an edge
 * starts one back inside.
 */
#include "engine/ui/ScrollView.h"

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Tolerance, in points, within which reportPosition counts the container as being at an edge, so
// float rounding at the end of a move does not lose the event.
constexpr float kEpsilon = 0.01f;
constexpr double kBounceBackSeconds = 0.2;
constexpr double kEaseRate = 2.0;
// schedule and unschedule must use the same key, or the per-frame watch would outlive the scroll
// it follows.
const std::string kWatchKey = "scrollview.autoscroll";
}  // namespace

ScrollView::ScrollView() {
  setClippingEnabled(true);
  setTouchEnabled(true);
  m_inner = Layout::create();
  // The Node:: qualifier matters: this class's own addChild would forward to m_inner and try to
  // add the container to itself.
  Node::addChild(m_inner);
}

// Settings are copied, but touch state, a running scroll and the listener start at their defaults.
ScrollView::ScrollView(const ScrollView& other)
    : Layout(other),
      m_direction(other.m_direction),
      m_bounce(other.m_bounce),
      m_inertia(other.m_inertia) {
  // The container comes with clones of its content.
  m_inner = std::static_pointer_cast<Layout>(other.m_inner->clone());
  Node::addChild(m_inner);
  // Taking the cloned position as already reported keeps the first later move from being measured
  // against a zero position.
  m_reportedPosition = m_inner->getPosition();
}

ScrollView::~ScrollView() = default;

ScrollViewPtr ScrollView::create() { return std::make_shared<ScrollView>(); }

NodePtr ScrollView::clone() const {
  return completeWidgetClone(std::shared_ptr<ScrollView>(new ScrollView(*this)), *this);
}

// A new direction moves nothing by itself, but a container pulled past an edge is brought back
// into range here.
void ScrollView::setDirection(Direction direction) {
  m_direction = direction;
  moveContainerTo(clampToRange(m_inner->getPosition()));
}

// --- Geometry ---------------------------------------------------------------------------------

const Size& ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return m_inner->getPosition(); }

// Shifting y by the height difference holds the top edge. With a 400 high view and content growing
// from 1000 to 1200, a container at y -600 (its top) goes to -800, which is the top of the new
// range.
void ScrollView::setInnerContainerSize(const Size& size) {
  const Size view = getContentSize();
  const Size next{std::max(size.width, view.width), std::max(size.height, view.height)};
  const Size old = m_inner->getContentSize();
  Vec2 pos = m_inner->getPosition();
  // Keep the content's top edge where it is on screen, so a list scrolled to its top stays
  // there while items are added below.
  pos.y += old.height - next.height;
  // The size must be set before the clamp, because clampToRange derives its limits from the
  // container's current size.
  m_inner->setContentSize(next);
  moveContainerTo(clampToRange(pos));
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  if (!m_inner) return;  // called while the base is being built
  // Passing the container its own size applies the minimum again: content 1000 high in a view that
  // grows to 1200 becomes 1200 high.
  setInnerContainerSize(m_inner->getContentSize());
}

// Leftmost x of the container, 0 or negative. A 300 wide view over 900 wide content gives -600;
// content no wider than the view gives 0, which leaves no room to move.
float ScrollView::minContainerX() const {
  return std::min(0.0f, getContentSize().width - m_inner->getContentSize().width);
}

float ScrollView::minContainerY() const {
  return std::min(0.0f, getContentSize().height - m_inner->getContentSize().height);
}

bool ScrollView::canScrollVertically() const {
  return m_direction == Direction::VERTICAL || m_direction == Direction::BOTH;
}

bool ScrollView::canScrollHorizontally() const {
  return m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH;
}

// Relies on both minimums being at most 0, since std::clamp requires its lower bound not to exceed
// the upper one.
Vec2 ScrollView::clampToRange(const Vec2& position) const {
  return {std::clamp(position.x, minContainerX(), 0.0f),
          std::clamp(position.y, minContainerY(), 0.0f)};
}

// Stops a running scroll first, otherwise its move action would overwrite this position on the
// next frame. With bounce enabled a position past an edge is accepted as it is.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
  stopAutoScroll();
  moveContainerTo(m_bounce ? position : clampToRange(position));
}

void ScrollView::moveContainerTo(const Vec2& position) {
  m_inner->setPosition(position);
  reportPosition();
}

// --- Percent ----------------------------------------------------------------------------------

float ScrollView::getScrolledPercentVertical() const {
  // With a minimum of -600, y -600 gives 0, y -150 gives 75 and y 0 gives 100. The result is not
  // clamped, so a container pulled past its top to -660 reads -10.
  const float minY = minContainerY();
  // Content that fits has a minimum of 0, and the division below needs a nonzero one.
  if (minY >= 0) return 0;
  return (1.0f - m_inner->getPositionY() / minY) * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
  const float minX = minContainerX();
  if (minX >= 0) return 0;
  return m_inner->getPositionX() / minX * 100.0f;
}

namespace {
float clampPercent(float p) { return std::clamp(p, 0.0f, 100.0f); }
}  // namespace

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

// A duration of 0 makes startAutoScroll place the container at once, so jumps share the scrolls'
// clamping and events but never send AUTOSCROLL_ENDED.
void ScrollView::jumpToPercentVertical(float percent) {
  scrollToPercentVertical(percent, 0, false);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  scrollToPercentHorizontal(percent, 0, false);
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
  scrollToPercentBothDirection(percent, 0, false);
}

void ScrollView::scrollToTop(double seconds, bool attenuated) {
  scrollToPercentVertical(0, seconds, attenuated);
}
void ScrollView::scrollToBottom(double seconds, bool attenuated) {
  scrollToPercentVertical(100, seconds, attenuated);
}
void ScrollView::scrollToLeft(double seconds, bool attenuated) {
  scrollToPercentHorizontal(0, seconds, attenuated);
}
void ScrollView::scrollToRight(double seconds, bool attenuated) {
  scrollToPercentHorizontal(100, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, double seconds, bool attenuated) {
  // Inverse of getScrolledPercentVertical: with a minimum of -600, 25 percent gives y -450. The
  // other axis keeps its present position.
  const float y = minContainerY() * (1.0f - clampPercent(percent) / 100.0f);
  startAutoScroll(Vec2{m_inner->getPositionX(), y}, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, double seconds, bool attenuated) {
  const float x = minContainerX() * clampPercent(percent) / 100.0f;
  startAutoScroll(Vec2{x, m_inner->getPositionY()}, seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, double seconds,
                                              bool attenuated) {
  const float x = minContainerX() * clampPercent(percent.x) / 100.0f;
  const float y = minContainerY() * (1.0f - clampPercent(percent.y) / 100.0f);
  startAutoScroll(Vec2{x, y}, seconds, attenuated);
}

// --- Animated scrolls -------------------------------------------------------------------------

void ScrollView::startAutoScroll(const Vec2& target, double seconds, bool attenuated) {
  // The old scroll is ended before anything is compared or started, so two move actions never
  // compete for the container.
  stopAutoScroll();
  const Vec2 to = clampToRange(target);
  if (seconds <= 0) {
    moveContainerTo(to);
    return;
  }
  // Already there: no action runs, so neither AUTOSCROLL_ENDED nor onAutoScrollFinished follows.
  // Callers that wait for either must handle this case themselves.
  if (to == m_inner->getPosition()) return;
  m_autoScrolling = true;
  // The callbacks are stored in the container's action and in the scheduler; a weak pointer keeps
  // them from holding the view, which owns the container, alive.
  std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
  ActionIntervalPtr move = MoveTo::create(seconds, to);
  if (attenuated) move = EaseOut::create(move, kEaseRate);
  auto done = CallFunc::create([weak] {
    if (auto self = weak.lock()) self->finishAutoScroll();
  });
  // The action is kept so that stopAutoScroll can cancel the whole sequence, including the closing
  // call that would announce a finished scroll.
  m_autoScrollAction = m_inner->runAction(Sequence::create(move, done));
  // The move action sets the container's position directly; the events follow it frame by
  // frame from here.
  schedule(
      [weak] {
        if (auto self = weak.lock()) self->reportPosition();
      },
      0, kWatchKey);
}

// Runs as the last step of the sequence. State is cleared before the listener is called, so a
// listener that starts another scroll does not have its new action reset here.
void ScrollView::finishAutoScroll() {
  if (!m_autoScrolling) return;
  m_autoScrolling = false;
  m_autoScrollAction.reset();
  unschedule(kWatchKey);
  // Reports the last stretch of movement first, so listeners get the final SCROLLING before
  // AUTOSCROLL_ENDED.
  reportPosition();
  fire(EventType::AUTOSCROLL_ENDED);
  onAutoScrollFinished();
}

// Leaves the container where it is and sends no AUTOSCROLL_ENDED. Does nothing when no scroll
// runs, so callers need not check.
void ScrollView::stopAutoScroll() {
  if (!m_autoScrolling) return;
  m_autoScrolling = false;
  if (m_autoScrollAction) m_inner->stopAction(m_autoScrollAction);
  m_autoScrollAction.reset();
  unschedule(kWatchKey);
  // The action may have moved the container since the last watch call; this reports that
  // remainder.
  reportPosition();
}

// --- Events -----------------------------------------------------------------------------------

void ScrollView::reportPosition() {
  const Vec2 pos = m_inner->getPosition();
  if (pos == m_reportedPosition) return;
  const Vec2 prev = m_reportedPosition;
  // Stored before firing, so a listener that moves the container re-enters with the right starting
  // point and the same move is not reported twice.
  m_reportedPosition = pos;
  fire(EventType::SCROLLING);
  fire(EventType::CONTAINER_MOVED);
  if (canScrollVertically()) {
    const float minY = minContainerY();
    // Edge events need a crossing, not just a position at the edge. With a minimum of -600, going
    // from -590 to -600 fires once; going on from -600 to -605 does not fire again.
    if (pos.y <= minY + kEpsilon && prev.y > minY + kEpsilon) fire(EventType::SCROLL_TO_TOP);
    if (pos.y >= -kEpsilon && prev.y < -kEpsilon) fire(EventType::SCROLL_TO_BOTTOM);
  }
  if (canScrollHorizontally()) {
    const float minX = minContainerX();
    if (pos.x >= -kEpsilon && prev.x < -kEpsilon) fire(EventType::SCROLL_TO_LEFT);
    if (pos.x <= minX + kEpsilon && prev.x > minX + kEpsilon) fire(EventType::SCROLL_TO_RIGHT);
  }
}

void ScrollView::fire(EventType type) {
  if (!m_eventCallback) return;
  // The copy keeps the running function alive if the listener replaces itself through
  // addEventListener.
  auto callback = m_eventCallback;
  guardedCall("scroll view listener", [&] { callback(this, type); });
}

// --- Dragging ---------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(const Touch& touch) {
  // A touch the base class declines never reaches the drag state.
  if (!Widget::onTouchBegan(touch)) return false;
  handlePressLogic(touch);
  return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
  Widget::onTouchMoved(touch);
  handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(const Touch& touch) {
  Widget::onTouchEnded(touch);
  handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(const Touch& touch) {
  Widget::onTouchCancelled(touch);
  handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  switch (type) {
    case TouchEventType::BEGAN:
      handlePressLogic(touch);
      break;
    case TouchEventType::MOVED:
      handleMoveLogic(touch);
      // Once the finger drags the content, the widget under it loses the touch.
      if (m_dragging && sender) sender->setHighlighted(false);
      break;
    case TouchEventType::ENDED: {
      // Must be worked out before handleReleaseLogic, which clears all three values it reads.
      const bool tapped = m_pressed && !m_dragging && touch.getId() == m_touchId;
      handleReleaseLogic(touch);
      if (tapped && sender) onChildTapped(sender);
      break;
    }
    case TouchEventType::CANCELED:
      handleReleaseLogic(touch);
      break;
  }
}

void ScrollView::handlePressLogic(const Touch& touch) {
  // One finger drives the content; the same touch may arrive by two roads (the view's own
  // listener and a non-swallowing widget inside), and is taken once.
  if (m_pressed) return;
  // Putting a finger down catches a moving container in place, a bounce back included.
  stopAutoScroll();
  m_pressed = true;
  m_dragging = false;
  m_touchId = touch.getId();
  m_touchStart = touch.getLocation();
  m_lastTouch = m_touchStart;
}

void ScrollView::handleMoveLogic(const Touch& touch) {
  if (!m_pressed || touch.getId() != m_touchId || m_direction == Direction::NONE) return;
  const Vec2 loc = touch.getLocation();
  Vec2 delta = loc - m_lastTouch;
  // Updated even below the threshold, so the content does not leap when dragging begins. After
  // three moves of 4 points the third passes the threshold of 10, and the container moves by 4,
  // not 12.
  m_lastTouch = loc;
  if (!canScrollHorizontally()) delta.x = 0;
  if (!canScrollVertically()) delta.y = 0;
  if (!m_dragging) {
    Vec2 travelled = loc - m_touchStart;
    // Travel across the scroll direction does not count: a 30 point sideways swipe never starts a
    // drag in a vertical view.
    if (!canScrollHorizontally()) travelled.x = 0;
    if (!canScrollVertically()) travelled.y = 0;
    if (travelled.length() < kDragThreshold) return;
    m_dragging = true;
  }
  Vec2 next = m_inner->getPosition() + delta;
  if (!m_bounce) {
    next = clampToRange(next);
  } else {
    // Past an edge the content follows the finger at half speed, at most a third of the view.
    const Vec2 inside = clampToRange(next);
    const Size view = getContentSize();
    const Vec2 over = (next - inside) * 0.5f;
    next = inside + Vec2{std::clamp(over.x, -view.width / 3, view.width / 3),
                         std::clamp(over.y, -view.height / 3, view.height / 3)};
  }
  moveContainerTo(next);
}

void ScrollView::handleReleaseLogic(const Touch& touch) {
  // Ignores other fingers, and also the second arrival of a touch that came by both roads, since
  // the first one cleared m_pressed.
  if (!m_pressed || touch.getId() != m_touchId) return;
  // The touch is closed before bouncing, because the bounce events run listener code that may look
  // at isDragging or start a scroll.
  m_pressed = false;
  m_dragging = false;
  m_touchId = -1;
  bounceBackIfNeeded();
}

// The lowest y shows the top of the content, so a y below the range is a pull past the top: y -660
// with a minimum of -600 fires BOUNCE_TOP and springs back to -600.
void ScrollView::bounceBackIfNeeded() {
  const Vec2 pos = m_inner->getPosition();
  const Vec2 inside = clampToRange(pos);
  if (pos == inside) return;
  if (pos.y < inside.y) fire(EventType::BOUNCE_TOP);
  if (pos.y > inside.y) fire(EventType::BOUNCE_BOTTOM);
  if (pos.x > inside.x) fire(EventType::BOUNCE_LEFT);
  if (pos.x < inside.x) fire(EventType::BOUNCE_RIGHT);
  startAutoScroll(inside, kBounceBackSeconds, true);
}

// --- Children go into the container -----------------------------------------------------------

void ScrollView::addChild(const NodePtr& child) { m_inner->addChild(child); }
void ScrollView::addChild(const NodePtr& child, int localZOrder) {
  m_inner->addChild(child, localZOrder);
}
void ScrollView::addChild(const NodePtr& child, int localZOrder, int tag) {
  m_inner->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(const NodePtr& child, int localZOrder, const std::string& name) {
  m_inner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(const NodePtr& child, bool cleanup) { removeChild(child.get(), cleanup); }

// Children of the container are removed from it, direct children of the view from the view. A
// request to remove the container itself is ignored, as the geometry code dereferences m_inner
// without checking.
void ScrollView::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  if (child->getParent() == m_inner.get())
    m_inner->removeChild(child, cleanup);
  else if (child != m_inner.get())
    Node::removeChild(child, cleanup);
}

// Empties the container but keeps it attached, with its size and position unchanged.
void ScrollView::removeAllChildren(bool cleanup) { m_inner->Widget::removeAllChildren(cleanup); }

const std::vector<NodePtr>& ScrollView::getChildren() const { return m_inner->getChildren(); }

std::size_t ScrollView::getChildrenCount() const { return m_inner->getChildrenCount(); }

Node* ScrollView::getChildByName(const std::string& name) const {
  return m_inner->getChildByName(name);
}

Node* ScrollView::getChildByTag(int tag) const { return m_inner->getChildByTag(tag); }

}  // namespace engine::ui
