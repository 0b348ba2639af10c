/*
 * Turns finished pictures and text into files below the resource directory and keeps the list of
 * what was written. An atlas passes through `writeImage` and then `writeText`, so it counts as two
 * files. A failure throws, which ends the run with the message printed.
 */
#include "art/ArtGroup.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/PixelImage.h"

namespace art {

// Creates the missing parent directories as a side effect, so a group can write to a new folder
// without preparing it.
std::string ArtOutput::fullPath(const std::string& path) const {
  std::filesystem::path full = std::filesystem::path(m_resDir) / path;
  std::filesystem::create_directories(full.parent_path());
  return full.string();
}

void ArtOutput::writeImage(const std::string& path, const Canvas& picture) {
  if (!engine::savePixelImage(picture.toImage(), fullPath(path))) throw std::runtime_error("cannot write " + path);
  // Recorded only after the save succeeded, because the per-group file count is taken from this
  // list.
  m_written.push_back(path);
}

void ArtOutput::writeAtlas(const std::string& descriptorPath, const Atlas& atlas) {
  std::vector<Atlas::Placed> placed;
  Canvas sheet = atlas.pack(placed);
  std::filesystem::path descriptor(descriptorPath);
  std::filesystem::path image = descriptor.parent_path() / (descriptor.stem().string() + ".png");
  writeImage(image.string(), sheet);

  // One frame a line, sorted by name, so a change of art reads well in a diff.
  std::string text = "{\n  \"image\": " + nlohmann::json(image.filename().string()).dump() + ",\n  \"frames\": {\n";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Atlas::Placed& p = placed[i];
    // The ordered type keeps x, y, w, h in this order; plain `json` would sort the keys.
    nlohmann::ordered_json rect = {{"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}};
    text += "    " + nlohmann::json(p.name).dump() + ": " + rect.dump() + (i + 1 < placed.size() ? ",\n" : "\n");
  }
  text += "  }\n}\n";
  writeText(descriptorPath, text);
}

void ArtOutput::writeText(const std::string& path, const std::string& text) {
  std::ofstream file(fullPath(path), std::ios::binary | std::ios::trunc);
  file << text;
  if (!file) throw std::runtime_error("cannot write " + path);
  m_written.push_back(path);
}

}  // namespace art
