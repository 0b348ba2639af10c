#pragma once
// Turning a label's text into pixels, with a cache so steady frames never render text again.
// Internal to the drawing side.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine::detail {

struct Rgba {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Everything that changes a label's pixels; two equal requests give the same picture.
struct TextRequest {
  std::string text;
  std::string fontPath;  // the label's own font; empty for the default
  float fontSize = 24;
  Rgba color;
  int boxWidth = 0;   // 0: as wide as the text, no wrapping
  int boxHeight = 0;  // 0: as high as the text
  int maxLineWidth = 0;  // without a box width: wrap here, the width still following the text
  int hAlign = 0;     // 0 left, 1 centre, 2 right
  int vAlign = 0;     // 0 top, 1 centre, 2 bottom
  bool shadow = false;
  Rgba shadowColor{0, 0, 0, 255};
  int shadowDx = 2;   // engine axes: x right, y up
  int shadowDy = -2;
  int outline = 0;    // outline width in pixels; 0 for none
  Rgba outlineColor{0, 0, 0, 255};
};

struct TextSize {
  int width = 0;
  int height = 0;
  int lines = 0;
};

// The label's content size for a request: the box where it is fixed, else the text's extent
// (outline included; a shadow lies outside).
TextSize measureText(const TextRequest& request);

struct RenderedText {
  std::shared_ptr<Texture> texture;  // null when there is nothing to draw
  int width = 0;                     // the content size, as measureText gives it
  int height = 0;
  // How far the picture reaches beyond the content rectangle on each side (for the shadow).
  int padLeft = 0;
  int padTop = 0;
  int padRight = 0;
  int padBottom = 0;
};

// The picture for a request, from the cache when the same request was rendered recently.
RenderedText renderText(const TextRequest& request);

// How many pictures the cache keeps, and how many bytes of pixels they may take together (a
// window holds its copies of them as long as the cache does); past either the least recently
// used go first, the newest always stays. A label keeps its own picture while it shows it.
inline constexpr std::size_t kTextCacheCapacity = 256;
inline constexpr std::size_t kTextCacheByteBudget = 16u << 20;
void clearTextCache();
std::size_t textCacheSize();
std::size_t textCacheBytes();
// How many times text was actually rendered (for tests and benchmarks of the cache).
std::uint64_t textRenderCount();

}  // namespace engine::detail
