#include "engine/render/SdlRenderContext.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/render/RenderLog.h"

namespace engine::detail {

TextureUploads::~TextureUploads() {
  for (auto& [id, upload] : m_uploads) SDL_DestroyTexture(upload.texture);
}

SDL_Texture* TextureUploads::get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  auto it = m_uploads.find(texture->getId());
  if (it != m_uploads.end()) return it->second.texture;
  SDL_Texture* uploaded = SDL_CreateTextureFromSurface(m_renderer, texture->getSurface());
  if (uploaded == nullptr) {
    renderLog("cannot upload {}: {}", texture->getKey(), SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
  }
  // A failed upload is remembered as null so it is not tried again every frame.
  m_uploads.emplace(texture->getId(), Upload{texture, uploaded});
  return uploaded;
}

void TextureUploads::sweep() {
  for (auto it = m_uploads.begin(); it != m_uploads.end();) {
    if (it->second.source.expired()) {
      if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
      it = m_uploads.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

SDL_Vertex vertex(const Transform& world, float x, float y, SDL_Color color, float u, float v) {
  Vec2 p = world.apply(Vec2{x, y});
  return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{u, v}};
}

}  // namespace

void SdlRenderContext::drawTexture(const std::shared_ptr<Texture>& texture, const Rect& source,
                                   const Rect& dest, const Transform& world, Color4B tint,
                                   bool flipX, bool flipY) {
  if (tint.a == 0 || dest.size.width == 0 || dest.size.height == 0) return;
  if (source.size.width <= 0 || source.size.height <= 0) return;
  SDL_Texture* uploaded = m_uploads.get(texture);
  if (uploaded == nullptr) return;
  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  float u0 = source.getMinX() / tw;
  float u1 = source.getMaxX() / tw;
  float v0 = source.getMinY() / th;  // top row of the source
  float v1 = source.getMaxY() / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const SDL_Color c{tint.r, tint.g, tint.b, tint.a};
  const float x0 = dest.getMinX();
  const float x1 = dest.getMaxX();
  const float y0 = dest.getMinY();  // bottom, since local y grows upwards
  const float y1 = dest.getMaxY();
  const SDL_Vertex quad[4] = {
      vertex(world, x0, y1, c, u0, v0),  // top-left
      vertex(world, x1, y1, c, u1, v0),  // top-right
      vertex(world, x1, y0, c, u1, v1),  // bottom-right
      vertex(world, x0, y0, c, u0, v1),  // bottom-left
  };
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  if (SDL_RenderGeometry(m_renderer, uploaded, quad, 4, kIndices, 6) != 0) {
    renderLog("cannot draw {}: {}", texture->getKey(), SDL_GetError());
  }
}

void SdlRenderContext::fillRect(const Rect& dest, const Transform& world, Color4B color) {
  if (color.a == 0 || dest.size.width == 0 || dest.size.height == 0) return;
  const SDL_Color c{color.r, color.g, color.b, color.a};
  const float x0 = dest.getMinX();
  const float x1 = dest.getMaxX();
  const float y0 = dest.getMinY();
  const float y1 = dest.getMaxY();
  const SDL_Vertex quad[4] = {
      vertex(world, x0, y1, c, 0, 0),
      vertex(world, x1, y1, c, 0, 0),
      vertex(world, x1, y0, c, 0, 0),
      vertex(world, x0, y0, c, 0, 0),
  };
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(m_renderer, nullptr, quad, 4, kIndices, 6) != 0) {
    renderLog("cannot fill a rectangle: {}", SDL_GetError());
  }
}

void SdlRenderContext::pushClip(const Rect& local, const Transform& world) {
  const Rect box = world.apply(local);
  int x0 = static_cast<int>(std::floor(box.getMinX()));
  int y0 = static_cast<int>(std::floor(box.getMinY()));
  int x1 = static_cast<int>(std::ceil(box.getMaxX()));
  int y1 = static_cast<int>(std::ceil(box.getMaxY()));
  if (!m_clips.empty()) {
    const ClipBox& outer = m_clips.back();
    x0 = std::max(x0, outer.x);
    y0 = std::max(y0, outer.y);
    x1 = std::min(x1, outer.x + outer.w);
    y1 = std::min(y1, outer.y + outer.h);
  }
  m_clips.push_back(ClipBox{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyClip();
}

void SdlRenderContext::popClip() {
  if (!m_clips.empty()) m_clips.pop_back();
  applyClip();
}

void SdlRenderContext::applyClip() {
  if (m_clips.empty()) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  const ClipBox& c = m_clips.back();
  // SDL reads an empty clip rectangle as "no clip"; one pixel off the target hides everything.
  const SDL_Rect r = (c.w == 0 || c.h == 0) ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(m_renderer, &r);
}

Transform flipToTarget(const Transform& designToTarget, float targetHeight) {
  return Transform(1, 0, 0, -1, 0, targetHeight) * designToTarget;
}

}  // namespace engine::detail
