/*
 * Keeps decoded images by full path and hands out shared references to them. A lookup tries the
 * name as a full path, then as a remembered alias, and only then resolves it on disk; on a miss
 * addImage decodes the file, while getTextureForKey gives null. Removal drops the cache's own
 * reference, so a texture still in use lives on with its holders.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/RenderLog.h"
#include "engine/render/ResourcePath.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
  static TextureCache instance;
  return instance;
}

std::shared_ptr<Texture> TextureCache::cachedByName(const std::string& path) const {
  if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
  if (auto alias = m_resolved.find(path); alias != m_resolved.end()) {
    if (auto it = m_textures.find(alias->second); it != m_textures.end()) return it->second;
    // The texture has left the cache since, so the alias goes and the caller resolves the name
    // afresh.
    m_resolved.erase(alias);
  }
  return nullptr;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  if (auto cached = cachedByName(path)) return cached;
  std::string fullPath = resolveResourcePath(path);
  if (fullPath.empty()) {
    if (m_reportedMissing.insert(path).second) detail::renderLog("image not found: {}", path);
    return nullptr;
  }
  std::shared_ptr<Texture> texture;
  if (auto it = m_textures.find(fullPath); it != m_textures.end()) {
    texture = it->second;
  } else {
    texture = Texture::createFromFile(fullPath);
    // A failed decode is not stored, so the next call tries the file again.
    if (!texture) return nullptr;
    m_textures.emplace(fullPath, texture);
    // The local `texture` brings the new entry's use_count to 2, so this sweep cannot drop it.
    if (m_textures.size() > kTextureCacheSoftLimit) removeUnusedTextures();
  }
  if (fullPath != path) m_resolved.insert_or_assign(path, std::move(fullPath));
  return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& path) const {
  if (auto cached = cachedByName(path)) return cached;
  std::string fullPath = resolveResourcePath(path);
  if (auto it = m_textures.find(fullPath); it != m_textures.end()) return it->second;
  return nullptr;
}

void TextureCache::removeUnusedTextures() {
  // A count of 1 is the map's own reference. Aliases to dropped textures stay until cachedByName
  // or removeTextureForKey meets them.
  std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeTexture(const std::shared_ptr<Texture>& texture) {
  std::erase_if(m_textures, [&](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(const std::string& path) {
  if (m_textures.erase(path) > 0) return;
  if (auto alias = m_resolved.find(path); alias != m_resolved.end()) {
    // A stale alias erases nothing here, and the name is then resolved on disk.
    const bool dropped = m_textures.erase(alias->second) > 0;
    m_resolved.erase(alias);
    if (dropped) return;
  }
  m_textures.erase(resolveResourcePath(path));
}

void TextureCache::removeAllTextures() {
  m_textures.clear();
  m_resolved.clear();
}

}  // namespace engine
