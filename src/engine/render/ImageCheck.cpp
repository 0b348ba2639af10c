#include "engine/render/ImageCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t be32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::uint32_t be16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1]));
}

std::optional<ImageHeaderSize> sized(std::uint32_t width, std::uint32_t height) {
  // Past 2^31 a size is no size an image of ours has.
  if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
  return ImageHeaderSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageHeaderSize> pngSize(std::string_view b) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  return sized(be32(b, 16), be32(b, 20));
}

std::optional<ImageHeaderSize> jpegSize(std::string_view b) {
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    const auto marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image end or data before a frame
    const std::uint32_t length = be16(b, at + 2);
    if (length < 2) return std::nullopt;
    // A start-of-frame (C0-CF, but not C4 DHT, C8 JPG and CC DAC): precision, height, width.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return std::nullopt;
      return sized(be16(b, at + 7), be16(b, at + 5));
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageHeaderSize> readImageHeaderSize(std::string_view bytes) {
  if (bytes.substr(0, kPngSignature.size()) == kPngSignature) return pngSize(bytes);
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF) {
    return jpegSize(bytes);
  }
  return std::nullopt;
}

bool isImageWithin(std::string_view bytes, int maxSide) {
  const auto size = readImageHeaderSize(bytes);
  if (!size || size->width > maxSide || size->height > maxSide) return false;
  // The decoder sees only bytes whose header passed; the size it finds must be the stated one.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return false;
  SDL_Surface* surface = IMG_Load_RW(rw, 1);
  if (surface == nullptr) return false;
  const bool same = surface->w == size->width && surface->h == size->height;
  SDL_FreeSurface(surface);
  return same;
}

}  // namespace engine
