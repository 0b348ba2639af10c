#pragma once
// UTF-8 walking for texts that come from players and the server (nicknames, chat), which may
// be cut anywhere or hold stray bytes. The rule everywhere here: a character is a lead byte
// followed by exactly the continuation bytes (10xxxxxx) its lead byte announces; any byte that
// does not start such a complete character is one character of one byte on its own. So a
// sequence truncated by the end of the text counts one character per remaining byte, nothing
// ever reads past the end, and a cut never splits a well-formed character.
// The check is structural only (overlong forms and surrogates are not refused): this is for
// counting and cutting, not for validating input.
#include <cstddef>
#include <iterator>
#include <string_view>

namespace engine {

// Length announced by a lead byte: 1 for 0x00-0x7F, 2 for 0xC0-0xDF, 3 for 0xE0-0xEF,
// 4 for 0xF0-0xF7, and 0 for a byte that cannot start a character (0x80-0xBF, 0xF8-0xFF).
std::size_t utf8LeadLength(unsigned char lead);

// Bytes taken by the character that starts at byte offset pos: its announced length when the
// whole sequence is there, otherwise 1. Gives 0 only when pos is at or past the end.
std::size_t utf8CharLength(std::string_view text, std::size_t pos);

// Number of characters.
std::size_t utf8Length(std::string_view text);

// The first count characters (the whole text when it has fewer).
std::string_view utf8Prefix(std::string_view text, std::size_t count);

// Up to count characters starting at character index start (empty when start is past the end).
std::string_view utf8Slice(std::string_view text, std::size_t start, std::size_t count);

// The longest head of at most maxBytes bytes that does not split a character.
std::string_view utf8CutBytes(std::string_view text, std::size_t maxBytes);

// The code point of a one-character text (as given by the iteration below); U+FFFD for a
// byte that is not a whole character, for a value beyond U+10FFFF, and for an empty text.
char32_t utf8CodePoint(std::string_view character);

// Iteration one character at a time: `for (std::string_view ch : Utf8Chars(text))`.
class Utf8Chars {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(std::string_view text, std::size_t pos)
        : m_text(text), m_pos(pos), m_len(utf8CharLength(text, pos)) {}

    std::string_view operator*() const { return m_text.substr(m_pos, m_len); }
    // Byte offset of the current character in the text.
    std::size_t offset() const { return m_pos; }
    Iterator& operator++() {
      m_pos += m_len;
      m_len = utf8CharLength(m_text, m_pos);
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& other) const { return m_pos == other.m_pos; }

   private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_len = 0;
  };

  explicit Utf8Chars(std::string_view text) : m_text(text) {}
  Iterator begin() const { return Iterator(m_text, 0); }
  Iterator end() const { return Iterator(m_text, m_text.size()); }

 private:
  std::string_view m_text;
};

}  // namespace engine
