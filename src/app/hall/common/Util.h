#pragma once
// List and template operations shared by the hall and the friend-room windows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::Util {

// Cuts `text` at every occurrence of `separator`. Empty pieces stay: two separators in a row
// give an empty piece between them, and "" gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator);

// A bar-list ("a|b|c", the room configuration's option lists): absent text or "" gives no
// item, otherwise the pieces of `split` at '|', empty pieces kept ("a||b|" has four).
std::vector<std::string> analyzeString_2(std::optional<std::string_view> text);

// One piece of a reward list "id:num|id:num".
struct IdNum {
  std::string id;
  std::optional<std::string> num;  // absent when the piece has no ':'
  bool operator==(const IdNum&) const = default;
};
// Absent text or "" gives no item; otherwise each piece of `split` at '|' split again at ':'.
std::vector<IdNum> analyzeString(std::optional<std::string_view> text);

// Fills a template: while `pattern` still occurs and a next value is left, its first
// occurrence is replaced by that value, values in order. Values are inserted as literal
// text and the search goes on after each inserted value, so a value that itself contains the
// pattern is never rewritten by the next one. Occurrences beyond the last value stay; an
// empty pattern leaves the text unchanged.
std::string replaceFindInfo(std::string_view text, std::string_view pattern,
                            const std::vector<std::string>& values);

// The part of an address after its last '/' (the whole address when it has none).
std::string getFileNameFromUrl(std::string_view url);

// 1000000 to 9999999: in ten-thousands with two decimals and "万"; 100000000 and above: in
// hundred-millions with two decimals and "亿"; anything else: the whole number.
std::string convMoneyIU(std::int64_t value);

// Number of characters of a UTF-8 text (a malformed byte counts as one character).
std::size_t utfstrlen(std::string_view text);
// The shortest head of `text` that holds `count` whole characters (all of it when it has fewer).
std::string getUTFTextString(std::string_view text, std::size_t count);
// At most `maxBytes` bytes of `text`, backing off so that no character is cut in two.
std::string truncateUTF8String(std::string_view text, std::size_t maxBytes);

// An estimated width: the font size times (2 per three-byte character plus 1 per one-byte
// character); other characters are not counted.
int getFontWidth(std::string_view text, int fontSize);

// Seconds as hours, minutes and seconds, each at least two digits ("01", "05", "09").
struct TimeParts {
  std::string hours;
  std::string minutes;
  std::string seconds;
};
TimeParts timeFormat(std::int64_t seconds);

}  // namespace app::Util
