/*
 * Implements clickable items and the menu that turns touches into clicks on them. Menu registers
 * one swallowing touch listener, finds the item under the finger, and calls selected and
 * unselected as the finger moves; a release over an item calls its activate, which runs the
 * callback. Image items swap child images to show their state, and toggle items show one of
 * several sub-items and step to the next when activated. A menu follows one touch at a time,
 * tracked by m_tracking and m_selected, which have to be reset together.
 */
#include "engine/input/Menu.h"

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

// --- MenuItem ---------------------------------------------------------------------------------

std::shared_ptr<MenuItem> MenuItem::create(MenuCallback callback) {
  auto item = std::make_shared<MenuItem>();
  item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  item->m_callback = std::move(callback);
  return item;
}

void MenuItem::activate() {
  if (!m_enabled || !m_callback) return;
  const MenuCallback callback = m_callback;  // the callback may replace itself
  guardedCall("menu item", [&] { callback(*this); });
}

NodePtr MenuItem::clone() const { return completeClone(std::shared_ptr<MenuItem>(new MenuItem(*this)), *this); }

// --- MenuItemImage ----------------------------------------------------------------------------

namespace {
// A function-local static is built on first use, so the factory can be set or read from other
// static initialisers whatever their order. All image items share it.
ImageNodeFactory& imageFactory() {
  static ImageNodeFactory factory;
  return factory;
}
}  // namespace

void MenuItemImage::setImageFactory(ImageNodeFactory factory) { imageFactory() = std::move(factory); }

// Falls back to an empty node when no factory is set or the factory returns null, so setImages can
// use the result without a check.
NodePtr MenuItemImage::makeImage(const std::string& imageName) {
  NodePtr image;
  if (imageFactory()) image = imageFactory()(imageName);
  return image ? image : Node::create();
}

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                                     MenuCallback callback) {
  return create(normalImage, selectedImage, std::string(), std::move(callback));
}

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                                     const std::string& disabledImage, MenuCallback callback) {
  auto item = std::make_shared<MenuItemImage>();
  item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  item->m_callback = std::move(callback);
  item->setImages(normalImage, selectedImage, disabledImage);
  return item;
}

// Copies the names but not the image pointers, which would refer to children of the other item.
// clone then builds fresh images from the names.
MenuItemImage::MenuItemImage(const MenuItemImage& other)
    : MenuItem(other),
      m_normalName(other.m_normalName),
      m_selectedName(other.m_selectedName),
      m_disabledName(other.m_disabledName) {}

void MenuItemImage::setImages(const std::string& normal, const std::string& selected, const std::string& disabled) {
  m_normalName = normal;
  m_selectedName = selected;
  m_disabledName = disabled;
  auto place = [this](const std::string& name) -> NodePtr {
    // An empty name means no image for that state. The shorter create passes one for the disabled
    // state, so such an item keeps its normal image when disabled.
    if (name.empty()) return nullptr;
    NodePtr image = makeImage(name);
    image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    image->setPosition(Vec2::ZERO);
    addChild(image);
    return image;
  };
  m_normal = place(normal);
  m_selectedImage = place(selected);
  m_disabled = place(disabled);
  // The normal image alone sets the item's size, so a selected image of another size does not
  // change the item's bounds.
  if (m_normal) setContentSize(m_normal->getContentSize());
  updateShownImage();
}

// Picks one image and hides the others. A disabled item shows its disabled image, or the normal
// one if it has none, even while selected. The selected image needs an item that is both enabled
// and selected. getShownImageName repeats these conditions, so the two have to change together.
void MenuItemImage::updateShownImage() {
  Node* shown = m_normal.get();
  if (!m_enabled && m_disabled) {
    shown = m_disabled.get();
  } else if (m_enabled && m_selected && m_selectedImage) {
    shown = m_selectedImage.get();
  }
  for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()}) {
    if (image) image->setVisible(image == shown);
  }
}

const std::string& MenuItemImage::getShownImageName() const {
  if (!m_enabled && m_disabled) return m_disabledName;
  if (m_enabled && m_selected && m_selectedImage) return m_selectedName;
  return m_normalName;
}

