#include "engine/render/TextureCache.h"

#include "engine/render/RenderLog.h"
#include "engine/render/ResourcePath.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
  static TextureCache instance;
  return instance;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
  std::string fullPath = resolveResourcePath(path);
  if (fullPath.empty()) {
    if (m_reportedMissing.insert(path).second) detail::renderLog("image not found: {}", path);
    return nullptr;
  }
  if (auto it = m_textures.find(fullPath); it != m_textures.end()) return it->second;
  std::shared_ptr<Texture> texture = Texture::createFromFile(fullPath);
  if (texture) m_textures.emplace(fullPath, texture);
  return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& path) const {
  if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
  std::string fullPath = resolveResourcePath(path);
  if (auto it = m_textures.find(fullPath); it != m_textures.end()) return it->second;
  return nullptr;
}

void TextureCache::removeUnusedTextures() {
  std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeTexture(const std::shared_ptr<Texture>& texture) {
  std::erase_if(m_textures, [&](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(const std::string& path) {
  if (m_textures.erase(path) > 0) return;
  m_textures.erase(resolveResourcePath(path));
}

void TextureCache::removeAllTextures() { m_textures.clear(); }

}  // namespace engine
