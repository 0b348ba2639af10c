/*
 * Cuts text to a pixel width by adding up character widths, measuring one sample per character
 * class instead of every character. The measurer and the sizes taken with it sit in one shared
 * cache, keyed by font name and size. Cutting and single-character queries fill that cache through
 * the same lookup, so they agree on widths. Nothing here locks the cache, so calls must not
 * overlap across threads.
 */
#include "app/hall/common/LibFont.h"

#include "engine/util/Utf8.h"

#include <array>
#include <unordered_map>

namespace app::LibFont {
namespace {

enum class CharClass { Chinese, I, M, W, A, i, m, w, l, a, Count };

// Indexed by CharClass, so both must keep the same order. The first entry is a placeholder,
// because that class is measured with the character at hand.
constexpr std::array<std::string_view, static_cast<std::size_t>(CharClass::Count)> kSamples{
    "", "I", "M", "W", "A", "i", "m", "w", "l", "a"};

using FontSizes = std::array<std::optional<CharSize>, static_cast<std::size_t>(CharClass::Count)>;

struct Cache {
  Measurer measurer;
  std::unordered_map<std::string, FontSizes> fonts;  // mCharSize: font key to class sizes
};

Cache& cache() {
  static Cache c;
  return c;
}

CharSize estimate(std::string_view sample, std::string_view, int fontSize) {
  const auto size = static_cast<float>(fontSize);
  const bool wide = !sample.empty() && static_cast<unsigned char>(sample.front()) > 128;
  return CharSize{wide ? size : size / 2, size};
}

CharClass classOf(std::string_view character) {
  // An empty character counts as 'a', which keeps front() off an empty view.
  const auto first = static_cast<unsigned char>(character.empty() ? 'a' : character.front());
  if (first > 128) return CharClass::Chinese;
  switch (first) {
    case 'I': return CharClass::I;
    case 'M': return CharClass::M;
    case 'W': return CharClass::W;
    case 'i': return CharClass::i;
    case 'm': return CharClass::m;
    case 'w': return CharClass::w;
    case 'l': return CharClass::l;
    default: break;
  }
  return first >= 'A' && first <= 'Z' ? CharClass::A : CharClass::a;
}

CharSize lookup(FontSizes& sizes, std::string_view character, std::string_view fontName, int fontSize) {
  const CharClass kind = classOf(character);
  std::optional<CharSize>& slot = sizes[static_cast<std::size_t>(kind)];
  if (!slot) {
    const std::string_view sample = kind == CharClass::Chinese ? character : kSamples[static_cast<std::size_t>(kind)];
    const Measurer& measure = cache().measurer;
    slot = measure ? measure(sample, fontName, fontSize) : estimate(sample, fontName, fontSize);
  }
  return *slot;
}

}  // namespace

void setMeasurer(Measurer measurer) {
  cache().measurer = std::move(measurer);
  // Sizes from the previous measurer would otherwise be mixed with new ones in the same line.
  cache().fonts.clear();
}

std::string generateKey(std::string_view fontName, int fontSize) {
  return std::string(fontName) + std::to_string(fontSize);
}

CharSize charSize(std::string_view character, std::string_view fontName, int fontSize) {
  return lookup(cache().fonts[generateKey(fontName, fontSize)], character, fontName, fontSize);
}

std::optional<Cut> subString(std::optional<std::string_view> text, float maxWidth,
                             std::string_view fontName, int fontSize) {
  if (!text || text->empty()) return std::nullopt;
  const std::string_view s = *text;
  FontSizes& sizes = cache().fonts[generateKey(fontName, fontSize)];
  float width = 0;
  std::size_t at = 0;
  while (at < s.size()) {
    const std::size_t length = engine::utf8CharLength(s, at);
    const std::string_view character = s.substr(at, length);
    const float charWidth = lookup(sizes, character, fontName, fontSize).width;
    // The comparison is strict, so an exact fit stays. With the estimate at size 20, "abc" and a
    // limit of 25 reach 20 after "b"; "c" would make 30, so the cut gives "ab" and "c". If even
    // the first character is too wide, the head is empty and the rest is the whole text.
    if (width + charWidth > maxWidth) {
      return Cut{std::string(s.substr(0, at)), std::string(s.substr(at))};
    }
    width += charWidth;
    at += length;
  }
  return Cut{std::string(s), std::nullopt};
}

}  // namespace app::LibFont
