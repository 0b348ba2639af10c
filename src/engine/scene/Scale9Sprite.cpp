/*
 * Draws a frame as a grid of three by three pieces, each with its own source and destination
 * rectangle. The factories set the insets, then the picture through Sprite's setters, which ask
 * contentSizeForPicture() for the node's size. Until a size is given through setContentSize() the
 * node follows its picture; after that m_sizeSet keeps the given size through later swaps. draw()
 * works out four cut positions per axis in the texture and in the node, then draws the pieces
 * between neighbouring cuts.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/RenderContext.h"

namespace engine {

Scale9SpritePtr Scale9Sprite::create() { return std::make_shared<Scale9Sprite>(); }

Scale9SpritePtr Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
  auto sprite = create();
  sprite->setCapInsets(capInsets);
  // A leading '#' selects a frame by name, so "#panel.png" looks up "panel.png". An empty filename
  // goes to setTexture(), which ignores it and leaves the sprite empty.
  if (!filename.empty() && filename.front() == '#') {
    sprite->setSpriteFrame(filename.substr(1));
  } else {
    sprite->setTexture(filename);
  }
  return sprite;
}

Scale9SpritePtr Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                        const Rect& capInsets) {
  auto sprite = create();
  sprite->setCapInsets(capInsets);
  sprite->setSpriteFrame(frameName);
  return sprite;
}

Scale9SpritePtr Scale9Sprite::createWithSpriteFrame(const std::shared_ptr<SpriteFrame>& frame,
                                                    const Rect& capInsets) {
  auto sprite = create();
  sprite->setCapInsets(capInsets);
  sprite->setSpriteFrame(frame);
  return sprite;
}

void Scale9Sprite::setPreferredSize(const Size& size) { setContentSize(size); }

// Any call counts as a size given by the caller. Sprite::showFrame() goes round this override, so
// taking on a picture's size does not set the flag.
void Scale9Sprite::setContentSize(const Size& size) {
  Sprite::setContentSize(size);
  m_sizeSet = true;
}

Size Scale9Sprite::contentSizeForPicture(const SpriteFrame& frame) const {
  if (m_sizeSet) return getContentSize();
  return Sprite::contentSizeForPicture(frame);
}

void Scale9Sprite::draw(RenderContext& context, const Transform& world, const DrawState& state) const {
  if (!m_frame || state.opacity == 0) return;
  const Size& size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return;
  if (!m_frame->hasPixels()) {
    context.drawPlaceholder(Rect(0, 0, size.width, size.height), world, m_imageName, state.opacity);
    return;
  }

  // Insets in the picture's layout size, then carried over to the texture region it samples
  // (they differ only where a descriptor's frame overruns its image).
  const float fw = static_cast<float>(m_frame->getWidth());
  const float fh = static_cast<float>(m_frame->getHeight());
  Rect insets = m_capInsets;
  // One missing dimension replaces the whole rectangle, its origin included: a 30 by 30 picture
  // gets borders of 10 on each side.
  if (insets.size.width <= 0 || insets.size.height <= 0) insets = Rect(fw / 3, fh / 3, fw / 3, fh / 3);
  // Each far border is clamped to what the near one leaves, so the cuts never cross. With width 30
  // and insets from 20 to 40, left is 20, right is 0 and the centre is 10 wide.
  float left = std::clamp(insets.getMinX(), 0.0f, fw);
  float top = std::clamp(insets.getMinY(), 0.0f, fh);
  float right = std::clamp(fw - insets.getMaxX(), 0.0f, fw - left);
  float bottom = std::clamp(fh - insets.getMaxY(), 0.0f, fh - top);

  const PixelRect& region = m_frame->getRect();
  const float ux = static_cast<float>(region.width) / fw;
  const float uy = static_cast<float>(region.height) / fh;
  const float srcX[4] = {0, left * ux, (fw - right) * ux, static_cast<float>(region.width)};
  const float srcY[4] = {0, top * uy, (fh - bottom) * uy, static_cast<float>(region.height)};

  // Borders of 10 and 10 in a node 10 wide get factor 0.5: each is drawn 5 wide and the centre
  // vanishes.
  const float squeezeX = left + right > size.width ? size.width / (left + right) : 1.0f;
  const float squeezeY = top + bottom > size.height ? size.height / (top + bottom) : 1.0f;
  // Destination columns left to right, rows top to bottom (local y grows upwards).
  const float dstX[4] = {0, left * squeezeX, size.width - right * squeezeX, size.width};
  // These values fall: height 100, top 10 and bottom 20 give 100, 90, 20, 0. So a row's height is
  // its own entry minus the next, and the next entry is its lower edge.
  const float dstY[4] = {size.height, size.height - top * squeezeY, bottom * squeezeY, 0};

  // Flips go into the transform, so the assembled grid is mirrored as a whole and the corners
  // trade places. Flipping each piece alone would leave it in its old cell.
  Transform placed = world;
  if (isFlippedX()) placed = world * Transform(-1, 0, 0, 1, size.width, 0);
  if (isFlippedY()) placed = placed * Transform(1, 0, 0, -1, 0, size.height);
  const Color4B tint(state.color, state.opacity);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const float sw = srcX[col + 1] - srcX[col];
      const float sh = srcY[row + 1] - srcY[row];
      const float dw = dstX[col + 1] - dstX[col];
      const float dh = dstY[row] - dstY[row + 1];
      // Zero insets on a side, or a squeezed-out centre, leave empty pieces, which are skipped.
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      context.drawTexture(m_frame->getTexture(),
                          Rect(static_cast<float>(region.x) + srcX[col],
                               static_cast<float>(region.y) + srcY[row], sw, sh),
                          Rect(dstX[col], dstY[row + 1], dw, dh), placed, tint);
    }
  }
}

NodePtr Scale9Sprite::clone() const {
  return completeClone(std::shared_ptr<Scale9Sprite>(new Scale9Sprite(*this)), *this);
}

}  // namespace engine
