/*
 * Checks how LibFont cuts a line of text to a pixel width. The fixture installs a fake measurer
 * with fixed widths, so each expected cut can be added up by hand, and records every sample
 * LibFont asks it for. Most tests go through cut(), which fixes the font and size; the last feeds
 * each rest back in, as a caller wrapping lines would, and then looks at the recorded samples.
 */
#include "app/hall/common/LibFont.h"

#include "ExactText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Widths by sample: 20 for a wide character, 15 for 'M' and 'W', 10 for the rest.
class LibFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LibFont::setMeasurer([this](std::string_view sample, std::string_view, int fontSize) {
      samples.emplace_back(sample);
      float width = 10;
      if (!sample.empty() && static_cast<unsigned char>(sample.front()) > 128) width = 20;
      if (sample == "M" || sample == "W") width = 15;
      return LibFont::CharSize{width, static_cast<float>(fontSize)};
    });
  }
  // The measurer captures this fixture, so it must be removed before the fixture is destroyed.
  void TearDown() override { LibFont::setMeasurer({}); }

  std::optional<LibFont::Cut> cut(std::string_view text, float maxWidth) {
    const test::ExactText exact(text);
    return LibFont::subString(exact.view(), maxWidth, "fonts/chat.ttf", 24);
  }

  std::vector<std::string> samples;
};

TEST_F(LibFontTest, AbsentOrEmptyTextGivesNoResult) {
  EXPECT_FALSE(LibFont::subString(std::nullopt, 550, "fonts/chat.ttf", 24).has_value());
  EXPECT_FALSE(cut("", 550).has_value());
}

TEST_F(LibFontTest, TextThatFitsComesBackWholeWithoutRest) {
  auto result = cut("你好abc", 70);  // 20 + 20 + 3 * 10: exactly the limit
  ASSERT_TRUE(result);
  EXPECT_EQ(result->head, "你好abc");
  EXPECT_FALSE(result->rest.has_value());
}

TEST_F(LibFontTest, CutsBeforeTheCharacterThatOverflows) {
  // The first five characters take 70; "d" would make 80, over 75.
  auto result = cut("你好abcd", 75);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->head, "你好abc");
  EXPECT_EQ(result->rest, "d");

  // Two "M" take 30, and a third would make 45, just over 44.
  result = cut("MMMM", 44);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->head, "MM");
  EXPECT_EQ(result->rest, "MM");
}

TEST_F(LibFontTest, FirstCharacterTooWideGivesEmptyHead) {
  auto result = cut("你", 10);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->head, "");
  EXPECT_EQ(result->rest, "你");
}

TEST_F(LibFontTest, TwoByteCharacterStaysWholeOnEitherSide) {
  // "\xD0\x96" is one character (first byte 0xD0): 20 wide.
  auto result = cut("a\xD0\x96" "b", 25);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->head, "a");
  EXPECT_EQ(result->rest, "\xD0\x96" "b");

  // Here 10 + 20 meets the limit exactly, so the two-byte character still fits.
  result = cut("a\xD0\x96" "b", 30);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->head, "a\xD0\x96");
  EXPECT_EQ(result->rest, "b");
}

TEST_F(LibFontTest, CharacterCutShortByTheEndEndsThere) {
  // 0xE4 starts a three-byte character but only two bytes are left; they stay together as one
  // character.
  auto result = cut("ab\xE4\xB8", 100);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->head, "ab\xE4\xB8");
  EXPECT_FALSE(result->rest.has_value());

  // "ab" fills all 20, so the lone lead byte moves to the rest instead of being lost.
  result = cut("ab\xF0", 20);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->head, "ab");
  EXPECT_EQ(result->rest, "\xF0");
}

TEST_F(LibFontTest, EachClassIsMeasuredOncePerFont) {
  // The waiting room's loop: cut, then go on with the rest.
  std::string text = "聊天内容abcMIWmwl聊天内容BCD";
  std::vector<std::string> lines;
  std::optional<std::string> rest = text;
  while (rest) {
    auto result = LibFont::subString(*rest, 60, "fonts/chat.ttf", 24);
    // An empty head means no progress: the rest would equal the input and the loop would never
    // end.
    if (!result || result->head.empty()) break;
    lines.push_back(result->head);
    rest = result->rest;
  }
  // Joining the lines shows that no cut lost, repeated or split a character, and that the loop did
  // not stop early.
  std::string joined;
  for (const auto& line : lines) joined += line;
  EXPECT_EQ(joined, text);
  // One sample each: the first wide character met, then "a", "M", "I", "W", "m", "w", "l", "A".
  EXPECT_EQ(samples, (std::vector<std::string>{"聊", "a", "M", "I", "W", "m", "w", "l", "A"}));

  // Another size is another font.
  LibFont::charSize("x", "fonts/chat.ttf", 30);
  // "x" is measured through its class sample "a", the tenth request after the nine above.
  EXPECT_EQ(samples.back(), "a");
  EXPECT_EQ(samples.size(), 10u);
  EXPECT_EQ(LibFont::generateKey("fonts/chat.ttf", 30), "fonts/chat.ttf30");
}

}  // namespace
}  // namespace app
