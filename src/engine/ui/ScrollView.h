#pragma once
// A scroll view: a clipping panel (the view) over an inner container (the content) that moves
// inside it.
//
// Geometry. The inner container is anchored at its bottom-left and never smaller than the view.
// Vertically, the content's top is shown when the container's y is (view height - content
// height), its bottom when y is 0; horizontally its left when x is 0, its right when x is
// (view width - content width). Percent 0 is the top (or left), 100 the bottom (or right).
//
// Children. addChild, removeChild, removeAllChildren, getChildren and getChildByName/Tag of a
// ScrollView (called on the ScrollView type) work on the inner container, as designers expect;
// the node tree itself (Node's calls) shows the container as the view's one content child.
//
// Moving. jump* moves at once; scrollTo*(seconds, attenuated) runs a move action on the
// container (eased out when attenuated) and ends with AUTOSCROLL_ENDED. A drag moves the
// container with the finger along the view's direction: it starts once the finger has moved
// kDragThreshold points, from a touch on the view itself or on any widget inside it (which
// then ends its touch with CANCELED instead of ENDED, so a drag over a button never clicks it).
// Without bounce the container stops at its edges; with bounce it follows the finger past them
// with resistance and springs back when released.
//
// Events. SCROLLING and CONTAINER_MOVED whenever the container's position changed (by a jump,
// a frame of an animated scroll, or a drag); SCROLL_TO_TOP / BOTTOM / LEFT / RIGHT when a move
// arrives at that edge; BOUNCE_* when a bounce back starts at that edge; AUTOSCROLL_ENDED when an
// animated scroll or a bounce back ends.
#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView;
using ScrollViewPtr = std::shared_ptr<ScrollView>;

class ScrollView : public Layout {
 public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
  enum class EventType {
    SCROLL_TO_TOP,
    SCROLL_TO_BOTTOM,
    SCROLL_TO_LEFT,
    SCROLL_TO_RIGHT,
    SCROLLING,
    BOUNCE_TOP,
    BOUNCE_BOTTOM,
    BOUNCE_LEFT,
    BOUNCE_RIGHT,
    CONTAINER_MOVED,
    AUTOSCROLL_ENDED,
  };
  using EventCallback = std::function<void(ScrollView* sender, EventType type)>;

  static constexpr float kDragThreshold = 10.0f;

  ScrollView();
  ~ScrollView() override;
  static ScrollViewPtr create();

  const char* getTypeName() const override { return "ScrollView"; }
  static constexpr WidgetKind kKind = WidgetKind::ScrollView;
  WidgetKind getKind() const override { return WidgetKind::ScrollView; }

  virtual void setDirection(Direction direction);
  Direction getDirection() const { return m_direction; }

  Layout* getInnerContainer() const { return m_inner.get(); }
  // Never smaller than the view; the top edge of the content stays where it was on screen.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  // Moves the container (clamped to its range unless bouncing), firing the move events.
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void jumpToPercentBothDirection(const Vec2& percent);

  void scrollToTop(double seconds, bool attenuated);
  void scrollToBottom(double seconds, bool attenuated);
  void scrollToLeft(double seconds, bool attenuated);
  void scrollToRight(double seconds, bool attenuated);
  void scrollToPercentVertical(float percent, double seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, double seconds, bool attenuated);
  void scrollToPercentBothDirection(const Vec2& percent, double seconds, bool attenuated);
  // Stops an animated scroll where it is.
  void stopAutoScroll();
  bool isAutoScrolling() const { return m_autoScrolling; }
  bool isDragging() const { return m_dragging; }

  // Where the container is now, as percents (0 top/left, 100 bottom/right; 0 when it cannot
  // move that way).
  float getScrolledPercentVertical() const;
  float getScrolledPercentHorizontal() const;

  void setBounceEnabled(bool enabled) { m_bounce = enabled; }
  bool isBounceEnabled() const { return m_bounce; }
  // Kept for the layout tool's setting; a release does not glide on.
  void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
  bool isInertiaScrollEnabled() const { return m_inertia; }

  void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

  // Children go into the inner container.
  void addChild(const NodePtr& child);
  void addChild(const NodePtr& child, int localZOrder);
  void addChild(const NodePtr& child, int localZOrder, int tag);
  void addChild(const NodePtr& child, int localZOrder, const std::string& name);
  void removeChild(const NodePtr& child, bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeAllChildrenWithCleanup(bool cleanup) { removeAllChildren(cleanup); }
  const std::vector<NodePtr>& getChildren() const;
  std::size_t getChildrenCount() const;
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;

  bool isStructuralChild(const Node* child) const override { return child == m_inner.get(); }
  void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;
  NodePtr clone() const override;

 protected:
  ScrollView(const ScrollView& other);
  void onSizeChanged() override;
  bool onTouchBegan(const Touch& touch) override;
  void onTouchMoved(const Touch& touch) override;
  void onTouchEnded(const Touch& touch) override;
  void onTouchCancelled(const Touch& touch) override;

  // Drag handling, shared by the view's own touches and those of the widgets inside it.
  virtual void handlePressLogic(const Touch& touch);
  virtual void handleMoveLogic(const Touch& touch);
  virtual void handleReleaseLogic(const Touch& touch);
  // An item inside was tapped (its touch ended without a drag); lists pick it.
  virtual void onChildTapped(Widget* sender) {}
  // An animated scroll ran its course (after AUTOSCROLL_ENDED); not called when it was stopped.
  virtual void onAutoScrollFinished() {}

  // The container's allowed range.
  float minContainerX() const;
  float minContainerY() const;
  Vec2 clampToRange(const Vec2& position) const;
  bool canScrollVertically() const;
  bool canScrollHorizontally() const;
  // Moves to `target` over `seconds` (at once when 0 or less).
  void startAutoScroll(const Vec2& target, double seconds, bool attenuated);
  // Fires the move events when the container moved since they were last fired.
  void reportPosition();
  void fire(EventType type);

 private:
  void moveContainerTo(const Vec2& position);
  void bounceBackIfNeeded();
  void finishAutoScroll();

  LayoutPtr m_inner;
  Direction m_direction = Direction::VERTICAL;
  bool m_bounce = false;
  bool m_inertia = true;
  bool m_autoScrolling = false;
  bool m_dragging = false;
  bool m_pressed = false;
  int m_touchId = -1;
  Vec2 m_touchStart;
  Vec2 m_lastTouch;
  Vec2 m_reportedPosition;
  ActionPtr m_autoScrollAction;
  EventCallback m_eventCallback;
};

}  // namespace engine::ui
