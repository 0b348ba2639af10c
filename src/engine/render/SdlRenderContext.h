#pragma once
// The render context over an SDL_Renderer (a window's, or a software renderer drawing into an
// offscreen surface). Internal to the drawing side.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderContext.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::detail {

// The GPU (or software) copies of textures for one SDL_Renderer, by texture id. An upload goes
// when its texture has been destroyed, at the next sweep.
class TextureUploads {
 public:
  explicit TextureUploads(SDL_Renderer* renderer) : m_renderer(renderer) {}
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
  std::unordered_map<std::uint64_t, Upload> m_uploads;
};

class SdlRenderContext : public RenderContext {
 public:
  SdlRenderContext(SDL_Renderer* renderer, TextureUploads& uploads)
      : m_renderer(renderer), m_uploads(uploads) {}

  using RenderContext::drawTexture;
  void drawTexture(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& dest,
                   const Transform& world, Color4B tint, bool flipX, bool flipY) override;
  void fillRect(const Rect& dest, const Transform& world, Color4B color) override;
  void pushClip(const Rect& local, const Transform& world) override;
  void popClip() override;

 private:
  void applyClip();

  SDL_Renderer* m_renderer;
  TextureUploads& m_uploads;
  struct ClipBox {
    int x, y, w, h;
  };
  std::vector<ClipBox> m_clips;  // target pixels; the clip in force is the last entry
};

// The transform from design points (y up) to the pixels of an SDL target (y down) of
// `targetHeight` rows, after the y-up `designToTarget` map.
Transform flipToTarget(const Transform& designToTarget, float targetHeight);

}  // namespace engine::detail
