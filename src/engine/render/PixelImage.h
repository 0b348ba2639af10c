#pragma once
// Pixels in memory, for captures, tests and tools: 32-bit ARGB, rows from the top.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, width × height, row 0 at the top

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  static std::uint8_t alpha(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }
  static std::uint8_t red(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
  static std::uint8_t green(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
  static std::uint8_t blue(std::uint32_t p) { return static_cast<std::uint8_t>(p); }
};

// Decodes a PNG or JPEG file; nothing when it cannot be read.
std::optional<PixelImage> loadPixelImage(const std::string& path);
// Writes PNG, or JPEG for a .jpg/.jpeg path, through a temporary file renamed into place.
bool savePixelImage(const PixelImage& image, const std::string& path);

}  // namespace engine