void MenuItemImage::selected() {
  // The base call goes first because updateShownImage reads the state it changes; the same holds
  // for unselected and setEnabled.
  MenuItem::selected();
  updateShownImage();
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  updateShownImage();
}

void MenuItemImage::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateShownImage();
}

NodePtr MenuItemImage::clone() const {
  std::shared_ptr<MenuItemImage> copy(new MenuItemImage(*this));
  copy->setImages(m_normalName, m_selectedName, m_disabledName);
  for (const NodePtr& child : getChildren()) {
    // setImages has just given the copy its own three images, so cloning these children too would
    // put each image in twice.
    if (child == m_normal || child == m_selectedImage || child == m_disabled) continue;
    copy->addChild(child->clone(), child->getLocalZOrder());
  }
  return copy;
}

// --- MenuItemToggle ---------------------------------------------------------------------------

std::shared_ptr<MenuItemToggle> MenuItemToggle::createWithCallback(MenuCallback callback,
                                                                   std::vector<MenuItemPtr> items) {
  auto toggle = std::make_shared<MenuItemToggle>();
  toggle->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  toggle->m_callback = std::move(callback);
  for (const MenuItemPtr& item : items) toggle->addSubItem(item);
  return toggle;
}

MenuItemToggle::MenuItemToggle(const MenuItemToggle& other) : MenuItem(other), m_index(other.m_index) {}

void MenuItemToggle::addSubItem(const MenuItemPtr& item) {
  if (!item) return;
  m_items.push_back(item);
  addChild(item);
  // Applies the current index again, so the new item is hidden unless it is the chosen one, and is
  // centred.
  setSelectedIndex(m_index);
}

// An index past the end selects the first item, not the last. The toggle takes the size of the
// shown item and puts every item at its middle: for a 100 by 40 item that is (50, 20).
void MenuItemToggle::setSelectedIndex(std::size_t index) {
  if (m_items.empty()) return;
  m_index = index < m_items.size() ? index : 0;
  const Size size = m_items[m_index]->getContentSize();
  setContentSize(size);
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    m_items[i]->setVisible(i == m_index);
    m_items[i]->setPosition(size.width / 2.0f, size.height / 2.0f);
  }
}

MenuItem* MenuItemToggle::getSelectedItem() const { return m_items.empty() ? nullptr : m_items[m_index].get(); }

// The old sub-item loses its highlight before the index moves, as getSelectedItem returns another
// item afterwards. The index wraps, so with three items 2 is followed by 0. The toggle's own
// callback runs last and therefore sees the new choice; the sub-items' callbacks are not called.
void MenuItemToggle::activate() {
  if (!m_enabled) return;
  if (MenuItem* item = getSelectedItem()) item->unselected();
  if (!m_items.empty()) setSelectedIndex((m_index + 1) % m_items.size());
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  // Hidden sub-items are updated as well, so the right state shows when the toggle later steps to
  // them.
  for (const MenuItemPtr& item : m_items) item->setEnabled(enabled);
}

NodePtr MenuItemToggle::clone() const {
  std::shared_ptr<MenuItemToggle> copy(new MenuItemToggle(*this));
  const std::size_t index = m_index;
  for (const MenuItemPtr& item : m_items) {
    copy->addSubItem(std::static_pointer_cast<MenuItem>(item->clone()));
  }
  // addSubItem resets an index that is still out of range. With index 2 and three items, the first
  // add turns it into 0, so the choice is restored once all items are in.
  copy->setSelectedIndex(index);
  return copy;
}

// --- Menu -------------------------------------------------------------------------------------

std::shared_ptr<Menu> Menu::create() { return create(std::vector<MenuItemPtr>{}); }

std::shared_ptr<Menu> Menu::create(std::vector<MenuItemPtr> items) {
  auto menu = std::make_shared<Menu>();
  // Like the usual engines: the menu covers the screen and its origin sits at the screen's
  // centre, so items are placed relative to the centre.
  const Size win = Director::getInstance().getWinSize();
  menu->setContentSize(win);
  menu->setPosition(win.width / 2.0f, win.height / 2.0f);
  for (const MenuItemPtr& item : items) {
    if (item) menu->addChild(item);
  }
  return menu;
}

