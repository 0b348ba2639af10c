#pragma once
// Writing rendered pixels to image files. Internal to the drawing side.
#include <string>

struct SDL_Surface;

namespace engine::detail {

// Writes `surface` as JPEG when `path` ends in .jpg or .jpeg (any case), else as PNG. The
// pixels go to a temporary file beside the target, which is then renamed over it, so a reader
// never sees half an image. False, with a log line, on any failure.
bool writeImageFile(SDL_Surface* surface, const std::string& path);

}  // namespace engine::detail
