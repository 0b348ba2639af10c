#include "app/hall/common/ToolKit.h"

#include "engine/util/Utf8.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <vector>

namespace app::ToolKit {
namespace {

// The length rules of the money text, applied to a number's decimal text.
std::string moneyText(const std::string& digits, std::string_view tenThousands,
                      std::string_view hundredMillions) {
  const std::size_t length = digits.size();
  if (length <= 6) return digits;
  const std::size_t keep = length <= 8 ? length - 4 : length - 8;
  std::string out = digits.substr(0, keep);
  if (digits[keep] != '0') {
    out += '.';
    out += digits[keep];
  }
  out += length <= 8 ? tenThousands : hundredMillions;
  return out;
}

bool isOtherByte(unsigned char byte) { return byte < 64 || (byte >= 91 && byte <= 191); }

}  // namespace

std::string formatMoney(std::int64_t value) { return moneyText(std::to_string(value), "万", "亿"); }

std::string formatMoney1(std::int64_t value) { return moneyText(std::to_string(value), "w", "y"); }

std::string formatMoney(double value) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  const double whole = std::trunc(value);
  // Beyond the 64-bit range the decimal text of the double itself still has its digits.
  if (whole >= 9.2e18 || whole <= -9.2e18) return moneyText(fmt::format("{:.0f}", whole), "万", "亿");
  return formatMoney(static_cast<std::int64_t>(whole));
}

std::string formatMoney(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty()) return std::string(text);
  for (char c : digits) {
    if (c < '0' || c > '9') return std::string(text);
  }
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end) {
    // Too long for 64 bits: its digits are still a number's decimal text.
    return moneyText(std::string(text), "万", "亿");
  }
  return formatMoney(value);
}

std::string subUtfStrByCn(std::optional<std::string_view> text, std::optional<int> start, int count,
                          std::string_view suffix) {
  if (!text) return "";
  const std::string_view s = *text;
  if (!start) return std::string(s);
  const std::size_t size = s.size();
  if (*start > 0 && static_cast<std::size_t>(*start) > size) return "";

  // The byte offset at which each unit begins, in order.
  std::vector<std::size_t> units;
  units.reserve(size);
  std::size_t at = 0;
  while (at < size) {
    units.push_back(at);
    const auto byte = static_cast<unsigned char>(s[at]);
    if (byte >= 192) {
      // A whole character when its bytes are all there; a lead byte without them stands alone.
      at += engine::utf8CharLength(s, at);
    } else if (byte >= 64 && byte <= 90) {
      at += 1;
    } else if (at + 1 < size && isOtherByte(static_cast<unsigned char>(s[at + 1]))) {
      at += 2;
    } else {
      at += 1;
    }
  }

  // Unit numbers count from 1; a unit that does not exist begins the result at the start
  // of the text and ends it at the end of the text.
  const auto unitOffset = [&](long long number, std::size_t otherwise) {
    if (number < 1 || number > static_cast<long long>(units.size())) return otherwise;
    return units[static_cast<std::size_t>(number - 1)];
  };
  const std::size_t begin = unitOffset(*start, 0);
  const std::size_t end = unitOffset(static_cast<long long>(*start) + count, size);
  std::string result = end > begin ? std::string(s.substr(begin, end - begin)) : std::string();
  if (result.size() < size) result += suffix;
  return result;
}

std::string getLocalTimeStr() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return fmt::format("{:02d}:{:02d}", local.tm_hour, local.tm_min);
}

}  // namespace app::ToolKit
