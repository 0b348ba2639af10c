/*
 * Keeps an ordered vector of items in step with the children of a scroll container and works out
 * their positions from it. Changes to the items, direction, gravity, margin or view size end in
 * doLayout(), which sums the items' extent, sizes the container and then places the items. Touches
 * take another path: the touched widget is traced up to the item holding it, that item's index
 * becomes the selection and the listener is called. An item's index comes from the vector, not
 * from the container's child order.
 */
#include "engine/ui/ListView.h"

#include "engine/core/Log.h"
#include "engine/ui/UiLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {

ListView::ListView() = default;

ListView::ListView(const ListView& other)
    : ScrollView(other),
      m_gravity(other.m_gravity),
      m_itemsMargin(other.m_itemsMargin) {
  // The scroll view cloned the container's content in draw order; items are rebuilt in list
  // order from the source so that the clone's items match the source's one for one.
  getInnerContainer()->removeAllChildren(true);
  // Container content that is not an item is copied here with its z order. Items are skipped
  // because the loop below clones them, and copying them here too would show them twice.
  for (const auto& child : other.getInnerContainer()->Node::getChildren()) {
    const auto* widget = dynamic_cast<const Widget*>(child.get());
    if (widget && other.getIndex(widget) >= 0) continue;
    getInnerContainer()->Node::addChild(child->clone(), child->getLocalZOrder());
  }
  for (const auto& item : other.m_items)
    m_items.push_back(std::static_pointer_cast<Widget>(item->clone()));
  for (const auto& item : m_items) getInnerContainer()->Node::addChild(item, item->getLocalZOrder());
  // The copy gets its own model, so changing the model of one list does not alter the default
  // items of the other.
  if (other.m_model) m_model = std::static_pointer_cast<Widget>(other.m_model->clone());
  doLayout();
}

ListView::~ListView() = default;

ListViewPtr ListView::create() { return std::make_shared<ListView>(); }

NodePtr ListView::clone() const {
  // The copy constructor is protected, which std::make_shared could not reach, hence the plain
  // new.
  return completeWidgetClone(std::shared_ptr<ListView>(new ListView(*this)), *this);
}

void ListView::setDirection(Direction direction) {
  ScrollView::setDirection(direction == Direction::HORIZONTAL ? Direction::HORIZONTAL
                                                               : Direction::VERTICAL);
  doLayout();
}

// The list shares the model with the caller: later changes to it show up in default items added
// afterwards, not in those already cloned. A null model turns the default item calls into logged
// no-ops.
void ListView::setItemModel(const WidgetPtr& model) { m_model = model; }

void ListView::pushBackDefaultItem() {
  if (!m_model) {
    uiLog("ListView::pushBackDefaultItem without an item model");
    return;
  }
  pushBackCustomItem(std::static_pointer_cast<Widget>(m_model->clone()));
}

void ListView::insertDefaultItem(std::ptrdiff_t index) {
  if (!m_model) {
    uiLog("ListView::insertDefaultItem without an item model");
    return;
  }
  insertCustomItem(std::static_pointer_cast<Widget>(m_model->clone()), index);
}

void ListView::pushBackCustomItem(const WidgetPtr& item) {
  insertCustomItem(item, static_cast<std::ptrdiff_t>(m_items.size()));
}

void ListView::insertCustomItem(const WidgetPtr& item, std::ptrdiff_t index) {
  if (!item) return;
  if (getIndex(item.get()) >= 0) {
    uiLog(fmt::format("ListView \"{}\": the item is already in the list", getName()));
    return;
  }
  // An item moved here from another parent leaves it first, keeping its work.
  if (item->getParent()) item->removeFromParent(false);
  // Clamping keeps the insert iterator valid: with 3 items, index 9 becomes 3 (append) and -2
  // becomes 0 (front).
  index = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(m_items.size()));
  m_items.insert(m_items.begin() + index, item);
  getInnerContainer()->Node::addChild(item);
  doLayout();
}

void ListView::removeLastItem() {
  if (!m_items.empty()) removeItem(static_cast<std::ptrdiff_t>(m_items.size()) - 1);
}

void ListView::removeItem(std::ptrdiff_t index) {
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_items.size())) {
    uiLog(fmt::format("ListView \"{}\": no item {} to remove ({} items)", getName(), index,
                      m_items.size()));
    return;
  }
  // This copy of the pointer keeps the item alive after the erase, so that removeChild() below
  // still gets a valid widget.
  WidgetPtr item = m_items[static_cast<std::size_t>(index)];
  m_items.erase(m_items.begin() + index);
  // The selection follows its item: with item 3 selected, removing item 1 makes the selection 2,
  // and removing item 3 itself clears it to -1.
  if (m_curSelectedIndex == index) m_curSelectedIndex = -1;
  else if (m_curSelectedIndex > index) --m_curSelectedIndex;
  getInnerContainer()->Node::removeChild(item.get(), true);
  doLayout();
}

