#pragma once
// Money and nickname formatting shown on seat badges and in the friend-room windows.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace app::ToolKit {

// Money text of a whole number, cut (never rounded) to one decimal:
//   up to 6 characters    the number itself           999999    -> "999999"
//   7 or 8 characters     ten-thousands with "万"     1234567   -> "123.4万", 1000000 -> "100万"
//   9 or more characters  hundred-millions with "亿"  123456789 -> "1.2亿"
// A minus sign counts as one character. The decimal is left out when it is 0.
std::string formatMoney(std::int64_t value);
// Money is whole: a fractional value is cut to its whole part first. A value that is not a
// number (NaN, an infinity) comes back as its plain text.
std::string formatMoney(double value);
// A text holding a whole number (an optional minus sign and digits, nothing else) is formatted
// as that number; any other text comes back unchanged.
std::string formatMoney(std::string_view text);
inline std::string formatMoney(const char* text) { return formatMoney(std::string_view(text ? text : "")); }
// Any other whole-number type (an unsigned value too large for 64 signed bits keeps its digits).
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string formatMoney(T value) {
  if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
    return formatMoney(std::string_view(std::to_string(value)));
  } else {
    return formatMoney(static_cast<std::int64_t>(value));
  }
}

// As formatMoney, with the suffixes "w" and "y" in place of "万" and "亿".
std::string formatMoney1(std::int64_t value);

// Cuts a nickname by display units, so that Chinese and Latin names take about the same room.
// A unit is one multi-byte character (a byte from 192 up followed by the continuation bytes it
// announces), one byte from 64 to 90 ('@' and capitals), or any other byte paired with the next
// when that one is also such a byte (two lower-case letters or digits make one unit). A lead
// byte whose character is cut short by the end of the text, or broken, is a unit of its own
// and the bytes after it are walked as they are, so nothing past the end is ever read. The
// result holds units `start` to `start + count - 1` (beginning at the first unit when `start`
// is below 1 or beyond the last unit), and `suffix` is appended when the result is shorter
// than the text. Absent text gives ""; absent start gives the text unchanged; a start beyond
// the text's byte length gives "".
std::string subUtfStrByCn(std::optional<std::string_view> text, std::optional<int> start, int count,
                          std::string_view suffix);

// The local time as "HH:MM".
std::string getLocalTimeStr();

}  // namespace app::ToolKit
