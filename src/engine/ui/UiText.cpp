#include "engine/ui/UiText.h"

#include "engine/util/Utf8.h"

namespace engine::ui {

// The engine's UTF-8 rules: a broken sequence counts one character per byte, so limits and
// masks never split a character and never read past the end.
std::size_t utf8CharCount(std::string_view text) { return utf8Length(text); }

std::string utf8Head(std::string_view text, std::size_t count) {
  return std::string(utf8Prefix(text, count));
}

std::string maskText(std::string_view text, std::string_view mask) {
  std::string out;
  const std::size_t n = utf8Length(text);
  out.reserve(n * mask.size());
  for (std::size_t i = 0; i < n; ++i) out += mask;
  return out;
}

}  // namespace engine::ui
