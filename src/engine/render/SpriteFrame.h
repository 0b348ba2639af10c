#pragma once
// A named picture: a region of a texture, or, where the atlas names no image (or its image is
// missing), just a name and a size. Layout geometry follows the frame's size either way; a
// frame without pixels is drawn as a labelled placeholder of that size.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame {
 public:
  // A region of `texture`; the region is clipped to the texture's bounds.
  static std::shared_ptr<SpriteFrame> create(std::string name, std::shared_ptr<Texture> texture,
                                             PixelRect rect);
  // The whole of `texture`.
  static std::shared_ptr<SpriteFrame> createWithTexture(std::string name,
                                                        std::shared_ptr<Texture> texture);
  // A frame with a size and no pixels.
  static std::shared_ptr<SpriteFrame> createPlaceholder(std::string name, int width, int height);

  const std::string& getName() const { return m_name; }
  // Null for a frame without pixels.
  const std::shared_ptr<Texture>& getTexture() const { return m_texture; }
  bool hasPixels() const { return m_texture != nullptr; }
  // The region of the texture this frame shows (in texture pixels, top-left origin).
  const PixelRect& getRect() const { return m_rect; }
  // The size the frame occupies in layout, in points.
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }

 private:
  SpriteFrame() = default;

  std::string m_name;
  std::shared_ptr<Texture> m_texture;
  PixelRect m_rect;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace engine
