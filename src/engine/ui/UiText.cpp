#include "engine/ui/UiText.h"

namespace engine::ui {

namespace {

// Bytes of the character at `pos`: a lead byte with all the continuation bytes it announces,
// or a lone byte on its own (so broken text is still counted and cut without overrunning).
std::size_t charLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t len = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
  if (len <= 1 || pos + len > text.size()) return 1;
  for (std::size_t i = 1; i < len; ++i)
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  return len;
}

}  // namespace

std::size_t utf8CharCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) ++count;
  return count;
}

std::string utf8Head(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < text.size(); ++n) pos += charLength(text, pos);
  return std::string(text.substr(0, pos));
}

std::string maskText(std::string_view text, std::string_view mask) {
  std::string out;
  const std::size_t n = utf8CharCount(text);
  out.reserve(n * mask.size());
  for (std::size_t i = 0; i < n; ++i) out += mask;
  return out;
}

}  // namespace engine::ui
