#include "engine/util/Utf8.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Utf8Case {
  const char* name;
  std::string text;
  std::size_t characters;
  std::vector<std::size_t> pieces;  // byte length of each character in order
};

// Whole, cut and stray sequences. Each byte that does not start a complete character is a
// character of its own.
const Utf8Case kCases[] = {
    {"Empty", "", 0, {}},
    {"Ascii", "abc", 3, {1, 1, 1}},
    {"Chinese", "中文", 2, {3, 3}},
    {"TwoByte", "é", 1, {2}},
    {"FourByte", "\xF0\x9F\x98\x80", 1, {4}},  // a four-byte emoji
    {"LeadAlone", "\xE4", 1, {1}},  // lead byte alone at the end
    {"ThreeCutAfterTwo", "\xE4\xB8", 2, {1, 1}},  // three-byte character cut after two
    {"AsciiThenCut", "a\xE4\xB8", 3, {1, 1, 1}},
    {"WholeThenCut", "中\xE6\x96", 3, {3, 1, 1}},  // a whole character, then a cut one
    {"FourCutAfterThree", "\xF0\x9F\x98", 3, {1, 1, 1}},  // four-byte character cut after three
    {"LeadThenAscii", "\xC3" "a", 2, {1, 1}},  // lead byte followed by no continuation
    {"Interrupted", "\xE4" "a\xB8", 3, {1, 1, 1}},  // continuation interrupted
    {"StrayContinuations", "\x80\xBF", 2, {1, 1}},  // stray continuation bytes
    {"NeverLeads", "\xFF\xFE\xF8", 3, {1, 1, 1}},  // bytes that never start a character
    {"Nul", std::string("a\0b", 3), 3, {1, 1, 1}},  // NUL is an ordinary character
    {"TwoByteThenAscii", "\xD0\x90Z", 2, {2, 1}},
    {"BeyondUnicode", "\xF7\xBF\xBF\xBF", 1, {4}},  // whole in form, though beyond Unicode
};

// Copies the text into a heap block of exactly its size, so that the sanitizer catches any
// read past the end (a std::string would have a terminator behind it).
struct ExactBuffer {
  explicit ExactBuffer(const std::string& s) : bytes(new char[s.size() ? s.size() : 1]), size(s.size()) {
    std::copy(s.begin(), s.end(), bytes.get());
  }
  std::string_view view() const { return {bytes.get(), size}; }
  std::unique_ptr<char[]> bytes;
  std::size_t size;
};

class Utf8TableTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8TableTest, CountsAndWalksWithoutReadingPastTheEnd) {
  const auto& c = GetParam();
  const ExactBuffer buffer(c.text);
  const std::string_view text = buffer.view();
  EXPECT_EQ(utf8Length(text), c.characters);

  std::vector<std::size_t> pieces;
  std::string joined;
  for (const std::string_view ch : Utf8Chars(text)) {
    pieces.push_back(ch.size());
    joined.append(ch);
    EXPECT_LE(utf8CodePoint(ch), 0x10FFFFu);
  }
  EXPECT_EQ(pieces, c.pieces);
  EXPECT_EQ(joined, c.text);

  // Every cut lands on a character boundary and keeps the requested count.
  for (std::size_t n = 0; n <= c.characters + 1; ++n) {
    const std::string_view head = utf8Prefix(text, n);
    EXPECT_EQ(utf8Length(head), std::min(n, c.characters)) << n;
    EXPECT_EQ(head.data(), text.data());
  }
  for (std::size_t bytes = 0; bytes <= text.size() + 1; ++bytes) {
    const std::string_view head = utf8CutBytes(text, bytes);
    EXPECT_LE(head.size(), bytes);
    // The cut is a prefix made of whole pieces.
    std::size_t sum = 0;
    for (std::size_t p : c.pieces) {
      if (sum + p > head.size()) break;
      sum += p;
    }
    EXPECT_EQ(sum, head.size()) << bytes;
  }
  EXPECT_EQ(utf8CharLength(text, text.size()), 0u);
}

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Table, Utf8TableTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Utf8Test, LeadByteLengths) {
  const struct {
    unsigned char lead;
    std::size_t length;
  } cases[] = {{0x00, 1}, {0x41, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 2}, {0xD0, 2},
               {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 0}, {0xFF, 0}};
  for (const auto& c : cases) EXPECT_EQ(utf8LeadLength(c.lead), c.length) << int{c.lead};
}

TEST(Utf8Test, PrefixesSlicesAndCuts) {
  const std::string nick = "麻将abc大师";
  EXPECT_EQ(utf8Prefix(nick, 2), "麻将");
  EXPECT_EQ(utf8Prefix(nick, 4), "麻将ab");
  EXPECT_EQ(utf8Prefix(nick, 99), nick);
  EXPECT_EQ(utf8Slice(nick, 2, 3), "abc");
  EXPECT_EQ(utf8Slice(nick, 5, 10), "大师");
  EXPECT_EQ(utf8Slice(nick, 7, 1), "");
  EXPECT_EQ(utf8Slice(nick, 100, 1), "");
  EXPECT_EQ(utf8CutBytes("中文", 5), "中");
  EXPECT_EQ(utf8CutBytes("中文", 2), "");
  EXPECT_EQ(utf8CutBytes("中文", 6), "中文");
}

TEST(Utf8Test, CodePoints) {
  EXPECT_EQ(utf8CodePoint("A"), U'A');
  EXPECT_EQ(utf8CodePoint("é"), U'\u00E9');
  EXPECT_EQ(utf8CodePoint("中"), U'\u4E2D');
  EXPECT_EQ(utf8CodePoint("\xF0\x9F\x98\x80"), U'\U0001F600');
  EXPECT_EQ(utf8CodePoint("\xFF"), U'\uFFFD');
  EXPECT_EQ(utf8CodePoint("\xE4\xB8"), U'\uFFFD');
  EXPECT_EQ(utf8CodePoint(""), U'\uFFFD');
  EXPECT_EQ(utf8CodePoint("\xF7\xBF\xBF\xBF"), U'\uFFFD');
}

}  // namespace
}  // namespace engine
