/*
 * Turns textured and plain rectangles into four-corner quads in target pixels, then either draws
 * them at once or records them in a display list. Both drawing methods end in emit, which chooses
 * between the two, and both modes share the clip stack: drawing sets the renderer's clip,
 * recording stores the clip with each quad. Two recorded lists can be compared with changedArea,
 * and replay then draws only what touches that area. SDL textures come from TextureUploads, which
 * makes them on first use.
 */
#include "engine/render/SdlRenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/render/RenderLog.h"

namespace engine::detail {

// This must run while the renderer is alive, because destroying an SDL renderer also frees its
// textures.
TextureUploads::~TextureUploads() {
  for (auto& [id, upload] : m_uploads) SDL_DestroyTexture(upload.texture);
}

SDL_Texture* TextureUploads::get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  auto it = m_uploads.find(texture->getId());
  // The stored pointer may be null, from an earlier failed upload.
  if (it != m_uploads.end()) return it->second.texture;
  const std::shared_ptr<SDL_Surface> pixels = texture->getPixels();
  SDL_Texture* uploaded = pixels ? SDL_CreateTextureFromSurface(m_renderer, pixels.get()) : nullptr;
  if (uploaded == nullptr) {
    renderLog("cannot upload {}: {}", texture->getKey(), pixels ? SDL_GetError() : "its pixels are gone");
  } else {
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    // The pixels are let go only after a successful upload, which then serves later draws from the
    // map.
    if (m_pixels == Pixels::Release) texture->releasePixels();
  }
  // A failed upload is remembered as null so it is not tried again every frame.
  m_uploads.emplace(texture->getId(), Upload{texture, uploaded});
  return uploaded;
}

// Entries hold only a weak reference, so the cache does not keep a texture alive; an expired one
// means its last owner has gone. Since erase returns the next entry, the iterator advances only
// when nothing was removed.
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

// Corners are transformed here, so SDL receives final target pixels and needs no knowledge of
// rotation, scale or shear.
SDL_Vertex vertex(const Transform& world, float x, float y, SDL_Color color, float u, float v) {
  Vec2 p = world.apply(Vec2{x, y});
  return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{u, v}};
}

}  // namespace

void SdlRenderContext::drawTexture(const std::shared_ptr<Texture>& texture, const Rect& source,
                                   const Rect& dest, const Transform& world, Color4B tint,
                                   bool flipX, bool flipY) {
  if (tint.a == 0 || dest.size.width == 0 || dest.size.height == 0) return;
  if (source.size.width <= 0 || source.size.height <= 0 || !texture) return;
  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  // SDL takes texture coordinates as fractions: a source from 32 to 64 in a texture 128 wide gives
  // u from 0.25 to 0.5.
  float u0 = source.getMinX() / tw;
  float u1 = source.getMaxX() / tw;
  float v0 = source.getMinY() / th;  // top row of the source
  float v1 = source.getMaxY() / th;
  // Swapping the coordinates and not the corners mirrors the picture while the quad stays where it
  // is.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const SDL_Color c{tint.r, tint.g, tint.b, tint.a};
  const float x0 = dest.getMinX();
  const float x1 = dest.getMaxX();
  const float y0 = dest.getMinY();  // bottom, since local y grows upwards
  const float y1 = dest.getMaxY();
  emit(texture, {
                    vertex(world, x0, y1, c, u0, v0),  // top-left
                    vertex(world, x1, y1, c, u1, v0),  // top-right
                    vertex(world, x1, y0, c, u1, v1),  // bottom-right
                    vertex(world, x0, y0, c, u0, v1),  // bottom-left
                });
}

void SdlRenderContext::fillRect(const Rect& dest, const Transform& world, Color4B color) {
  if (color.a == 0 || dest.size.width == 0 || dest.size.height == 0) return;
  const SDL_Color c{color.r, color.g, color.b, color.a};
  const float x0 = dest.getMinX();
  const float x1 = dest.getMaxX();
  const float y0 = dest.getMinY();
  const float y1 = dest.getMaxY();
  // With no texture the coordinates are unused, so they stay zero; the corner order matches
  // drawTexture's.
  emit(nullptr, {
                    vertex(world, x0, y1, c, 0, 0),
                    vertex(world, x1, y1, c, 0, 0),
                    vertex(world, x1, y0, c, 0, 0),
                    vertex(world, x0, y0, c, 0, 0),
                });
}

namespace {

// Two triangles sharing the top-left to bottom-right diagonal. They rely on the corners going
// round the quad in order.
constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};

