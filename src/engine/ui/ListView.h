#pragma once
// A list: a scroll view whose content is an ordered list of item widgets, laid out one after
// another along the list's direction with a margin between them.
//
// Order and layout. Items keep the order they were given (pushBackCustomItem appends,
// insertCustomItem puts one at an index); every change of the items relayouts at once, so
// positions, the content size and getItems() agree as soon as the call returns. A vertical list
// stacks items from the top, each placed across the list by the gravity (left, right or centred);
// a horizontal one runs from the left (top, bottom or centred). The content is never smaller than
// the view, so a short list sits at the top (or left). refreshView()/doLayout() relayout after a
// caller has resized an item.
//
// Picking. A tap on an item (a touch that ends on a touch-enabled widget inside the item without
// having dragged the list) makes it the selected item: ON_SELECTED_ITEM_START fires when the
// touch begins on it and ON_SELECTED_ITEM_END when it ends.
#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine::ui {

class ListView;
using ListViewPtr = std::shared_ptr<ListView>;

class ListView : public ScrollView {
 public:
  enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
  enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
  using ListEventCallback = std::function<void(ListView* sender, EventType type)>;

  ListView();
  ~ListView() override;
  static ListViewPtr create();

  const char* getTypeName() const override { return "ListView"; }
  static constexpr WidgetKind kKind = WidgetKind::ListView;
  WidgetKind getKind() const override { return WidgetKind::ListView; }

  // Vertical or horizontal; BOTH and NONE are taken as vertical.
  void setDirection(Direction direction) override;

  // A template for the default items (cloned, not kept as an item).
  void setItemModel(const WidgetPtr& model);
  void pushBackDefaultItem();
  void insertDefaultItem(std::ptrdiff_t index);
  void pushBackCustomItem(const WidgetPtr& item);
  // An index past the end appends; a negative one inserts at the front.
  void insertCustomItem(const WidgetPtr& item, std::ptrdiff_t index);
  void removeLastItem();
  // An index out of range is logged and ignored.
  void removeItem(std::ptrdiff_t index);
  void removeAllItems();
  // Null when out of range.
  Widget* getItem(std::ptrdiff_t index) const;
  const std::vector<WidgetPtr>& getItems() const { return m_items; }
  // -1 when the widget is not an item of this list.
  std::ptrdiff_t getIndex(const Widget* item) const;

  void setGravity(Gravity gravity);
  Gravity getGravity() const { return m_gravity; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return m_itemsMargin; }

  void refreshView() { doLayout(); }
  void requestRefreshView() { doLayout(); }
  void doLayout() override;

  using ScrollView::addEventListener;
  void addEventListener(ListEventCallback callback) { m_listCallback = std::move(callback); }
  std::ptrdiff_t getCurSelectedIndex() const { return m_curSelectedIndex; }

  // A list's children are its items.
  void removeAllChildren(bool cleanup = true);
  void removeAllChildrenWithCleanup(bool cleanup) { removeAllChildren(cleanup); }

  void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;
  NodePtr clone() const override;

 protected:
  ListView(const ListView& other);
  void onSizeChanged() override;
  void onChildTapped(Widget* sender) override;

 private:
  std::ptrdiff_t itemIndexHolding(const Widget* descendant) const;
  void fireList(EventType type);

  std::vector<WidgetPtr> m_items;
  WidgetPtr m_model;
  Gravity m_gravity = Gravity::CENTER_HORIZONTAL;
  float m_itemsMargin = 0;
  std::ptrdiff_t m_curSelectedIndex = -1;
  ListEventCallback m_listCallback;
  bool m_inLayout = false;
};

}  // namespace engine::ui
