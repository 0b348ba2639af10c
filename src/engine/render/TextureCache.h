#pragma once
// Decoded images by full path. Two names that resolve to one file share one texture; an image
// that cannot be found or decoded gives null, and the caller draws its placeholder. A missing
// image is not remembered as missing: a head picture downloaded into the cache folder later is
// found by the next lookup. A name found once goes straight to its texture while that texture
// stays cached, without asking the disk again.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Texture.h"

namespace engine {

// Past this many cached textures, adding one drops every texture that nothing but the cache
// holds; textures in use stay whatever their number (they are on screen, or about to be).
inline constexpr std::size_t kTextureCacheSoftLimit = 512;

class TextureCache {
 public:
  static TextureCache& getInstance();

  // The texture of an image named by resource path (or full path); null when missing.
  std::shared_ptr<Texture> addImage(const std::string& path);
  // The cached texture for a name without loading it; null when not cached.
  std::shared_ptr<Texture> getTextureForKey(const std::string& path) const;

  // Drops every texture that nothing but this cache references.
  void removeUnusedTextures();
  void removeTexture(const std::shared_ptr<Texture>& texture);
  void removeTextureForKey(const std::string& path);
  void removeAllTextures();

  std::size_t getTextureCount() const { return m_textures.size(); }

 private:
  std::shared_ptr<Texture> cachedByName(const std::string& path) const;

  std::unordered_map<std::string, std::shared_ptr<Texture>> m_textures;  // by full path
  // The full path each looked-up name resolved to; a name whose texture has gone resolves again.
  mutable std::unordered_map<std::string, std::string> m_resolved;
  // Names already reported missing. They are looked up again every time (a download may bring
  // the file later), but logged once.
  std::unordered_set<std::string> m_reportedMissing;
};

}  // namespace engine
