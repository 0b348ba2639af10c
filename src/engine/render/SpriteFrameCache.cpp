/*
 * Keeps a map of named frames and a set of atlas paths whose frames are all in it. Loading by file
 * resolves the path, reads the text and passes it to the JSON loader, which fills the map and
 * marks the atlas last. Code that replaces or drops a single frame calls forgetAtlasOf first, so
 * the mark goes and the next load by file reads the descriptor again.
 */
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/DescriptorFile.h"
#include "engine/render/RenderLog.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

using nlohmann::json;

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache instance;
  return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasPath) {
  if (m_loadedAtlases.count(atlasPath) > 0) return true;
  std::string fullPath = resolveResourcePath(atlasPath);
  if (fullPath.empty()) {
    detail::renderLog("atlas not found: {}", atlasPath);
    return false;
  }
  std::ifstream in(fullPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open shows up here, since it leaves `in` in a failed state. An empty file does not,
  // and is turned down later by the parser.
  if (!in) {
    detail::renderLog("cannot read atlas {}", fullPath);
    return false;
  }
  return addSpriteFramesWithJson(text.str(), atlasPath);
}

bool SpriteFrameCache::addSpriteFramesWithJson(const std::string& text,
                                               const std::string& atlasPath) {
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, malformed text comes back as a discarded value, so it has to be tested
  // before use.
  if (doc.is_discarded() || !doc.is_object()) {
    detail::renderLog("atlas {} is not a JSON object", atlasPath);
    return false;
  }
  auto frames = doc.find("frames");
  if (frames == doc.end() || !frames->is_object()) {
    detail::renderLog("atlas {} has no \"frames\" object", atlasPath);
    return false;
  }

  std::shared_ptr<Texture> texture;
  if (auto image = doc.find("image"); image != doc.end() && image->is_string()) {
    texture = descriptorImage(image->get<std::string>(), atlasPath);
    if (!texture) detail::renderLog("atlas {}: frames drawn as placeholders", atlasPath);
  }

  for (const auto& [name, record] : frames->items()) {
    if (!record.is_object()) {
      detail::renderLog("atlas {}: frame {} is not an object", atlasPath, name);
      continue;
    }
    PixelRect rect{descriptorInt(record, "x", 0), descriptorInt(record, "y", 0),
                   descriptorInt(record, "w", 0), descriptorInt(record, "h", 0)};
    // A bad record costs only its own frame: the loop goes on and the atlas still counts as
    // loaded.
    if (rect.width <= 0 || rect.height <= 0) {
      detail::renderLog("atlas {}: frame {} has no size", atlasPath, name);
      continue;
    }
    auto frame = SpriteFrame::create(name, texture, rect);
    if (texture && !frame->hasPixels()) {
      detail::renderLog("atlas {}: frame {} lies outside its image", atlasPath, name);
    }
    // This must run before the assignment below, which overwrites the entry naming the atlas that
    // loses a frame.
    if (auto old = m_frames.find(name); old != m_frames.end()) forgetAtlasOf(old->second);
    m_frames[name] = Entry{std::move(frame), atlasPath};
  }
  // Marked after the loop because replacing frames of this same atlas, as on a repeated load from
  // text, takes its mark away along the way.
  m_loadedAtlases.insert(atlasPath);
  return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& atlasPath) const {
  return m_loadedAtlases.count(atlasPath) > 0;
}

void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
  if (!frame) return;
  if (auto old = m_frames.find(name); old != m_frames.end()) forgetAtlasOf(old->second);
  m_frames[name] = Entry{std::move(frame), std::string()};
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = m_frames.find(name);
  return it == m_frames.end() ? nullptr : it->second.frame;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
  return m_frames.count(name) > 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& atlasPath) {
  std::erase_if(m_frames, [&](const auto& entry) { return entry.second.atlas == atlasPath; });
  m_loadedAtlases.erase(atlasPath);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = m_frames.find(name);
  if (it == m_frames.end()) return;
  forgetAtlasOf(it->second);
  m_frames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = m_frames.begin(); it != m_frames.end();) {
    // A count of one is the map's own pointer. Erasing returns the next iterator, as the erased
    // one is no longer valid.
    if (it->second.frame.use_count() == 1) {
      forgetAtlasOf(it->second);
      it = m_frames.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  m_frames.clear();
  m_loadedAtlases.clear();
}

void SpriteFrameCache::forgetAtlasOf(const Entry& entry) {
  if (!entry.atlas.empty()) m_loadedAtlases.erase(entry.atlas);
}

}  // namespace engine
