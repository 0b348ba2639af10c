/*
 * Encodes an SDL surface as an image file, leaving the target path alone until the last step: it
 * makes the folders, encodes into a sibling file and renames that over the target. A failed encode
 * or rename is logged and the sibling is removed.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/render/RenderLog.h"

namespace engine::detail {

namespace {

bool endsWithJpegExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

bool writeImageFile(SDL_Surface* surface, const std::string& path) {
  if (surface == nullptr || path.empty()) return false;
  std::error_code ec;
  std::filesystem::path target(path);
  // The error code is not tested here: a folder that could not be made shows up as a failed save,
  // and the rename resets it before it is read.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

  std::string temporary = path + ".part";
  // The test uses `path`, because the temporary name ends in .part: shot.JPG is encoded as JPEG
  // into shot.JPG.part.
  bool jpeg = endsWithJpegExtension(path);
  int rc = jpeg ? IMG_SaveJPG(surface, temporary.c_str(), 90) : IMG_SavePNG(surface, temporary.c_str());
  if (rc != 0) {
    renderLog("cannot write {}: {}", path, IMG_GetError());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    renderLog("cannot move the capture into {}: {}", path, ec.message());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace engine::detail
