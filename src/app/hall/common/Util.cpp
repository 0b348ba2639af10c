/*
 * Turns delimited configuration text into lists, fills templates and formats money, time and UTF-8
 * text for display. The list parsers are built on `split`, and the character-level work is left to
 * the engine's UTF-8 helpers. The functions keep no state and return values of their own.
 */
#include "app/hall/common/Util.h"

#include "engine/util/Utf8.h"

#include <fmt/format.h>

#include <algorithm>

namespace app::Util {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    if (at == std::string_view::npos) {
      // After a trailing separator `from` equals the length, where `substr` is still valid and
      // yields the final empty piece.
      pieces.emplace_back(text.substr(from));
      return pieces;
    }
    pieces.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
}

std::vector<std::string> analyzeString_2(std::optional<std::string_view> text) {
  if (!text || text->empty()) return {};
  return split(*text, '|');
}

std::vector<IdNum> analyzeString(std::optional<std::string_view> text) {
  std::vector<IdNum> items;
  if (!text || text->empty()) return items;
  for (const std::string& piece : split(*text, '|')) {
    std::vector<std::string> parts = split(piece, ':');
    // `split` returns at least one piece, so `parts[0]` exists. "5:10|7|8:2:9" gives 5 with "10",
    // 7 without a number, and 8 with "2"; anything after a second ':' is dropped. "5:" gives a
    // number that is present but empty.
    IdNum item{std::move(parts[0]), std::nullopt};
    if (parts.size() > 1) item.num = std::move(parts[1]);
    items.push_back(std::move(item));
  }
  return items;
}

std::string replaceFindInfo(std::string_view text, std::string_view pattern,
                            const std::vector<std::string>& values) {
  std::string result(text);
  // An empty pattern would match at every position, inserting all the values at the front.
  if (pattern.empty()) return result;
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = result.find(pattern, from);
    if (at == std::string::npos) break;
    result.replace(at, pattern.size(), value);
    // With "%s-%s" and the values "%s" and "b", the search resumes at 2, past the inserted text,
    // and gives "%s-b".
    from = at + value.size();
  }
  return result;
}

std::string getFileNameFromUrl(std::string_view url) {
  // An address ending in '/' gives an empty name; a query string stays part of it.
  const std::size_t slash = url.rfind('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::string convMoneyIU(std::int64_t value) {
  // 1234567 gives "123.46万", while 10000000 to 99999999 fall between the two ranges and print in
  // full.
  if (value >= 1'000'000 && value <= 9'999'999) {
    return fmt::format("{:.2f}万", static_cast<double>(value) / 10'000.0);
  }
  if (value >= 100'000'000) {
    return fmt::format("{:.2f}亿", static_cast<double>(value) / 100'000'000.0);
  }
  return std::to_string(value);
}

std::size_t utfstrlen(std::string_view text) { return engine::utf8Length(text); }

std::string getUTFTextString(std::string_view text, std::size_t count) {
  return std::string(engine::utf8Prefix(text, count));
}

std::string truncateUTF8String(std::string_view text, std::size_t maxBytes) {
  return std::string(engine::utf8CutBytes(text, maxBytes));
}

int getFontWidth(std::string_view text, int fontSize) {
  int units = 0;
  for (std::string_view character : engine::Utf8Chars(text)) {
    // The size is the character's byte count: "中a" at font size 20 gives (2 + 1) * 20 = 60.
    if (character.size() == 3) units += 2;
    if (character.size() == 1) units += 1;
  }
  return fontSize * units;
}

TimeParts timeFormat(std::int64_t seconds) {
  // Negative input counts as zero. 3725 gives "01", "02", "05"; hours do not wrap at a day, so
  // 360000 gives "100".
  seconds = std::max<std::int64_t>(seconds, 0);
  return TimeParts{fmt::format("{:02d}", seconds / 3600), fmt::format("{:02d}", seconds / 60 % 60),
                   fmt::format("{:02d}", seconds % 60)};
}

}  // namespace app::Util