NodePtr Menu::clone() const { return completeClone(std::shared_ptr<Menu>(new Menu(*this)), *this); }

void Menu::onEnter() {
  // onExit leaves the listener registered, so a menu that enters again keeps using it instead of
  // adding a second one.
  if (m_listener && m_listener->isRegistered()) return;
  // The menu owns this listener and the handlers capture a plain this, so the two do not keep each
  // other alive.
  m_listener = EventListenerTouchOneByOne::create();
  m_listener->setSwallowTouches(true);
  // The dispatcher holds the menu alive while a handler runs and skips it once it is gone.
  m_listener->onTouchBegan = [this](const Touch& t, Event&) { return touchBegan(t); };
  m_listener->onTouchMoved = [this](const Touch& t, Event&) { touchMoved(t); };
  m_listener->onTouchEnded = [this](const Touch& t, Event&) { touchEnded(t); };
  m_listener->onTouchCancelled = [this](const Touch&, Event&) { touchCancelled(); };
  Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m_listener, this);
}

// Once the menu stops running the dispatcher skips its listener, so the end of a touch would never
// arrive. Without this reset m_tracking would stay true and touchBegan would refuse every later
// touch.
void Menu::onExit() { touchCancelled(); }

MenuItemPtr Menu::itemForTouch(Vec2 worldPoint) const {
  const auto& children = getChildren();
  // Walks backwards because later children are drawn on top, so the front-most of two overlapping
  // items wins. Direct children alone are tested; a toggle is hit as a whole.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto item = std::dynamic_pointer_cast<MenuItem>(*it);
    if (item && item->isVisible() && item->isEnabled() && hitTest(*item, worldPoint)) return item;
  }
  return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
  // A second finger is refused while one is tracked. Returning false leaves the touch unclaimed,
  // so it goes on to listeners behind the menu.
  if (!m_enabled || m_tracking || !isVisibleInTree(*this)) return false;
  MenuItemPtr item = itemForTouch(touch.getLocation());
  if (!item) return false;
  m_tracking = true;
  m_selected = item;
  item->selected();
  return true;
}

void Menu::touchMoved(const Touch& touch) {
  if (!m_tracking) return;
  MenuItemPtr item = itemForTouch(touch.getLocation());
  if (item == m_selected) return;
  if (m_selected) m_selected->unselected();
  // This may become null when the finger slides off an item. m_tracking stays true, so sliding
  // back, or onto another item, highlights again.
  m_selected = item;
  if (m_selected) m_selected->selected();
}

void Menu::touchEnded(const Touch& touch) {
  if (!m_tracking) return;
  touchMoved(touch);  // the release point decides, even without move events before it
  m_tracking = false;
  // The state is cleared before activate because the callback may take the menu out of the scene
  // and so reach touchCancelled. The local pointer keeps the item alive even if the callback
  // removes it.
  MenuItemPtr item = std::move(m_selected);
  m_selected = nullptr;
  if (item) {
    item->unselected();
    item->activate();
  }
}

void Menu::touchCancelled() {
  if (m_selected) m_selected->unselected();
  m_selected = nullptr;
  m_tracking = false;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  // Starting at minus one padding leaves gaps between children but none after the last. Widths 100
  // and 50 with padding 10 give 160, so x starts at -80 and the centres land at -30 and 55. The
  // maths expects children anchored at their middle.
  float width = -padding;
  for (const NodePtr& child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2.0f;
  for (const NodePtr& child : getChildren()) {
    const float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(x + w / 2.0f, 0.0f);
    x += w + padding;
  }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  // Works downwards from the top, as y grows upwards. Heights 40 and 20 with padding 10 give 70,
  // so y starts at 35 and the centres land at 15 and -25.
  float height = -padding;
  for (const NodePtr& child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
  float y = height / 2.0f;
  for (const NodePtr& child : getChildren()) {
    const float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(0.0f, y - h / 2.0f);
    y -= h + padding;
  }
}

}  // namespace engine
