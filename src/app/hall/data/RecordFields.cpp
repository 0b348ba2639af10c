/*
 * Lookup and conversion are kept apart: `field` finds a member, and the typed readers check its
 * JSON type before converting it. The `opt` readers report a missing or unsuitable value as an
 * empty optional; `text`, `integer` and `number` call them and put the fallback in its place.
 */
#include "app/hall/data/RecordFields.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace app::record {

// The pointer leads into `record` itself, so it must not outlive that object or a change to it. A
// member holding JSON null is still found; the readers' type checks turn it away.
const nlohmann::json* field(const nlohmann::json* record, std::string_view key) {
  if (record == nullptr || !record->is_object()) return nullptr;
  auto it = record->find(key);
  if (it == record->end()) return nullptr;
  return &*it;
}

std::optional<std::string> optText(const nlohmann::json* record, std::string_view key) {
  const nlohmann::json* value = field(record, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::string text(const nlohmann::json* record, std::string_view key, std::string_view fallback) {
  if (auto value = optText(record, key)) return std::move(*value);
  return std::string(fallback);
}

std::optional<std::int64_t> asInteger(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (value.is_number_float()) {
    // The checks must precede the cast, since converting an out-of-range double to an integer is
    // undefined. So 3.0 gives 3, while 3.5 gives nothing.
    double d = value.get<double>();
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 ||
        d >= 9223372036854775808.0) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

std::optional<std::int64_t> optInteger(const nlohmann::json* record, std::string_view key) {
  const nlohmann::json* value = field(record, key);
  if (value == nullptr) return std::nullopt;
  return asInteger(*value);
}

std::int64_t integer(const nlohmann::json* record, std::string_view key, std::int64_t fallback) {
  return optInteger(record, key).value_or(fallback);
}

std::optional<double> optNumber(const nlohmann::json* record, std::string_view key) {
  const nlohmann::json* value = field(record, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  // Integers are accepted too, but beyond 2^53 they may be rounded: 9007199254740993 reads as
  // 9007199254740992.0.
  return value->get<double>();
}

double number(const nlohmann::json* record, std::string_view key, double fallback) {
  return optNumber(record, key).value_or(fallback);
}

}  // namespace app::record