// Boxes that do not meet give a size of 0, not a negative one: x 0 to 10 against 20 to 30 has
// width max(0, 10 - 20) = 0.
PixelBox intersect(const PixelBox& a, const PixelBox& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  return PixelBox{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// An empty box adds nothing. Without these tests a default box at (0, 0) would stretch the union
// to the target's corner.
PixelBox unite(const PixelBox& a, const PixelBox& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x);
  const int y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w);
  const int y1 = std::max(a.y + a.h, b.y + b.h);
  return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

// The pixels a quad can touch: its corners' box, one pixel wider each way for the edges'
// antialiasing and rounding.
PixelBox boundsOf(const std::array<SDL_Vertex, 4>& corners) {
  float x0 = corners[0].position.x, x1 = x0, y0 = corners[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : corners) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  // Corners from x 10.2 to 20.5 give 9 to 22, a width of 13.
  const int ix0 = static_cast<int>(std::floor(x0)) - 1;
  const int iy0 = static_cast<int>(std::floor(y0)) - 1;
  const int ix1 = static_cast<int>(std::ceil(x1)) + 1;
  const int iy1 = static_cast<int>(std::ceil(y1)) + 1;
  return PixelBox{ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// Corners are compared byte by byte, so a change of tint or texture coordinates counts as much as
// a move. The clip matters only when one is in force, and bounds need no test because they follow
// from the corners and clip.
bool sameQuad(const QuadDraw& a, const QuadDraw& b) {
  return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip) &&
         std::memcmp(a.corners.data(), b.corners.data(), sizeof(a.corners)) == 0;
}

void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<SDL_Vertex, 4>& corners) {
  // Plain fills take the renderer's blend mode, while textured quads use the mode set on the
  // texture at upload.
  if (texture == nullptr) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(renderer, texture, corners.data(), 4, kIndices, 6) != 0) {
    renderLog("cannot draw a quad: {}", SDL_GetError());
  }
}

void setClip(SDL_Renderer* renderer, const PixelBox& c) {
  // SDL reads an empty clip rectangle as "no clip"; one pixel off the target hides everything.
  const SDL_Rect r = c.empty() ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(renderer, &r);
}

}  // namespace

void SdlRenderContext::emit(const std::shared_ptr<Texture>& texture, const std::array<SDL_Vertex, 4>& corners) {
  if (m_record != nullptr) {
    QuadDraw quad{texture, corners, !m_clips.empty(), m_clips.empty() ? PixelBox{} : m_clips.back(), boundsOf(corners)};
    // Bounds are cut to the clip, so a quad wholly hidden by it ends up empty and is not recorded.
    if (quad.clipped) quad.bounds = intersect(quad.bounds, quad.clip);
    if (!quad.bounds.empty()) m_record->push_back(std::move(quad));
    return;
  }
  SDL_Texture* uploaded = nullptr;
  if (texture) {
    uploaded = m_uploads->get(texture);
    // Going on with null would make drawQuad paint a plain tinted box in place of the picture.
    if (uploaded == nullptr) return;
  }
  drawQuad(m_renderer, uploaded, corners);
}

void SdlRenderContext::pushClip(const Rect& local, const Transform& world) {
  const Rect box = world.apply(local);
  // The box is rounded outwards so that partly covered pixels stay visible: 10.2 to 20.5 becomes
  // 10 to 21.
  int x0 = static_cast<int>(std::floor(box.getMinX()));
  int y0 = static_cast<int>(std::floor(box.getMinY()));
  int x1 = static_cast<int>(std::ceil(box.getMaxX()));
  int y1 = static_cast<int>(std::ceil(box.getMaxY()));
  PixelBox clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // Each entry is stored already cut to the one below, so the top entry alone is the clip in force
  // and a pop restores the outer clip.
  if (!m_clips.empty()) clip = intersect(clip, m_clips.back());
  m_clips.push_back(clip);
  applyClip();
}

void SdlRenderContext::popClip() {
  // A pop with no clip pushed leaves the stack empty and the target unclipped.
  if (!m_clips.empty()) m_clips.pop_back();
  applyClip();
}

void SdlRenderContext::applyClip() {
  if (m_renderer == nullptr) return;  // recording: each quad keeps its clip
  if (m_clips.empty()) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  setClip(m_renderer, m_clips.back());
}

PixelBox changedArea(const DisplayList& before, const DisplayList& after) {
  PixelBox area;
  const std::size_t common = std::min(before.size(), after.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (sameQuad(before[i], after[i])) continue;
    // Both bounds are needed: the old place must be repainted as well as the new one. Quads are
    // matched by position, so one inserted early shifts the rest and can enlarge the area.
    area = unite(area, unite(before[i].bounds, after[i].bounds));
  }
  // At most one of these loops runs: with 3 quads before and 5 after, the last two of `after` are
  // added whole.
  for (std::size_t i = common; i < before.size(); ++i) area = unite(area, before[i].bounds);
  for (std::size_t i = common; i < after.size(); ++i) area = unite(area, after[i].bounds);
  return area;
}

// List order is kept, so overlapping quads blend as they did in the walk.
void replay(SDL_Renderer* renderer, TextureUploads& uploads, const DisplayList& list, const PixelBox& area) {
  for (const QuadDraw& quad : list) {
    const PixelBox visible = intersect(quad.bounds, area);
    if (visible.empty()) continue;
    SDL_Texture* uploaded = nullptr;
    if (quad.texture) {
      uploaded = uploads.get(quad.texture);
      if (uploaded == nullptr) continue;
    }
    // Limiting the clip to `area` keeps a quad that reaches beyond it from being blended a second
    // time over pixels outside.
    setClip(renderer, quad.clipped ? intersect(quad.clip, area) : area);
    drawQuad(renderer, uploaded, quad.corners);
  }
  // The clip is renderer state and would otherwise carry over into later drawing.
  SDL_RenderSetClipRect(renderer, nullptr);
}

Transform flipToTarget(const Transform& designToTarget, float targetHeight) {
  // The left factor maps y to targetHeight - y: with 600 rows, 0 goes to 600 and 600 to 0.
  return Transform(1, 0, 0, -1, 0, targetHeight) * designToTarget;
}

}  // namespace engine::detail
