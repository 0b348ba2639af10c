/*
 * Turns one row of the result body into the fields of a ScoreItem. readRow drives it: single
 * values go through the engine's typed readers, the round's total through textOf, and the lists
 * through listOf, which hands each entry to a small reader that may refuse it. No error is
 * reported to the caller; a value of the wrong kind ends as a default or a dropped entry.
 */
#include "app/games/rizirave/mediator/game/data/ScoreItem.h"

#include "engine/util/Json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

namespace app::rizirave {

namespace {

// A number of the row as text; text stays as it is.
std::string textOf(const engine::Json& row, std::string_view key, std::string_view def) {
  if (!row.is_object()) return std::string(def);
  auto it = row.find(key);
  if (it == row.end()) return std::string(def);
  if (it->is_string()) return it->get<std::string>();
  // Tried before the double, so a whole total keeps all its digits.
  if (auto whole = engine::jsonAsInt64(*it)) return fmt::format("{}", *whole);
  if (auto number = engine::jsonAsDouble(*it)) return fmt::format("{}", *number);
  return std::string(def);
}

// An entry for which `read` returns nothing is dropped and the later ones move up. asScore returns
// a value for each entry, so it drops none.
template <typename T, typename Read>
std::vector<T> listOf(const engine::Json& row, std::string_view key, Read read) {
  std::vector<T> out;
  for (const auto& item : engine::jsonArray(row, key)) {
    if (auto value = read(item)) out.push_back(static_cast<T>(*value));
  }
  return out;
}

std::optional<std::int64_t> asInt(const engine::Json& v) { return engine::jsonAsInt64(v); }
// A value of the score lists (PoS, adPS) beside its item's name: a number, or a text that reads
// wholly as one ("4"); anything else reads 0, so a value never slides under the next name.
std::optional<double> asScore(const engine::Json& v) {
  if (auto number = engine::jsonAsDouble(v)) return number;
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    double parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // "4.5" gives 4.5; "4x" parses as 4 but stops short of the end, so it falls to 0, as does
    // "inf".
    if (error == std::errc() && end == text.data() + text.size() && std::isfinite(parsed)) return parsed;
  }
  return 0.0;
}
std::optional<std::string> asText(const engine::Json& v) {
  if (v.is_string()) return v.get<std::string>();
  return std::nullopt;
}

}  // namespace

// Lists are replaced, not appended to, so a second call leaves no old entries in them.
void ScoreItem::readRow(const engine::Json& row) {
  using engine::jsonDouble;
  using engine::jsonInt;
  userId = engine::jsonInt64(row, "usID");
  nickName = engine::jsonString(row, "niN");
  totalGold = textOf(row, "toG", "0");
  totalCash = jsonDouble(row, "taC");
  lastCard = jsonInt(row, "laC");
  broke = jsonInt(row, "ba");
  totalFan = jsonInt(row, "toF");
  totalScore = jsonDouble(row, "toS");
  totalMutil = jsonInt(row, "toM");
  anGang = jsonInt(row, "anG");
  gang = jsonInt(row, "ga");
  result = jsonInt(row, "re");
  totalHuGold = jsonDouble(row, "toHG");
  totalGangGold = jsonDouble(row, "toGG");
  totalPaoGold = jsonDouble(row, "toPG");
  closeCards = listOf<int>(row, "clC", asInt);
  policyName = listOf<std::string>(row, "PoN", asText);
  policyScore = listOf<double>(row, "PoS", asScore);
  addPolicyName = listOf<std::string>(row, "adPN", asText);
  addPolicyScore = listOf<double>(row, "adPS", asScore);
}

}  // namespace app::rizirave
