#pragma once
// Menus of image items. A Menu is a node whose children are MenuItems; it claims and swallows a
// touch that begins on one of its enabled, visible items, shows that item's pressed image while
// the finger stays on it, and runs the item's callback when the touch ends on it. A touch that
// begins elsewhere goes on to the listeners behind the menu.
//
// Images. An item's images are child nodes made by the image factory from a name: a sprite-frame
// name ("#name") or an image path. The drawables layer installs a factory making sprites; the
// default one makes plain nodes, so menus work headless and in tests. The item takes the content
// size of its normal image.
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
using MenuItemPtr = std::shared_ptr<MenuItem>;
using MenuCallback = std::function<void(MenuItem&)>;
using ImageNodeFactory = std::function<NodePtr(const std::string& imageName)>;

class MenuItem : public Node {
 public:
  static std::shared_ptr<MenuItem> create(MenuCallback callback = {});
  const char* getTypeName() const override { return "MenuItem"; }

  // Runs the callback (an exception is caught and logged).
  virtual void activate();
  virtual void selected() { m_selected = true; }
  virtual void unselected() { m_selected = false; }
  bool isSelected() const { return m_selected; }
  virtual void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  void setCallback(MenuCallback callback) { m_callback = std::move(callback); }
  // The item's area in its parent's space.
  Rect rect() const { return getBoundingBox(); }

  NodePtr clone() const override;
  MenuItem() = default;

 protected:
  MenuItem(const MenuItem& other) = default;
  MenuCallback m_callback;
  bool m_enabled = true;
  bool m_selected = false;
};

class MenuItemImage : public MenuItem {
 public:
  static std::shared_ptr<MenuItemImage> create(const std::string& normalImage,
                                               const std::string& selectedImage,
                                               MenuCallback callback = {});
  static std::shared_ptr<MenuItemImage> create(const std::string& normalImage,
                                               const std::string& selectedImage,
                                               const std::string& disabledImage,
                                               MenuCallback callback = {});
  const char* getTypeName() const override { return "MenuItemImage"; }

  static void setImageFactory(ImageNodeFactory factory);
  static NodePtr makeImage(const std::string& imageName);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  Node* getNormalImage() const { return m_normal.get(); }
  Node* getSelectedImage() const { return m_selectedImage.get(); }
  Node* getDisabledImage() const { return m_disabled.get(); }
  // The name of the image shown now (normal, selected or disabled), for dumps and tests.
  const std::string& getShownImageName() const;
  const std::string& getNormalImageName() const { return m_normalName; }

  NodePtr clone() const override;
  MenuItemImage() = default;

 protected:
  MenuItemImage(const MenuItemImage& other);

 private:
  void setImages(const std::string& normal, const std::string& selected, const std::string& disabled);
  void updateShownImage();
  std::string m_normalName;
  std::string m_selectedName;
  std::string m_disabledName;
  NodePtr m_normal;
  NodePtr m_selectedImage;
  NodePtr m_disabled;
};

// An item that cycles through sub-items on each activation; the callback sees the new index.
class MenuItemToggle : public MenuItem {
 public:
  static std::shared_ptr<MenuItemToggle> createWithCallback(MenuCallback callback,
                                                            std::vector<MenuItemPtr> items);
  const char* getTypeName() const override { return "MenuItemToggle"; }

  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  void addSubItem(const MenuItemPtr& item);
  std::size_t getSelectedIndex() const { return m_index; }
  void setSelectedIndex(std::size_t index);
  MenuItem* getSelectedItem() const;
  const std::vector<MenuItemPtr>& getSubItems() const { return m_items; }

  NodePtr clone() const override;
  MenuItemToggle() = default;

 protected:
  MenuItemToggle(const MenuItemToggle& other);

 private:
  std::vector<MenuItemPtr> m_items;
  std::size_t m_index = 0;
};

class Menu : public Node {
 public:
  static std::shared_ptr<Menu> create();
  static std::shared_ptr<Menu> create(std::vector<MenuItemPtr> items);
  template <class... I>
  static std::shared_ptr<Menu> create(const std::shared_ptr<I>&... items) {
    return create(std::vector<MenuItemPtr>{items...});
  }
  const char* getTypeName() const override { return "Menu"; }

  void onEnter() override;
  // A touch held when the menu leaves the tree is dropped with it.
  void onExit() override;
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  // The item under the touch now (null when none is held).
  MenuItem* getSelectedItem() const { return m_selected.get(); }

  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVerticallyWithPadding(float padding);

  NodePtr clone() const override;
  Menu() = default;

 protected:
  Menu(const Menu& other) : Node(other), m_enabled(other.m_enabled) {}

 private:
  MenuItemPtr itemForTouch(Vec2 worldPoint) const;
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void touchCancelled();

  std::shared_ptr<EventListenerTouchOneByOne> m_listener;
  MenuItemPtr m_selected;
  bool m_enabled = true;
  bool m_tracking = false;
};

}  // namespace engine
