#pragma once
// The UI widgets that layouts are made of, on top of the node tree.
//
// Every widget is a Node: it is positioned, shown, cloned and removed like any node, and draws
// through the engine's drawables (sprites, nine-slice sprites, labels, colour layers) that it
// keeps as its own "renderer" children. Renderer children are internal: they are not cloned as
// children (each widget rebuilds its own from its properties) and the driver's dump skips them.
//
// Touch. A widget with touch enabled registers a one-by-one touch listener bound to itself
// (scene-graph priority, so the front-most widget hears a touch first). A touch begins on the
// widget when it is enabled, visible up its whole ancestry, and the point lies inside its content
// rectangle (edges inside) and inside every clipping ancestor. The widget then claims the touch
// (swallowing it unless setSwallowTouches(false)) and reports BEGAN; each move reports MOVED
// and updates the highlight (whether the finger is still inside); the end reports ENDED when the
// finger is lifted inside, CANCELED when it is lifted outside or the touch was cancelled. A click
// listener runs on ENDED only. Every event is also offered to the widget's ancestors through
// interceptTouchEvent, which is how a scroll view takes over a drag that began on one of its
// items (the item then ends with CANCELED).
//
// The enabled/bright/highlighted states pick the face a widget shows: a disabled button shows
// its disabled texture, a highlighted one its pressed texture.
//
// Listeners given by callers run guarded: one that throws is logged and the widget keeps its
// touch listener.
//
// clone() copies the widget's properties (name, tag, geometry, looks, states, texts, textures,
// per-kind settings such as a list's margin or a check box's state) and clones its children, but
// not its listeners or callbacks, nor running actions and timers (as for every node).
#include "engine/core/Geometry.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutFormat.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

namespace detail {
class ImagePart;
class TextPart;
class ColorPart;
}  // namespace detail

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;

class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  // Where a texture comes from: an image file through the resource search paths, or a sprite
  // frame of a loaded atlas.
  enum class TextureResType { LOCAL, PLIST };

  using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Widget* sender)>;

  Widget();
  ~Widget() override;
  static WidgetPtr create();

  const char* getTypeName() const override { return "Widget"; }
  static constexpr WidgetKind kKind = WidgetKind::Widget;
  virtual WidgetKind getKind() const { return WidgetKind::Widget; }

  // --- States ---------------------------------------------------------------------------------
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchEnabled; }
  // A disabled widget does not take touches and shows its disabled face.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  void setBright(bool bright);
  bool isBright() const { return m_bright; }
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return m_highlighted; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return m_swallowTouches; }
  // Whether touch events are offered to the ancestors (on by default).
  void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
  bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }

  // --- Listeners (not copied by clone) --------------------------------------------------------
  void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
  void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

  // --- Touch ----------------------------------------------------------------------------------
  // True when the world point lies inside the content rectangle, edges inside.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // True when every clipping ancestor contains the world point.
  bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
  // True when a touch at the world point would begin on this widget now.
  bool acceptsTouchAt(const Vec2& worldPoint) const;
  Vec2 getTouchBeganPosition() const { return m_touchBeganPosition; }
  Vec2 getTouchMovePosition() const { return m_touchMovePosition; }
  Vec2 getTouchEndPosition() const { return m_touchEndPosition; }
  // How many touches began on this widget (for tests and the driver, which checks that a tap
  // reached its target).
  unsigned getTouchBeganCount() const { return m_touchBeganCount; }
  // Called on each ancestor with every touch event of a descendant widget.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);

  // --- Geometry -------------------------------------------------------------------------------
  void setContentSize(const Size& size) override;
  void setSize(const Size& size) { setContentSize(size); }
  Size getSize() const { return getContentSize(); }
  // The nearest ancestor that is a widget, or null.
  Widget* getWidgetParent() const;
  Vec2 getWorldPosition() const;

  // Removes every child but the widget's own drawables (Node's removeAllChildren would take
  // those too and leave the widget without its faces).
  void removeAllChildren(bool cleanup = true);
  void removeAllChildrenWithCleanup(bool cleanup) { removeAllChildren(cleanup); }

  // --- Lookup ---------------------------------------------------------------------------------
  // Depth-first search of the subtree (this widget included) by name; "a/b" finds a `b` under
  // an `a`. Renderer children are never matched.
  Node* findByName(const std::string& namePath) const;

  // --- Introspection for the driver's dump ----------------------------------------------------
  // The text the widget shows ("" when none), and the image it shows ("" when none; frames as
  // "#name").
  virtual std::string getShownText() const { return {}; }
  virtual std::string getShownImage() const { return {}; }
  // True for the internal drawables this widget made for itself.
  bool isRendererChild(const Node* child) const;
  // True for an internal child that holds content of its own (a scroll view's inner
  // container): walked by the dump, but rebuilt rather than cloned by clone().
  virtual bool isStructuralChild(const Node* child) const { return false; }

  NodePtr clone() const override;
  void onEnter() override;

 protected:
  Widget(const Widget& other);

  // Widgets call this from their copy path: clones every child but the renderer children.
  void cloneWidgetChildrenFrom(const Widget& source);
  template <class T>
  static std::shared_ptr<T> completeWidgetClone(std::shared_ptr<T> copy, const Widget& source) {
    copy->cloneWidgetChildrenFrom(source);
    static_cast<Widget&>(*copy).onSizeChanged();
    return copy;
  }

  // Adds an internal drawable (at a negative z, so user children draw over it).
  void addRendererChild(const NodePtr& renderer, int z = -1);
  void removeRendererChild(Node* renderer);

  // Hooks.
  virtual void onSizeChanged() {}
  // Called when enabled, bright or highlighted changed: pick the face to show.
  virtual void onPressStateChanged() {}
  // The widget's own reaction to its touches; the base fires the events.
  virtual bool onTouchBegan(const Touch& touch);
  virtual void onTouchMoved(const Touch& touch);
  virtual void onTouchEnded(const Touch& touch);
  virtual void onTouchCancelled(const Touch& touch);

  // Runs a caller's listener under a guard (an exception is logged, not passed on).
  void fireTouchEvent(TouchEventType type);
  void fireClick();
  void propagateTouchEvent(TouchEventType type, const Touch& touch);

 private:
  friend class detail::ImagePart;
  friend class detail::TextPart;
  friend class detail::ColorPart;

  void updateTouchListener();

  bool m_touchEnabled = false;
  bool m_enabled = true;
  bool m_bright = true;
  bool m_highlighted = false;
  bool m_swallowTouches = true;
  bool m_propagateTouchEvents = true;
  unsigned m_touchBeganCount = 0;

  Vec2 m_touchBeganPosition;
  Vec2 m_touchMovePosition;
  Vec2 m_touchEndPosition;

  TouchCallback m_touchCallback;
  ClickCallback m_clickCallback;
  std::shared_ptr<EventListenerTouchOneByOne> m_touchListener;
  std::vector<const Node*> m_renderers;
};

// Depth-first search of any node's subtree (the node included) by name or "parent/child" path,
// skipping widgets' renderer children; null when absent.
Node* findDescendantByName(Node& root, const std::string& namePath);

// Typed cast of a node to a widget class; null when it is not one.
template <class T>
T* widgetCast(Node* node) {
  return dynamic_cast<T*>(node);
}

}  // namespace engine::ui
