/*
 * Pins the text helpers of ToolKit through tables of input and expected output, with single tests
 * for input that does not fit a table. The money cases fix when an amount is shortened and that
 * digits are cut, never rounded. The substring cases fix how text is counted in display units
 * rather than bytes, including text with broken UTF-8. Both tables feed their rows through a
 * parameterized fixture, and the PrintTo functions label a failing row.
 */
#include "app/hall/common/ToolKit.h"

#include "ExactText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace app {
namespace {

struct MoneyCase {
  long long value;
  const char* expected;
};

void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.value; }

class FormatMoneyTest : public ::testing::TestWithParam<MoneyCase> {};

// The number and the text form must agree, so each row checks both overloads.
TEST_P(FormatMoneyTest, CutsToOneDecimal) {
  EXPECT_EQ(ToolKit::formatMoney(GetParam().value), GetParam().expected);
  // The same digits as a text give the same money text.
  EXPECT_EQ(ToolKit::formatMoney(std::to_string(GetParam().value)), GetParam().expected);
}

// The length of the text picks the unit: up to six characters stay whole, seven or eight are given
// in 万, nine or more in 亿. So -99999 (six characters) stays, while -123456 (seven) is shortened
// though 123456 would not be. A zero decimal is dropped: 103456789 is 1.03亿, cut to 1.0 and shown
// as 1亿.
INSTANTIATE_TEST_SUITE_P(Cases, FormatMoneyTest,
                         ::testing::Values(MoneyCase{0, "0"}, MoneyCase{999999, "999999"},
                                           MoneyCase{1000000, "100万"}, MoneyCase{1234567, "123.4万"},
                                           MoneyCase{1209999, "120.9万"}, MoneyCase{10000000, "1000万"},
                                           MoneyCase{12345678, "1234.5万"}, MoneyCase{99999999, "9999.9万"},
                                           MoneyCase{100000000, "1亿"}, MoneyCase{123456789, "1.2亿"},
                                           MoneyCase{103456789, "1亿"}, MoneyCase{1234567890, "12.3亿"},
                                           // The minus sign counts as a character.
                                           MoneyCase{-123456, "-12.3万"}, MoneyCase{-99999, "-99999"},
                                           MoneyCase{-1234567, "-123.4万"}));

// "12a4567" is long enough to be shortened, so it shows that the whole text must be numeric, not
// just its start.
TEST(FormatMoneyTest, NonNumbersComeBackUnchanged) {
  EXPECT_EQ(ToolKit::formatMoney("abc"), "abc");
  EXPECT_EQ(ToolKit::formatMoney(""), "");
  EXPECT_EQ(ToolKit::formatMoney("12a4567"), "12a4567");
  EXPECT_EQ(ToolKit::formatMoney("-"), "-");
  EXPECT_EQ(ToolKit::formatMoney("1.5"), "1.5");
  EXPECT_EQ(ToolKit::formatMoney(std::nan("")), "nan");
}

// Rounding would turn 1234999.9 into 123.5万 and lift 999999.99 to 1000000, hence 100万. The last
// value lies beyond the signed 64-bit range.
TEST(FormatMoneyTest, FractionsAreCutNotRounded) {
  EXPECT_EQ(ToolKit::formatMoney(1234999.9), "123.4万");
  EXPECT_EQ(ToolKit::formatMoney(999999.99), "999999");
  EXPECT_EQ(ToolKit::formatMoney(12345678901234567890.0), "123456789012.3亿");
}

// As a signed number this value would be -1. Divided by 10^8 it is 184467440737.09, so the decimal
// is zero and disappears.
TEST(FormatMoneyTest, LargestUnsignedKeepsItsDigits) {
  EXPECT_EQ(ToolKit::formatMoney(18446744073709551615ull), "184467440737亿");
}

// 21 digits fit no 64-bit integer, so the text form must work without converting to one.
TEST(FormatMoneyTest, TextTooLongForSixtyFourBits) {
  EXPECT_EQ(ToolKit::formatMoney("123456789012345678901"), "1234567890123.4亿");
}

TEST(FormatMoneyTest, SecondFormUsesLatinSuffixes) {
  EXPECT_EQ(ToolKit::formatMoney1(1234567), "123.4w");
  EXPECT_EQ(ToolKit::formatMoney1(123456789), "1.2y");
  EXPECT_EQ(ToolKit::formatMoney1(999999), "999999");
}

