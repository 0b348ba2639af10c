#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/LogCapture.h"
#include "RecordingContext.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextRender.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelBMFont.h"

namespace engine {
namespace {

using testing::DrawCall;
using testing::RecordingContext;
using testsupport::LogCapture;

const std::string kData = std::string(MJ_SOURCE_DIR) + "/tests/engine/data/";
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Label::setDefaultFont({});
    unsetenv("MJ_FONT");
  }
  void TearDown() override { Label::setDefaultFont({}); }

  static Size measure(const std::string& text, float size = 24, const Size& box = Size::ZERO) {
    return Label::createWithSystemFont(text, "Arial", size, box)->getContentSize();
  }
};

TEST_F(LabelTest, LongerTextIsWider) {
  const char* texts[] = {"a", "ab", "abc def", "abc def ghi", "你", "你好", "你好，麻将"};
  for (std::size_t i = 1; i < std::size(texts); ++i) {
    if (i == 4) continue;  // the Chinese row starts afresh
    SCOPED_TRACE(texts[i]);
    EXPECT_GT(measure(texts[i]).width, measure(texts[i - 1]).width);
  }
  EXPECT_EQ(measure("").width, 0);
  EXPECT_EQ(measure("").height, 0);
  // One line is as high as the font's line, whatever the text.
  EXPECT_EQ(measure("a").height, measure("abc def").height);
  EXPECT_GT(measure("a", 40).height, measure("a", 20).height);
}

TEST_F(LabelTest, ChineseTextMeasuresWithTheCjkFont) {
  ASSERT_EQ(Label::getDefaultFont(), kCjkFont);
  Size size = measure("你好，麻将", 24);
  // Each ideograph (and the full-width comma) is about one em wide in a CJK font.
  EXPECT_GE(size.width, 5 * 24 * 0.9);
  EXPECT_LE(size.width, 5 * 24 * 1.1);
  EXPECT_GT(size.height, 24 * 0.9);
}

TEST_F(LabelTest, WrappingInAFixedBoxAddsLines) {
  const std::string text = "the quick brown fox jumps over the lazy dog";
  Size oneLine = measure(text);
  auto boxed = Label::createWithSystemFont(text, "Arial", 24, Size(120, 0));
  EXPECT_EQ(boxed->getContentSize().width, 120);
  EXPECT_GT(boxed->getLineCount(), 2);
  EXPECT_EQ(boxed->getContentSize().height, oneLine.height * static_cast<float>(boxed->getLineCount()));

  // Chinese wraps between any two characters.
  auto chinese = Label::createWithSystemFont("你好麻将你好麻将你好麻将", "Arial", 20, Size(100, 0));
  EXPECT_GE(chinese->getLineCount(), 3);

  // A word wider than the box is cut, never overflows it.
  auto word = Label::createWithSystemFont("abcdefghijklmnopqrstuvwxyz", "Arial", 24, Size(60, 0));
  EXPECT_GT(word->getLineCount(), 1);

  // '\n' always breaks; a fixed height is kept whatever the text.
  EXPECT_EQ(Label::createWithSystemFont("a\nb\nc", "Arial", 24)->getLineCount(), 3);
  EXPECT_EQ(Label::createWithSystemFont(text, "Arial", 24, Size(120, 50))->getContentSize(), Size(120, 50));
}

TEST_F(LabelTest, MaxLineWidthWrapsButTheWidthFollowsTheText) {
  auto label = Label::createWithSystemFont("你好麻将你好麻将你好麻将你好麻将", "Arial", 25);
  const float single = label->getContentSize().width;
  label->setMaxLineWidth(300);
  EXPECT_LE(label->getContentSize().width, 300);
  EXPECT_GT(label->getContentSize().width, 250);
  EXPECT_EQ(label->getLineCount(), 2);
  label->setString("你好");
  EXPECT_LT(label->getContentSize().width, 60);
  EXPECT_LT(label->getContentSize().width, single);
}

