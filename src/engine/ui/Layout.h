#pragma once
// A panel: a container widget with an optional background colour or picture, clipping, and an
// arrangement of its children (absolute, or stacked vertically or horizontally).
//
// Anchored at its bottom-left by default, as the layout tool does. A panel takes no touches
// unless told to; a touch-enabled panel swallows the touches that fall on it, which is how a
// window's root keeps touches from the windows below it.
//
// Clipping: children of a clipping panel are drawn only inside it and take no touches outside
// it; scroll views clip by default.
//
// A linear arrangement is applied by doLayout(): when the panel enters the tree, after
// loading, and whenever a caller changes the children and calls it again. Vertical stacks the
// children from the top down in child order, left-aligned; horizontal from the left, top-aligned.
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSkin.h"

namespace engine::ui {

class Layout;
using LayoutPtr = std::shared_ptr<Layout>;

class Layout : public Widget {
 public:
  enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };
  enum class BackGroundColorType { NONE, SOLID };

  Layout();
  ~Layout() override;
  static LayoutPtr create();

  const char* getTypeName() const override { return "Layout"; }
  static constexpr WidgetKind kKind = WidgetKind::Layout;
  WidgetKind getKind() const override { return WidgetKind::Layout; }

  void setBackGroundColorType(BackGroundColorType type);
  BackGroundColorType getBackGroundColorType() const { return m_colorType; }
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return m_bgColor; }
  void setBackGroundColorOpacity(std::uint8_t opacity);
  std::uint8_t getBackGroundColorOpacity() const { return m_bgOpacity; }
  void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
  std::string getBackGroundImageName() const { return m_bgImage.getRefText(); }
  void setBackGroundImageScale9Enabled(bool enabled);
  void setBackGroundImageCapInsets(const Rect& capInsets);
  void removeBackGroundImage() { setBackGroundImage(""); }

  void setClippingEnabled(bool enabled) {
    if (enabled != m_clipping) markNeedsDraw();
    m_clipping = enabled;
  }
  bool isClippingEnabled() const override { return m_clipping; }

  void setLayoutType(Type type);
  Type getLayoutType() const { return m_layoutType; }
  virtual void doLayout();
  void requestDoLayout() { doLayout(); }
  void forceDoLayout() { doLayout(); }

  std::string getShownImage() const override { return getBackGroundImageName(); }
  NodePtr clone() const override;
  void onEnter() override;

 protected:
  Layout(const Layout& other);
  void onSizeChanged() override;
  // The children a linear arrangement places: every child but the internal ones.
  std::vector<Node*> arrangedChildren() const;

 private:
  void initBackground();

  detail::ColorPart m_colorLayer;
  detail::ImagePart m_bgImage;
  BackGroundColorType m_colorType = BackGroundColorType::NONE;
  Color3B m_bgColor = Color3B::WHITE;
  std::uint8_t m_bgOpacity = 255;
  bool m_bgScale9 = false;
  Rect m_bgCapInsets;
  bool m_clipping = false;
  Type m_layoutType = Type::ABSOLUTE;
};

}  // namespace engine::ui
