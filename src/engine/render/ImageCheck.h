#pragma once
// Checks on image bytes that came from outside (a downloaded picture) before they are kept:
// the kind and the size are read from the header alone, before any decoder sees the bytes.
#include <optional>
#include <string_view>

namespace engine {

struct ImageHeaderSize {
  int width = 0;
  int height = 0;
};

// The width and height a PNG (IHDR) or JPEG (its frame header) states; nothing for any other
// kind, a cut header or a zero size.
std::optional<ImageHeaderSize> readImageHeaderSize(std::string_view bytes);

// A PNG or JPEG of at most `maxSide` by `maxSide`, by its header, that also decodes.
bool isImageWithin(std::string_view bytes, int maxSide);

}  // namespace engine