TEST_F(LabelTest, ChangesUpdateTheContentSizeAtOnce) {
  auto label = Label::createWithTTF("12", kCjkFont, 24);
  const Size before = label->getContentSize();
  label->setString("12345");
  EXPECT_GT(label->getContentSize().width, before.width);
  label->setFontSize(48);
  EXPECT_GT(label->getContentSize().height, before.height * 1.5f);
  label->setFontSize(24);
  label->setString("12");
  EXPECT_EQ(label->getContentSize(), before);
  label->enableOutline(Color4B::BLACK, 2);
  EXPECT_EQ(label->getContentSize(), Size(before.width + 4, before.height + 4));
  label->disableEffect();
  EXPECT_EQ(label->getContentSize(), before);
  EXPECT_EQ(label->getStringLength(), 2);
  label->setString("你好");
  EXPECT_EQ(label->getStringLength(), 2);
}

TEST_F(LabelTest, FontChoiceFallsBackToTheDefault) {
  if (!std::filesystem::exists(kLatinFont)) GTEST_SKIP() << "needs a second font, " << kLatinFont;
  // A missing font file of the label's own gives the default font's metrics.
  EXPECT_EQ(Label::createWithTTF("你好 abc", "hall/font/no_such.ttf", 24)->getContentSize(), measure("你好 abc"));
  // The default can be changed by a setter, or by MJ_FONT when no setter spoke.
  Label::setDefaultFont(kLatinFont);
  EXPECT_EQ(Label::getDefaultFont(), kLatinFont);
  const Size latin = measure("abc def");
  Label::setDefaultFont({});
  setenv("MJ_FONT", kLatinFont, 1);
  EXPECT_EQ(Label::getDefaultFont(), kLatinFont);
  EXPECT_EQ(measure("abc def"), latin);
  unsetenv("MJ_FONT");
  EXPECT_EQ(Label::getDefaultFont(), kCjkFont);
  // A label's own font is tried first.
  EXPECT_EQ(Label::createWithTTF("abc def", kLatinFont, 24)->getContentSize(), latin);
}

// A registered bold face is the default font in the bold style: no file is looked for, none
// is reported missing, and its strokes take a little more room than the plain face's.
TEST_F(LabelTest, ABoldFaceIsTheDefaultFontDrawnBold) {
  if (!std::filesystem::exists(kCjkFont)) GTEST_SKIP() << "needs " << kCjkFont;
  Label::addBoldFace("test/font/bold.ttf");
  LogCapture log;
  const Size bold = Label::createWithTTF("麻将 Mahjong", "test/font/bold.ttf", 24)->getContentSize();
  const Size plain = measure("麻将 Mahjong");
  EXPECT_FALSE(log.contains("not found")) << log.all();
  EXPECT_EQ(bold.height, plain.height);
  EXPECT_GE(bold.width, plain.width);
}

TEST_F(LabelTest, SteadyLabelsDoNotRenderTextAgain) {
  detail::clearTextCache();
  auto label = Label::createWithSystemFont("渲染一次 once", "Arial", 22);
  label->setTextColor(Color4B(250, 200, 10, 255));
  RecordingContext context;
  const auto before = detail::textRenderCount();
  for (int frame = 0; frame < 5; ++frame) label->draw(context, Transform::identity(), DrawState{});
  EXPECT_EQ(detail::textRenderCount(), before + 1);
  ASSERT_EQ(context.count(DrawCall::Kind::Texture), 5u);
  EXPECT_EQ(context.calls[0].texture, context.calls[4].texture);

  // A second label with the same text and style reuses the picture; a change renders anew.
  auto twin = std::static_pointer_cast<Label>(label->clone());
  twin->draw(context, Transform::identity(), DrawState{});
  EXPECT_EQ(detail::textRenderCount(), before + 1);
  twin->setString("changed");
  twin->draw(context, Transform::identity(), DrawState{});
  EXPECT_EQ(detail::textRenderCount(), before + 2);
  EXPECT_EQ(twin->getString(), "changed");
  EXPECT_EQ(label->getString(), "渲染一次 once");
}

TEST_F(LabelTest, ShadowLiesOutsideTheContentBox) {
  auto label = Label::createWithSystemFont("影子", "Arial", 24);
  label->enableShadow(Color4B::BLACK, Size(3, -3));
  const Size size = label->getContentSize();
  RecordingContext context;
  label->draw(context, Transform::identity(), DrawState{});
  ASSERT_EQ(context.calls.size(), 1u);
  // The picture reaches 3 points right of and below the content box, which stays the text's.
  EXPECT_EQ(context.calls[0].dest, Rect(0, -3, size.width + 3, size.height + 3));
  EXPECT_EQ(size, measure("影子"));
}

