#pragma once
// Sprite frames by name, loaded from atlas descriptors.
//
// An atlas is named by the path its callers use, ".plist" included (for example
// "hall/common.plist"); the file at that path is the project's own descriptor, a JSON object:
//
//   {
//     "image": "common.png",
//     "frames": {
//       "btn_ok.png":  {"x": 0, "y": 0, "w": 100, "h": 50},
//       "bg_top.png":  {"x": 100, "y": 0, "w": 720, "h": 88},
//       "icon_vip.png": {"w": 40, "h": 40}
//     }
//   }
//
// - "frames" (required): frame name -> rectangle in the image, in pixels from the image's
//   top-left corner. "w" and "h" are required and positive: they are the frame's layout size.
//   "x" and "y" default to 0.
// - "image" (optional): the atlas image, looked up first beside the descriptor (relative to
//   its folder), then as a resource path of its own. Without an image, or when the image is
//   missing, every frame still loads with its size and draws as a labelled placeholder.
//
// A frame name loaded again from another atlas replaces the earlier frame; a sprite that
// already shows the earlier one keeps it.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();

  // Loads an atlas's frames. True when the descriptor was read (also when it was already
  // loaded); false, with a log line, when it is missing or malformed.
  bool addSpriteFramesWithFile(const std::string& atlasPath);
  // Reads a descriptor from text; `atlasPath` names it for removal and for the image lookup.
  bool addSpriteFramesWithJson(const std::string& json, const std::string& atlasPath);
  bool isSpriteFramesWithFileLoaded(const std::string& atlasPath) const;

  void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);
  // Null when there is no frame of that name.
  std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
  // The existence test: whether a frame of that name is loaded.
  bool hasSpriteFrame(const std::string& name) const;

  // Removes the frames that came from this atlas (and are still the cached ones by their names).
  void removeSpriteFramesFromFile(const std::string& atlasPath);
  void removeSpriteFrameByName(const std::string& name);
  // Removes every frame that nothing but this cache references.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();

  std::size_t getSpriteFrameCount() const { return m_frames.size(); }

 private:
  struct Entry {
    std::shared_ptr<SpriteFrame> frame;
    std::string atlas;  // the descriptor it came from; empty when added by hand
  };

  void forgetAtlasOf(const Entry& entry);

  std::unordered_map<std::string, Entry> m_frames;
  // Atlases whose every frame is still cached. Removing any of their frames takes them out,
  // so loading them again restores what was removed.
  std::unordered_set<std::string> m_loadedAtlases;
};

}  // namespace engine
