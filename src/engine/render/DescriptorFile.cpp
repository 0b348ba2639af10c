/*
 * Reads integer fields and finds images for JSON descriptors, falling back instead of failing when
 * a field or a neighbouring file is missing.
 */
#include "engine/render/DescriptorFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  // The slash is kept so that a file name can be appended directly: "fonts/num.fnt" gives
  // "fonts/", and a bare "num.fnt" gives an empty folder.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int descriptorInt(const nlohmann::json& record, const char* key, int fallback) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return fallback;
  // The fraction is cut off, so 12.7 becomes 12.
  return static_cast<int>(std::clamp(it->get<double>(), -1.0e6, 1.0e6));
}

std::shared_ptr<Texture> descriptorImage(const std::string& image, const std::string& descriptorPath) {
  TextureCache& textures = TextureCache::getInstance();
  std::string beside = folderOf(descriptorPath) + image;
  if (!resolveResourcePath(beside).empty()) return textures.addImage(beside);
  return textures.addImage(image);
}

}  // namespace engine