TEST_F(LabelTest, CharMapLabelLaysOutEqualCells) {
  // render_sprite.png is 48×32: as a strip of 12×16 cells it holds 8 characters from '0'.
  auto label = LabelAtlas::create("0123", kData + "render_sprite.png", 12, 16, '0');
  EXPECT_EQ(label->getContentSize(), Size(48, 16));
  EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
  label->setString("74");
  EXPECT_EQ(label->getContentSize(), Size(24, 16));
  RecordingContext context;
  label->draw(context, Transform::identity(), DrawState{});
  ASSERT_EQ(context.calls.size(), 2u);
  EXPECT_EQ(context.calls[0].source, Rect(36, 16, 12, 16));  // '7': second row, last cell
  EXPECT_EQ(context.calls[1].source, Rect(0, 16, 12, 16));   // '4': second row, first cell
  EXPECT_EQ(context.calls[1].dest, Rect(12, 0, 12, 16));
  // Characters beyond the strip take no room.
  label->setString("9:");
  EXPECT_EQ(label->getContentSize(), Size(0, 0));

  // A missing strip keeps the layout and draws one placeholder.
  auto missing = LabelAtlas::create("123", "fonts/no_such_strip.png", 20, 30, '0');
  EXPECT_EQ(missing->getContentSize(), Size(60, 30));
  RecordingContext stand;
  missing->draw(stand, Transform::identity(), DrawState{});
  EXPECT_GE(stand.count(DrawCall::Kind::Fill), 1u);
  EXPECT_EQ(stand.calls[0].dest, Rect(0, 0, 60, 30));
}

TEST_F(LabelTest, BitmapFontLabelUsesItsDescriptor) {
  auto font = BitmapFont::parse(R"({"image": "atlas_test.png", "spacing": 2,
      "chars": {"A": {"x": 0, "y": 0, "w": 32, "h": 32}, "b": {"x": 0, "y": 32, "w": 64, "h": 16}}})",
                                kData + "inline.fnt");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->getLineHeight(), 32);
  EXPECT_NE(font->glyph(U'A'), nullptr);
  EXPECT_EQ(font->glyph(U'z'), nullptr);

  auto label = LabelBMFont::create("Ab\nA", kData + "digits.fnt");
  // digits.fnt maps '0'..'9' to 10×14 cells of a strip; letters are not in it.
  EXPECT_EQ(label->getContentSize(), Size(0, 28));
  label->setString("2024");
  EXPECT_EQ(label->getContentSize(), Size(4 * 10 + 3 * 1, 14));
  EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

  EXPECT_EQ(BitmapFont::parse("{}", "empty.fnt"), nullptr);
  EXPECT_EQ(BitmapFont::parse("[]", "list.fnt"), nullptr);
  EXPECT_EQ(BitmapFont::load("no/such.fnt"), nullptr);
  auto none = LabelBMFont::create("12", "no/such.fnt");
  EXPECT_EQ(none->getContentSize(), Size::ZERO);
}

// A font names its glyphs by frame and stays cached; a scene that frees the unused frames (as the
// hall does on phones when a table is left) must not leave the next table's labels blank.
TEST_F(LabelTest, AFontWhoseAtlasWasFreedLoadsItAgainForItsGlyphs) {
  auto& frames = SpriteFrameCache::getInstance();
  frames.removeSpriteFrames();
  auto font = BitmapFont::parse(R"({"atlas": ")" + kData + R"(atlas_test.plist", "chars": {"g": "green.png"}})",
                                kData + "named.fnt");
  ASSERT_NE(font, nullptr);
  ASSERT_NE(font->glyph(U'g'), nullptr);

  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "every frame removed" : "unused frames removed");
    if (all) {
      frames.removeSpriteFrames();
    } else {
      frames.removeUnusedSpriteFrames();
    }
    ASSERT_FALSE(frames.hasSpriteFrame("green.png"));
    EXPECT_NE(font->glyph(U'g'), nullptr);
    EXPECT_EQ(font->glyph(U'q'), nullptr);
  }
  frames.removeSpriteFrames();
}

}  // namespace
}  // namespace engine
