/*
 * Builds frames through one path: the whole-texture and placeholder factories only pick a
 * rectangle and hand it to create, which sets the layout size and the sampled region separately.
 * The texture is kept only when the clipped region has area, so a frame with pixels has a
 * non-empty rect.
 */
#include "engine/render/SpriteFrame.h"

#include <algorithm>

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::string name, std::shared_ptr<Texture> texture,
                                                 PixelRect rect) {
  auto frame = std::shared_ptr<SpriteFrame>(new SpriteFrame());
  frame->m_name = std::move(name);
  frame->m_width = std::max(rect.width, 0);
  frame->m_height = std::max(rect.height, 0);
  if (texture) {
    // The layout size stays as the descriptor gives it; only the sampled region is clipped,
    // so a descriptor that overruns its image cannot read outside the pixels.
    int x0 = std::clamp(rect.x, 0, texture->getPixelsWide());
    int y0 = std::clamp(rect.y, 0, texture->getPixelsHigh());
    // Both edges are clamped, not the width: in a texture 100 wide, x 90 with width 40 samples 90
    // to 100, while m_width stays 40.
    int x1 = std::clamp(rect.x + rect.width, 0, texture->getPixelsWide());
    int y1 = std::clamp(rect.y + rect.height, 0, texture->getPixelsHigh());
    if (x1 > x0 && y1 > y0) {
      frame->m_rect = PixelRect{x0, y0, x1 - x0, y1 - y0};
      frame->m_texture = std::move(texture);
    }
  }
  return frame;
}

std::shared_ptr<SpriteFrame> SpriteFrame::createWithTexture(std::string name,
                                                            std::shared_ptr<Texture> texture) {
  PixelRect whole{0, 0, texture ? texture->getPixelsWide() : 0,
                  texture ? texture->getPixelsHigh() : 0};
  return create(std::move(name), std::move(texture), whole);
}

std::shared_ptr<SpriteFrame> SpriteFrame::createPlaceholder(std::string name, int width,
                                                            int height) {
  return create(std::move(name), nullptr, PixelRect{0, 0, width, height});
}

}  // namespace engine
