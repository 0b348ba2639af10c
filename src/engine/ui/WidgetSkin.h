#pragma once
// The drawables widgets are made of. Internal to the widget layer: this is the one place that
// knows the engine's sprite, nine-slice, label and colour-layer classes, so every widget draws
// through the same renderer as any node (a missing picture shows the renderer's labelled
// placeholder, texts use the CJK font).
#include "engine/core/Geometry.h"
#include "engine/ui/LayoutFormat.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine {
class SpriteFrame;
}

namespace engine::ui::detail {

// The font of every widget text that names none (a CJK font, so Chinese texts show).
std::string defaultFontName();
inline constexpr float kDefaultFontSize = 20.0f;

// "#name" for a frame, the path for a file: the form layouts and the driver's dump use.
std::string imageRefText(const std::string& name, Widget::TextureResType type);

// A picture: a sprite, or a nine-slice sprite when scale9 is on.
class ImagePart {
 public:
  ImagePart();
  ~ImagePart();
  ImagePart(const ImagePart&) = delete;
  ImagePart& operator=(const ImagePart&) = delete;

  // Makes the drawable (hidden until an image is set) as a renderer child of `owner`.
  void attach(Widget& owner, int z);
  // An empty name removes the picture.
  void setImage(const std::string& name, Widget::TextureResType type);
  void setScale9(bool enabled, const Rect& capInsets);
  bool isScale9() const { return m_scale9; }
  const Rect& getCapInsets() const { return m_capInsets; }

  bool hasImage() const { return !m_name.empty(); }
  const std::string& getName() const { return m_name; }
  Widget::TextureResType getType() const { return m_type; }
  std::string getRefText() const { return hasImage() ? imageRefText(m_name, m_type) : ""; }
  // The picture's own size; a missing picture has the placeholder's size, no picture none.
  Size getImageSize() const;

  // Places the picture with its centre at `centre`, covering `size`: a nine-slice one is
  // stretched to it, a plain one scaled to it (a zero size keeps the picture's own size).
  void place(const Size& size, const Vec2& centre);
  // Shows only the part from one side up to `percent` (0..100) of the width, as bars fill.
  void placeFill(const Size& size, const Vec2& origin, float percent, bool fromLeft);
  void setVisible(bool visible);
  bool isVisible() const;
  Node* getNode() const { return m_node.get(); }

 private:
  struct Placement {
    bool fill = false;
    Size size;
    Vec2 at;  // the centre, or for a fill the bottom-left of the bar
    float percent = 0;
    bool fromLeft = true;
  };
  void rebuild();
  void applyPlacement();
  void restoreFrame();

  Widget* m_owner = nullptr;
  int m_z = -1;
  NodePtr m_node;
  std::shared_ptr<SpriteFrame> m_frame;  // the whole picture, kept while a bar shows a part
  Size m_naturalSize;
  Placement m_placement;
  bool m_cropped = false;
  std::string m_name;
  Widget::TextureResType m_type = Widget::TextureResType::LOCAL;
  bool m_scale9 = false;
  Rect m_capInsets;
  bool m_visible = true;
};

// A TTF label.
class TextPart {
 public:
  TextPart();
  ~TextPart();
  TextPart(const TextPart&) = delete;
  TextPart& operator=(const TextPart&) = delete;

  void attach(Widget& owner, int z);
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return m_font; }
  void setFontSize(float size);
  float getFontSize() const { return m_fontSize; }
  void setColor(const Color3B& color);
  const Color3B& getColor() const { return m_color; }
  // A fixed box (wrapping and aligning inside it); a zero size lets the label size itself.
  void setArea(const Size& area);
  const Size& getArea() const { return m_area; }
  void setAlignment(HAlign h, VAlign v);
  HAlign getHAlign() const { return m_hAlign; }
  VAlign getVAlign() const { return m_vAlign; }
  void enableShadow(bool on);
  bool isShadowEnabled() const { return m_shadow; }

  // The label's size: its box when it has one, else the measured text.
  Size getSize() const;
  // Places the label by an anchor point of its own at `position` in the owner's space.
  void place(const Vec2& position, const Vec2& anchor);
  void setVisible(bool visible);
  Node* getNode() const { return m_node.get(); }

 private:
  void apply();

  NodePtr m_node;
  std::string m_text;
  std::string m_font;
  float m_fontSize = kDefaultFontSize;
  Color3B m_color = Color3B::WHITE;
  Size m_area;
  HAlign m_hAlign = HAlign::Left;
  VAlign m_vAlign = VAlign::Top;
  bool m_shadow = false;
};

// A plain coloured rectangle (a panel's background colour). Made when first shown, so a panel
// without a background colour has no drawable child at all.
class ColorPart {
 public:
  ColorPart();
  ~ColorPart();
  ColorPart(const ColorPart&) = delete;
  ColorPart& operator=(const ColorPart&) = delete;

  void attach(Widget& owner, int z);
  void setColor(const Color3B& color, std::uint8_t opacity);
  void setSize(const Size& size);
  void setVisible(bool visible);
  Node* getNode() const { return m_node.get(); }

 private:
  void make();

  Widget* m_owner = nullptr;
  int m_z = 0;
  NodePtr m_node;
  Color4B m_color{255, 255, 255, 255};
  Size m_size;
};

}  // namespace engine::ui::detail
