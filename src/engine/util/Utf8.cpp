/*
 * Walks UTF-8 text one character at a time. Counting, the prefix, the slice and the byte cut all
 * advance by utf8CharLength, so they agree on where a character begins. That step is at least 1
 * before the end of the text, so the loops end even on broken input. The returned views point into
 * the caller's text and must not outlive it.
 */
#include "engine/util/Utf8.h"

namespace engine {

std::size_t utf8LeadLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC0) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  return 0;
}

std::size_t utf8CharLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  const std::size_t want = utf8LeadLength(static_cast<unsigned char>(text[pos]));
  if (want <= 1) return 1;
  if (text.size() - pos < want) return 1;
  for (std::size_t i = 1; i < want; ++i) {
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  }
  return want;
}

std::size_t utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += utf8CharLength(text, pos)) ++count;
  return count;
}

namespace {

// Byte offset of character number index, or text.size() when the text is shorter.
std::size_t offsetOfChar(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < index && pos < text.size(); ++n) pos += utf8CharLength(text, pos);
  return pos;
}

}  // namespace

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
  return text.substr(0, offsetOfChar(text, count));
}

std::string_view utf8Slice(std::string_view text, std::size_t start, std::size_t count) {
  const std::size_t begin = offsetOfChar(text, start);
  return utf8Prefix(text.substr(begin), count);
}

std::string_view utf8CutBytes(std::string_view text, std::size_t maxBytes) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t len = utf8CharLength(text, pos);
    // pos never exceeds maxBytes, so the subtraction cannot wrap. With two 3-byte characters and
    // maxBytes 4, the second finds 3 > 1 and the cut stays at 3.
    if (len > maxBytes - pos) break;
    pos += len;
  }
  return text.substr(0, pos);
}

char32_t utf8CodePoint(std::string_view character) {
  constexpr char32_t kReplacement = 0xFFFD;
  if (character.empty()) return kReplacement;
  const std::size_t len = utf8CharLength(character, 0);
  const auto lead = static_cast<unsigned char>(character[0]);
  if (len == 1) return lead < 0x80 ? char32_t{lead} : kReplacement;
  // The shift leaves only the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E5 BC
  // A0 gives 5, then 0x17C, then U+5F20.
  char32_t cp = lead & (0x7F >> len);
  for (std::size_t i = 1; i < len; ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
  }
  // Leads F5-F7 are well formed in structure but lie beyond Unicode.
  return cp <= 0x10FFFF ? cp : kReplacement;
}

}  // namespace engine
