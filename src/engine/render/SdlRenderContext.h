#pragma once
// The render context over an SDL_Renderer (a window's, or a software renderer drawing into an
// offscreen surface). Internal to the drawing side.
#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderContext.h"


namespace engine::detail {

// The GPU (or software) copies of textures for one SDL_Renderer, by texture id. An upload goes
// when its texture has been destroyed, at the next sweep. A renderer that lives as long as the
// program (the window's) releases each texture's own pixels once uploaded, so no image is held
// twice; a short-lived one (a capture) leaves them.
class TextureUploads {
 public:
  enum class Pixels { Keep, Release };
  explicit TextureUploads(SDL_Renderer* renderer, Pixels pixels = Pixels::Keep)
      : m_renderer(renderer), m_pixels(pixels) {}
  ~TextureUploads();
  TextureUploads(const TextureUploads&) = delete;
  TextureUploads& operator=(const TextureUploads&) = delete;

  SDL_Texture* get(const std::shared_ptr<Texture>& texture);
  // Destroys the uploads of textures that no longer exist.
  void sweep();
  std::size_t size() const { return m_uploads.size(); }

 private:
  struct Upload {
    std::weak_ptr<Texture> source;
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* m_renderer;
  Pixels m_pixels;
  std::unordered_map<std::uint64_t, Upload> m_uploads;
};

// A rectangle of target pixels (x, y from the top-left; w, h of 0: nothing).
struct PixelBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// One quad as a walk asks for it, in target pixels: the texture (null for a plain fill), its
// corners with their texture coordinates and tint, the clip in force, and the pixels it can touch.
struct QuadDraw {
  std::shared_ptr<Texture> texture;
  std::array<SDL_Vertex, 4> corners;
  bool clipped = false;
  PixelBox clip;
  PixelBox bounds;  // the corners' box, within the clip
};

// A walk's quads in draw order. Two walks whose lists agree everywhere outside an area give the
// same pixels there: see changedArea.
using DisplayList = std::vector<QuadDraw>;

// The area outside which `before` and `after` draw the same pixels: the bounds of every quad
// that differs between them at the same place in the order (before and after), and of the quads
// one list has beyond the other's end. Empty when the lists are the same.
PixelBox changedArea(const DisplayList& before, const DisplayList& after);
// Draws the quads of `list` that touch `area`, each inside its clip and `area`.
void replay(SDL_Renderer* renderer, TextureUploads& uploads, const DisplayList& list, const PixelBox& area);

// Draws at once on `renderer`, or, with a display list, records the quads into it instead.
class SdlRenderContext : public RenderContext {
 public:
  SdlRenderContext(SDL_Renderer* renderer, TextureUploads& uploads)
      : m_renderer(renderer), m_uploads(&uploads) {}
  explicit SdlRenderContext(DisplayList& record) : m_record(&record) {}

  using RenderContext::drawTexture;
  void drawTexture(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& dest,
                   const Transform& world, Color4B tint, bool flipX, bool flipY) override;
  void fillRect(const Rect& dest, const Transform& world, Color4B color) override;
  void pushClip(const Rect& local, const Transform& world) override;
  void popClip() override;

 private:
  void applyClip();
  void emit(const std::shared_ptr<Texture>& texture, const std::array<SDL_Vertex, 4>& corners);

  SDL_Renderer* m_renderer = nullptr;
  TextureUploads* m_uploads = nullptr;
  DisplayList* m_record = nullptr;
  std::vector<PixelBox> m_clips;  // target pixels; the clip in force is the last entry
};

// The transform from design points (y up) to the pixels of an SDL target (y down) of
// `targetHeight` rows, after the y-up `designToTarget` map.
Transform flipToTarget(const Transform& designToTarget, float targetHeight);

}  // namespace engine::detail