struct CutCase {
  const char* name;
  std::string text;
  // Units count from 1; no value means that the text comes back whole, whatever the count. Start 0
  // stands before the first unit and uses up one of the count, so 0 with 5 keeps units 1 to 4.
  std::optional<int> start;
  int count;
  // Appended only when the end of the text was cut off.
  const char* suffix;
  std::string expected;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class SubUtfStrByCnTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(SubUtfStrByCnTest, KeepsUnitsFromStart) {
  const CutCase& c = GetParam();
  const test::ExactText text(c.text);
  EXPECT_EQ(ToolKit::subUtfStrByCn(text.view(), c.start, c.count, c.suffix), c.expected);
}

// A unit is one Chinese character, one capital, or two neighbouring lower-case letters or digits.
// "中文abc" is 中, 文, ab, c: four units, kept whole. "Ab中Cd" is A, b, 中, C, d: five, so the d goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubUtfStrByCnTest,
    ::testing::Values(
        // The hall's call: start 0, count 5, no suffix keeps at most four units.
        CutCase{"SixChinese", "一二三四五六", 0, 5, "", "一二三四"},
        CutCase{"EightLowerCaseAreFourUnits", "abcdefgh", 0, 5, "", "abcdefgh"},
        CutCase{"NineLowerCase", "abcdefghi", 0, 5, "", "abcdefgh"},
        CutCase{"ExactlyFourUnits", "中文abc", 0, 5, "", "中文abc"},
        CutCase{"CapitalsAreOneUnitEach", "ABCDEFG", 0, 5, "", "ABCD"},
        CutCase{"DigitsPairLikeLetters", "12345678910", 0, 5, "", "12345678"},
        // A lower-case letter before a Chinese character stands alone.
        CutCase{"Mixed", "a中bc文de", 0, 5, "", "a中bc文"},
        CutCase{"MixedCapitals", "Ab中Cd", 0, 5, "", "Ab中C"},
        CutCase{"SuffixWhenShortened", "一二三四五六七八", 0, 7, "..", "一二三四五六.."},
        CutCase{"NoSuffixWhenWhole", "一二三", 0, 7, "..", "一二三"},
        CutCase{"FromSecondUnit", "一二三四五六", 2, 2, "", "二三"},
        CutCase{"StartBeyondByteLength", "abc", 4, 5, "", ""},
        // Beyond the last unit but within the bytes: from the first byte to the end.
        CutCase{"StartBeyondLastUnit", "一二", 3, 1, "", "一二"},
        CutCase{"AbsentStart", "一二三四五六", std::nullopt, 5, "", "一二三四五六"},
        CutCase{"Empty", "", 0, 5, "", ""},
        // Characters cut short by the end of the text end there.
        CutCase{"TruncatedLastCharacter", "一二\xE4\xB8", 0, 5, "", "一二\xE4\xB8"},
        // The bytes of a character cut short stand alone: the lead byte is a unit, the
        // continuation byte another.
        CutCase{"TruncatedCharacterBytesStandAlone", "一二\xE4\xB8", 3, 1, "", "\xE4"},
        CutCase{"TruncatedCharacterTwoUnits", "一二\xE4\xB8", 3, 2, "", "\xE4\xB8"},
        CutCase{"CutBeforeTruncatedCharacter", "一二三四\xF0\x9F", 0, 5, "...", "一二三四..."},
        CutCase{"LoneLeadByte", "\xF0", 1, 1, "", "\xF0"},
        CutCase{"SixByteLeadAtEnd", "ab\xFC", 0, 5, "", "ab\xFC"},
        CutCase{"LeadByteBeyondFourBytesStandsAlone", "\xFC" "abcde" "fg", 2, 1, "", "ab"},
        CutCase{"BrokenCharacterDoesNotSwallowLetters", "\xE4" "ab" "中", 2, 1, "", "ab"},
        CutCase{"StrayContinuationBytesPair", "\x80\x81" "中", 2, 1, "", "中"}));

// The suffix is not added to an absent text either.
TEST(SubUtfStrByCnTest, AbsentTextGivesEmpty) {
  EXPECT_EQ(ToolKit::subUtfStrByCn(std::nullopt, 0, 5, ".."), "");
}

// Five characters with the colon third means that both parts are zero-padded. The time itself is
// not compared, since the clock moves on.
TEST(ToolKitTest, LocalTimeIsHoursAndMinutes) {
  const std::string text = ToolKit::getLocalTimeStr();
  ASSERT_EQ(text.size(), 5u);
  EXPECT_EQ(text[2], ':');
}

}  // namespace
}  // namespace app