// Takes out the items alone; other content placed in the container stays, unlike with
// removeAllChildren().
void ListView::removeAllItems() {
  for (const auto& item : m_items) getInnerContainer()->Node::removeChild(item.get(), true);
  m_items.clear();
  m_curSelectedIndex = -1;
  doLayout();
}

void ListView::removeAllChildren(bool cleanup) {
  for (const auto& item : m_items) getInnerContainer()->Node::removeChild(item.get(), cleanup);
  m_items.clear();
  getInnerContainer()->removeAllChildren(cleanup);
  m_curSelectedIndex = -1;
  doLayout();
}

Widget* ListView::getItem(std::ptrdiff_t index) const {
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_items.size())) return nullptr;
  return m_items[static_cast<std::size_t>(index)].get();
}

std::ptrdiff_t ListView::getIndex(const Widget* item) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].get() == item) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

void ListView::setGravity(Gravity gravity) {
  m_gravity = gravity;
  doLayout();
}

void ListView::setItemsMargin(float margin) {
  m_itemsMargin = margin;
  doLayout();
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  doLayout();
}

// Works in two passes because the items are placed from the container's final size, which is known
// only once their extents are summed.
void ListView::doLayout() {
  // Resizing the container moves it, which may call back here through the size hooks.
  if (m_inLayout || !getInnerContainer()) return;
  m_inLayout = true;
  const Size view = getContentSize();
  const bool vertical = getDirection() != Direction::HORIZONTAL;

  float total = 0;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const Size s = m_items[i]->getContentSize();
    // The absolute scale is used because an item mirrored by a negative scale still takes up
    // positive room.
    total += vertical ? s.height * std::fabs(m_items[i]->getScaleY())
                      : s.width * std::fabs(m_items[i]->getScaleX());
    // The margin goes between items only, so 3 items with a margin of 10 add 20.
    if (i + 1 < m_items.size()) total += m_itemsMargin;
  }
  if (vertical)
    setInnerContainerSize(Size{view.width, total});
  else
    setInnerContainerSize(Size{total, view.height});
  // The size is read back rather than taken from the total, since the container is never smaller
  // than the view.
  const Size inner = getInnerContainerSize();

  // Y grows upwards, so a vertical list starts at the container's top edge and works down. With an
  // inner height of 400, two items 100 high and a margin of 10, the items' bottoms lie at 300 and
  // 190; with an anchor of 0.5 their y positions are 350 and 240.
  float cursor = vertical ? inner.height : 0.0f;
  for (const auto& item : m_items) {
    const Size cs = item->getContentSize();
    const float w = cs.width * std::fabs(item->getScaleX());
    const float h = cs.height * std::fabs(item->getScaleY());
    const Vec2 a = item->getAnchorPoint();
    if (vertical) {
      float left = 0;
      // Gravities meant for the other direction fall through to a default: centred in a vertical
      // list, top in a horizontal one.
      if (m_gravity == Gravity::RIGHT) left = inner.width - w;
      else if (m_gravity != Gravity::LEFT) left = (inner.width - w) / 2;
      item->setPosition(left + a.x * w, cursor - h + a.y * h);
      cursor -= h + m_itemsMargin;
    } else {
      float bottom = inner.height - h;  // TOP
      if (m_gravity == Gravity::BOTTOM) bottom = 0;
      else if (m_gravity == Gravity::CENTER_VERTICAL) bottom = (inner.height - h) / 2;
      item->setPosition(cursor + a.x * w, bottom + a.y * h);
      cursor += w + m_itemsMargin;
    }
  }
  m_inLayout = false;
}

// Climbs from the touched widget, so a button deep inside an item resolves to that item. Reaching
// the container means the widget belongs to no item, which gives -1, as does a null widget.
std::ptrdiff_t ListView::itemIndexHolding(const Widget* descendant) const {
  for (const Node* n = descendant; n; n = n->getParent()) {
    if (n == getInnerContainer()) return -1;
    if (const auto* w = dynamic_cast<const Widget*>(n)) {
      const auto index = getIndex(w);
      if (index >= 0) return index;
    }
  }
  return -1;
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  ScrollView::interceptTouchEvent(type, sender, touch);
  if (type != TouchEventType::BEGAN) return;
  const auto index = itemIndexHolding(sender);
  if (index < 0) return;
  // The index is stored before the listener runs, so getCurSelectedIndex() already names the
  // touched item inside the callback.
  m_curSelectedIndex = index;
  fireList(EventType::ON_SELECTED_ITEM_START);
}

void ListView::onChildTapped(Widget* sender) {
  const auto index = itemIndexHolding(sender);
  if (index < 0) return;
  m_curSelectedIndex = index;
  fireList(EventType::ON_SELECTED_ITEM_END);
}

void ListView::fireList(EventType type) {
  if (!m_listCallback) return;
  // Calling a copy lets the listener replace itself through addEventListener() without destroying
  // the function that is running.
  auto callback = m_listCallback;
  guardedCall("list view listener", [&] { callback(this, type); });
}

}  // namespace engine::ui
