/*
 * Reads the options of a friend room from one shared, immutable JSON document, field by field when
 * asked. The round count needs the most care, because it may arrive as text: numberOf turns it
 * into a double and roS narrows that to an integer, with 0 for anything it cannot use.
 */
#include "app/hall/friendRoom/FriendRoomSelectInfo.h"

#include <charconv>
#include <cmath>

#include "app/hall/common/Util.h"
#include "engine/util/Json.h"

namespace app {
namespace {

// A number, or the text of a decimal number with optional blanks around it.
std::optional<double> numberOf(const nlohmann::json& value) {
  if (value.is_number()) return engine::jsonAsDouble(value);
  if (!value.is_string()) return std::nullopt;
  std::string_view text = value.get_ref<const std::string&>();
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars takes a leading minus but no plus, so the plus goes first: " +8 " becomes "8".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The parse must reach the last character: "8a" stops at the "a" and yields nothing rather than
  // 8.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

FriendRoomSelectInfo::FriendRoomSelectInfo(const nlohmann::json& body)
    : m_data(std::make_shared<const nlohmann::json>(body)) {}

std::optional<std::int64_t> FriendRoomSelectInfo::re() const {
  if (!engine::jsonHas(*m_data, "re")) return std::nullopt;
  return engine::jsonAsInt64(m_data->at("re"));
}

std::int64_t FriendRoomSelectInfo::roS() const {
  if (!engine::jsonHas(*m_data, "roS")) return 0;
  const std::optional<double> rounds = numberOf(m_data->at("roS"));
  // Converting a double outside the int64 range is undefined, so the bound is tested before the
  // cast. Text such as "inf" or "nan" also parses as a number and is stopped here.
  if (!rounds || !std::isfinite(*rounds) || std::fabs(*rounds) >= 9.0e18) return 0;
  return static_cast<std::int64_t>(*rounds);
}

std::vector<std::string> FriendRoomSelectInfo::wa() const {
  // get_ref throws on a value that is not a string, so the type is checked first.
  if (!engine::jsonHas(*m_data, "wa") || !m_data->at("wa").is_string()) {
    return Util::analyzeString_2(std::nullopt);
  }
  return Util::analyzeString_2(m_data->at("wa").get_ref<const std::string&>());
}

const nlohmann::json& FriendRoomSelectInfo::ji() const {
  static const nlohmann::json kAbsent;
  return engine::jsonHas(*m_data, "ji") ? m_data->at("ji") : kAbsent;
}

std::string FriendRoomSelectInfo::niN() const { return engine::jsonString(*m_data, "niN"); }

const nlohmann::json& FriendRoomSelectInfo::data() const { return *m_data; }

}  // namespace app
