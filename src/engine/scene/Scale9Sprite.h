#pragma once
// A nine-slice sprite: a picture cut by its cap insets into corners that keep their size, edges
// that stretch along one axis and a centre that stretches along both, drawn at any size.
//
// Cap insets are a rectangle in the picture's pixels from its top-left corner, as layout tools
// give them: (x, y) is where the stretchable centre begins, (width, height) its size. Zero insets
// mean the middle third of each axis. When the node is smaller than its two corners together, the
// corners shrink in proportion.
#include "engine/scene/Sprite.h"

namespace engine {

class Scale9Sprite;
using Scale9SpritePtr = std::shared_ptr<Scale9Sprite>;

class Scale9Sprite : public Sprite {
 public:
  Scale9Sprite() = default;

  static Scale9SpritePtr create();
  static Scale9SpritePtr create(const std::string& filename, const Rect& capInsets = Rect::ZERO);
  static Scale9SpritePtr createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect::ZERO);
  static Scale9SpritePtr createWithSpriteFrame(const std::shared_ptr<SpriteFrame>& frame,
                                               const Rect& capInsets = Rect::ZERO);

  const char* getTypeName() const override { return "Scale9Sprite"; }

  void setCapInsets(const Rect& capInsets) {
    if (!(capInsets == m_capInsets)) markNeedsDraw();
    m_capInsets = capInsets;
  }
  const Rect& getCapInsets() const { return m_capInsets; }
  // The drawn size; it stays when the picture is swapped.
  void setPreferredSize(const Size& size);
  Size getPreferredSize() const { return getContentSize(); }
  void setContentSize(const Size& size) override;

  void draw(RenderContext& context, const Transform& world, const DrawState& state) const override;
  NodePtr clone() const override;

 protected:
  Scale9Sprite(const Scale9Sprite& other) = default;
  Size contentSizeForPicture(const SpriteFrame& frame) const override;

 private:
  Rect m_capInsets;
  bool m_sizeSet = false;  // a size was given, so a new picture keeps it
};

}  // namespace engine
