// Line breaking of TTF text: closing punctuation never starts a wrapped line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/render/TextRender.h"
#include "engine/render/Texture.h"

namespace engine::detail {
namespace {

// Without a font an ideograph is one em and a Latin letter 0.6 em: at 10 px and a 40 px box,
// four ideographs fill a line.
constexpr float kEm = 10;
constexpr int kBox = 40;

struct BreakCase {
  const char* text;
  std::vector<std::string> lines;
  std::vector<int> hangs;
};

TEST(TextLayout, ClosingPunctuationStaysOnTheLineBefore) {
  const BreakCase cases[] = {
      {"一二三四。五六", {"一二三四。", "五六"}, {10, 0}},
      {"一二三四，五六", {"一二三四，", "五六"}, {10, 0}},
      {"一二三四、五", {"一二三四、", "五"}, {10, 0}},
      {"一二三四！五", {"一二三四！", "五"}, {10, 0}},
      {"一二三四？五", {"一二三四？", "五"}, {10, 0}},
      {"一二三四；五", {"一二三四；", "五"}, {10, 0}},
      {"一二三四：五", {"一二三四：", "五"}, {10, 0}},
      {"一二三四）五", {"一二三四）", "五"}, {10, 0}},
      // A run of closers hangs whole.
      {"一二三四」。五", {"一二三四」。", "五"}, {20, 0}},
      // After a Latin word too, whose own break is unchanged.
      {"abcdef。ab", {"abcdef。", "ab"}, {10, 0}},
      // Punctuation inside a line, or after the first character of the next one, is not moved.
      {"一二三。四五六七", {"一二三。", "四五六七"}, {0, 0}},
      {"一二三四五。", {"一二三四", "五。"}, {0, 0}},
      // An opening mark may start a line.
      {"一二三四「五", {"一二三四", "「五"}, {0, 0}},
      // A paragraph's own first character, and a line the text itself breaks, keep theirs.
      {"。一二三四五", {"。一二三", "四五"}, {0, 0}},
      {"一二三四\n。五", {"一二三四", "。五"}, {0, 0}},
      // Eight ideographs then a comma: the second line takes it.
      {"一二三四五六七八，九", {"一二三四", "五六七八，", "九"}, {0, 10, 0}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLines out = layoutText(nullptr, kEm, c.text, kBox);
    EXPECT_EQ(out.lines, c.lines);
    EXPECT_EQ(out.hangs, c.hangs);
    ASSERT_EQ(out.widths.size(), out.lines.size());
    for (std::size_t i = 0; i < out.widths.size(); ++i) EXPECT_LE(out.widths[i] - out.hangs[i], kBox) << i;
  }
}

// In a box of fixed width the hung mark is drawn past the box, not cut away at its edge.
TEST(TextLayout, HungPunctuationIsDrawnBeyondTheBox) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc")) GTEST_SKIP() << "needs the CJK font";
  TextRequest request;
  request.fontSize = 20;
  request.boxWidth = 80;
  request.text = "一二三四。五";
  const RenderedText hung = renderText(request);
  ASSERT_TRUE(hung.texture);
  EXPECT_EQ(hung.width, 80);
  EXPECT_GT(hung.texture->getPixelsWide(), 80 + 10);
  request.text = "一二三四五六";
  const RenderedText plain = renderText(request);
  ASSERT_TRUE(plain.texture);
  EXPECT_EQ(plain.texture->getPixelsWide(), 80);
}

}  // namespace
}  // namespace engine::detail
