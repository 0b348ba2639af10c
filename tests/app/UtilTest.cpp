/*
 * Checks the text helpers of Util with fixed inputs and expected results: splitting, template
 * filling, file names, money, UTF-8 cutting and time formatting. The bar-list and template checks
 * are parameterised: a case struct holds the row, a PrintTo overload names it in failure output,
 * and one TEST_P body runs for each row. The other tests call the helpers directly. No test leaves
 * state behind, so they can run in any order.
 */
#include "app/hall/common/Util.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {
namespace {

using Pieces = std::vector<std::string>;

struct BarListCase {
  std::optional<std::string> text;
  Pieces expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// BarListCase. It keeps absent text and empty text apart in the output.
void PrintTo(const BarListCase& c, std::ostream* os) { *os << (c.text ? "\"" + *c.text + "\"" : "absent"); }

class AnalyzeString2Test : public ::testing::TestWithParam<BarListCase> {};

TEST_P(AnalyzeString2Test, SplitsAtBarsKeepingEmptyItems) {
  const auto& text = GetParam().text;
  // The view points into the parameter's own string, which outlives the call; absent text stays
  // nullopt and does not turn into "".
  const std::optional<std::string_view> view = text ? std::optional<std::string_view>(*text) : std::nullopt;
  EXPECT_EQ(Util::analyzeString_2(view), GetParam().expected);
}

// Empty text gives no items at all, yet a lone bar gives two empty ones. A trailing bar counts as
// well: "a||b|" has three bars and so four items.
INSTANTIATE_TEST_SUITE_P(Cases, AnalyzeString2Test,
                         ::testing::Values(BarListCase{std::nullopt, {}}, BarListCase{"", {}},
                                           BarListCase{"8", {"8"}}, BarListCase{"8|16", {"8", "16"}},
                                           BarListCase{"a||b|", {"a", "", "b", ""}},
                                           BarListCase{"|", {"", ""}},
                                           BarListCase{"底分1|底分2", {"底分1", "底分2"}}));

// Unlike analyzeString_2, split turns empty text into one empty piece, so the two cannot be
// exchanged where the number of pieces matters.
TEST(UtilTest, SplitKeepsEveryPiece) {
  EXPECT_EQ(Util::split("", '|'), Pieces{""});
  EXPECT_EQ(Util::split("a,,b", ','), (Pieces{"a", "", "b"}));
  EXPECT_EQ(Util::split(",", ','), (Pieces{"", ""}));
  EXPECT_EQ(Util::split("abc", ','), Pieces{"abc"});
}

TEST(UtilTest, AnalyzeStringGivesIdAndNum) {
  using Items = std::vector<Util::IdNum>;
  EXPECT_EQ(Util::analyzeString(std::nullopt), Items{});
  EXPECT_EQ(Util::analyzeString(""), Items{});
  EXPECT_EQ(Util::analyzeString("1:20|2:5"), (Items{{"1", "20"}, {"2", "5"}}));
  // No ':' leaves num absent; an empty second part is an empty num.
  EXPECT_EQ(Util::analyzeString("7|8:|9:1:2"), (Items{{"7", std::nullopt}, {"8", ""}, {"9", "1"}}));
}

struct TemplateCase {
  const char* name;
  const char* text;
  const char* pattern;
  std::vector<std::string> values;
  const char* expected;
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

class ReplaceFindInfoTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(ReplaceFindInfoTest, FillsOccurrencesInOrder) {
  const TemplateCase& c = GetParam();
  EXPECT_EQ(Util::replaceFindInfo(c.text, c.pattern, c.values), c.expected);
}

// Values are used from left to right, one for each occurrence, and surplus values are ignored. An
// empty pattern leaves the text as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceFindInfoTest,
    ::testing::Values(
        TemplateCase{"AsManyValuesAsOccurrences", "房间号:d 局数:d", "d", {"123456", "8"}, "房间号:123456 局数:8"},
        TemplateCase{"NoPattern", "好友房", "d", {"1"}, "好友房"},
        // Too few values: the extra occurrences stay.
        TemplateCase{"TooFewValues", "d局 d人 d分", "d", {"8"}, "8局 d人 d分"},
        TemplateCase{"NoValues", "d局", "d", {}, "d局"},
        TemplateCase{"MoreValuesThanOccurrences", "d局", "d", {"8", "4", "2"}, "8局"},
        // Values are literal text: the pattern inside a value is not filled again, and
        // format-like sequences stay as they are.
        TemplateCase{"ValueHoldingPattern", "d/d", "d", {"dd", "x"}, "dd/x"},
        TemplateCase{"FormatLikeValue", "d:d", "d", {"%s%n{}", "%1"}, "%s%n{}:%1"},
        TemplateCase{"LongerPattern", "[v] and [v]", "[v]", {"a"}, "a and [v]"},
        TemplateCase{"EmptyPattern", "abc", "", {"x"}, "abc"}));

// The name is what follows the last slash: the whole text when there is none, and empty when the
// slash comes last.
TEST(UtilTest, FileNameFromUrl) {
  EXPECT_EQ(Util::getFileNameFromUrl("http://127.0.0.1/head/12.jpg"), "12.jpg");
  EXPECT_EQ(Util::getFileNameFromUrl("plain.png"), "plain.png");
  EXPECT_EQ(Util::getFileNameFromUrl("dir/"), "");
}

// The scaled forms are rounded to two decimals: 1234567 is 123.4567万 and becomes 123.46万. The
// eight-digit amount comes back in full.
TEST(UtilTest, ConvMoneyIU) {
  EXPECT_EQ(Util::convMoneyIU(999999), "999999");
  EXPECT_EQ(Util::convMoneyIU(1234567), "123.46万");
  EXPECT_EQ(Util::convMoneyIU(12345678), "12345678");
  EXPECT_EQ(Util::convMoneyIU(123456789), "1.23亿");
}

TEST(UtilTest, Utf8CountsAndCuts) {
  EXPECT_EQ(Util::utfstrlen("中文ab"), 4u);
  EXPECT_EQ(Util::utfstrlen("ab\xE4\xB8"), 4u);  // a cut-short character: one per byte
  EXPECT_EQ(Util::getUTFTextString("中文ab", 2), "中文");
  EXPECT_EQ(Util::getUTFTextString("中文ab", 9), "中文ab");
  // The limit here is in bytes, whereas getUTFTextString counts characters. Each Chinese character
  // takes three bytes, so 5 leaves room for one, and 7 for two plus the "a"; a character is never
  // split.
  EXPECT_EQ(Util::truncateUTF8String("中文ab", 5), "中");
  EXPECT_EQ(Util::truncateUTF8String("中文ab", 7), "中文a");
  EXPECT_EQ(Util::truncateUTF8String("中文ab", 0), "");
}

TEST(UtilTest, FontWidthEstimate) {
  EXPECT_EQ(Util::getFontWidth("中文ab", 10), 60);
  EXPECT_EQ(Util::getFontWidth("", 10), 0);
}

TEST(UtilTest, TimeFormatPadsToTwoDigits) {
  // 3725 is 1 × 3600 + 2 × 60 + 5. Two digits are a minimum, and hours do not roll over into days,
  // so 360000 seconds give "100".
  auto parts = Util::timeFormat(3725);
  EXPECT_EQ(parts.hours, "01");
  EXPECT_EQ(parts.minutes, "02");
  EXPECT_EQ(parts.seconds, "05");
  EXPECT_EQ(Util::timeFormat(0).seconds, "00");
  EXPECT_EQ(Util::timeFormat(360000).hours, "100");
}

}  // namespace
}  // namespace app
