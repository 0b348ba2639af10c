#pragma once
// Checked reads of the fields of a record the server sent.
//
// A record is a JSON object as it came off the wire. Each reader gives its fallback when the
// record is absent (a null pointer), is not an object, lacks the field, or holds the field
// with another JSON type: a text field never turns a number into text, and a number field
// never parses text. Only the record classes of this folder include this header.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app::record {

// The field itself, or null when the record or the field is missing.
const nlohmann::json* field(const nlohmann::json* record, std::string_view key);

std::optional<std::string> optText(const nlohmann::json* record, std::string_view key);
std::string text(const nlohmann::json* record, std::string_view key, std::string_view fallback);

// A whole number: an integer, or a decimal with no fractional part that fits in 64 bits.
std::optional<std::int64_t> optInteger(const nlohmann::json* record, std::string_view key);
std::int64_t integer(const nlohmann::json* record, std::string_view key, std::int64_t fallback);

// Any JSON number, as a double.
std::optional<double> optNumber(const nlohmann::json* record, std::string_view key);
double number(const nlohmann::json* record, std::string_view key, double fallback);

// The whole-number value of a JSON value (same rule as `optInteger`).
std::optional<std::int64_t> asInteger(const nlohmann::json& value);

}  // namespace app::record
