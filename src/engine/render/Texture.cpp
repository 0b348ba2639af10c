/*
 * Turns image files and caller-made SDL surfaces into textures with ARGB8888 pixels, and makes
 * those pixels again on demand. Both factories go through toArgb before the private constructor,
 * so a texture starts out with a valid surface. releasePixels may drop that surface later, and
 * getPixels then calls the stored remake function. The id and decode counters are atomics shared
 * by the whole process.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/render/RenderLog.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> g_nextTextureId{1};
std::atomic<std::uint64_t> g_fileDecodes{0};

// The surface in ARGB8888, taking ownership of `surface`; null when it cannot be converted.
SDL_Surface* toArgb(SDL_Surface* surface, const std::string& key) {
  if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (converted == nullptr) detail::renderLog("cannot convert image {}: {}", key, SDL_GetError());
  return converted;
}

SDL_Surface* decodeFile(const std::string& fullPath) {
  SDL_Surface* loaded = IMG_Load(fullPath.c_str());
  if (loaded == nullptr) {
    detail::renderLog("cannot decode image {}: {}", fullPath, IMG_GetError());
    return nullptr;
  }
  // Remakes count too: a file texture that is decoded, released and read once more adds 2.
  ++g_fileDecodes;
  return toArgb(loaded, fullPath);
}

std::shared_ptr<SDL_Surface> owned(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  return std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
}

}  // namespace

std::shared_ptr<Texture> Texture::createFromFile(const std::string& fullPath) {
  SDL_Surface* decoded = decodeFile(fullPath);
  if (decoded == nullptr) return nullptr;
  return std::shared_ptr<Texture>(new Texture(decoded, fullPath, [fullPath] { return decodeFile(fullPath); }));
}

std::shared_ptr<Texture> Texture::createFromSurface(SDL_Surface* surface, std::string key, Remake remake) {
  surface = toArgb(surface, key);
  if (surface == nullptr) return nullptr;
  return std::shared_ptr<Texture>(new Texture(surface, std::move(key), std::move(remake)));
}

// `surface` must not be null, since its size is read here. The raw pointer stays valid because
// m_pixels owns it by then.
Texture::Texture(SDL_Surface* surface, std::string key, Remake remake)
    : m_pixels(owned(surface)),
      m_remake(std::move(remake)),
      m_key(std::move(key)),
      m_width(surface->w),
      m_height(surface->h),
      m_id(g_nextTextureId.fetch_add(1)) {}

Texture::~Texture() = default;

std::shared_ptr<SDL_Surface> Texture::getPixels() const {
  if (m_pixels || !m_remake) return m_pixels;
  std::shared_ptr<SDL_Surface> again = owned(m_remake());
  // The size is fixed at construction, so a file since replaced by one of other dimensions is
  // refused, and the new surface is freed on return.
  if (again && (again->w != m_width || again->h != m_height)) {
    detail::renderLog("{} came back at {}x{}, not {}x{}", m_key, again->w, again->h, m_width, m_height);
    return nullptr;
  }
  return again;
}

void Texture::releasePixels() {
  if (m_remake) m_pixels.reset();
}

std::uint64_t Texture::getFileDecodeCount() { return g_fileDecodes.load(); }

}  // namespace engine
