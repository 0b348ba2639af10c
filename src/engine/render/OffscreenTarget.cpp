/*
 * Draws a node tree into a memory surface with SDL's software renderer and copies the result out
 * as ARGB pixels. The surface comes first, then the renderer that draws into it, then the texture
 * uploads that belong to that renderer; teardown runs the other way round. Pixels read before a
 * draw hold no picture of a tree.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

#include <cstring>

#include "engine/render/RenderLog.h"
#include "engine/scene/Node.h"

namespace engine::detail {

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxOffscreenSide || height > kMaxOffscreenSide) {
    renderLog("offscreen size {}x{} refused", width, height);
    return nullptr;
  }
  // From here on an early return destroys the half-built target, whose destructor skips the
  // members that are still null.
  std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
  target->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target->m_surface == nullptr) {
    renderLog("cannot make an offscreen surface: {}", SDL_GetError());
    return nullptr;
  }
  target->m_renderer = SDL_CreateSoftwareRenderer(target->m_surface);
  if (target->m_renderer == nullptr) {
    renderLog("cannot make a software renderer: {}", SDL_GetError());
    return nullptr;
  }
  target->m_uploads = std::make_unique<TextureUploads>(target->m_renderer);
  return target;
}

OffscreenTarget::~OffscreenTarget() {
  m_uploads.reset();  // its textures belong to the renderer
  if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
  if (m_surface != nullptr) SDL_FreeSurface(m_surface);
}

void OffscreenTarget::draw(const Node& root) {
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  SdlRenderContext context(m_renderer, *m_uploads);
  // One design point is one pixel, so the only mapping is the flip: in a target 100 rows high, y 0
  // lands on the bottom edge, 100.
  visitTree(root, context, flipToTarget(Transform::identity(), static_cast<float>(m_surface->h)));
  // SDL may queue drawing commands; presenting flushes them, so the surface holds the finished
  // picture before it is read.
  SDL_RenderPresent(m_renderer);
}

PixelImage OffscreenTarget::pixels() const {
  PixelImage image;
  image.width = m_surface->w;
  image.height = m_surface->h;
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  SDL_LockSurface(m_surface);
  for (int y = 0; y < image.height; ++y) {
    // Rows are copied one at a time because the surface's pitch may be wider than width * 4 bytes,
    // while the image's rows are packed.
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)],
                static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch,
                static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
  }
  SDL_UnlockSurface(m_surface);
  return image;
}

}  // namespace engine::detail
