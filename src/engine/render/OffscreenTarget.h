#pragma once
// A software renderer drawing into a memory surface. Internal to the drawing side.
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SdlRenderContext.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Node;
}

namespace engine::detail {

class OffscreenTarget {
 public:
  // Null when the surface or the renderer cannot be made.
  static std::unique_ptr<OffscreenTarget> create(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Clears to opaque black and draws the tree, design point (0, 0) at the bottom-left pixel.
  void draw(const Node& root);
  SDL_Surface* surface() const { return m_surface; }
  PixelImage pixels() const;

 private:
  OffscreenTarget() = default;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<TextureUploads> m_uploads;
};

// The largest offscreen area drawn, in pixels a side; the design sizes are far below it.
inline constexpr int kMaxOffscreenSide = 8192;

}  // namespace engine::detail
