#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/render/RenderLog.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

std::shared_ptr<Texture> Texture::createFromFile(const std::string& fullPath) {
  SDL_Surface* loaded = IMG_Load(fullPath.c_str());
  if (loaded == nullptr) {
    detail::renderLog("cannot decode image {}: {}", fullPath, IMG_GetError());
    return nullptr;
  }
  return createFromSurface(loaded, fullPath);
}

std::shared_ptr<Texture> Texture::createFromSurface(SDL_Surface* surface, std::string key) {
  if (surface == nullptr) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (converted == nullptr) {
      detail::renderLog("cannot convert image {}: {}", key, SDL_GetError());
      return nullptr;
    }
    surface = converted;
  }
  return std::shared_ptr<Texture>(new Texture(surface, std::move(key)));
}

Texture::Texture(SDL_Surface* surface, std::string key)
    : m_surface(surface),
      m_key(std::move(key)),
      m_width(surface->w),
      m_height(surface->h),
      m_id(g_nextTextureId.fetch_add(1)) {}

Texture::~Texture() { SDL_FreeSurface(m_surface); }

}  // namespace engine
