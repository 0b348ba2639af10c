#pragma once
// How the account and ranking windows show the server's values: a text as it is, an integer in
// decimal, any other number in its shortest form, and "" for anything else or a missing key.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace app::RecordText {

std::string of(const nlohmann::json& value);
// The value of `key` in a record ("" when the record is none or lacks the key).
std::string field(const nlohmann::json& record, const char* key);
// The value as money text (ToolKit::formatMoney); "" when missing.
std::string money(const nlohmann::json& record, const char* key);
// An integer value (a number without fraction, or a text that reads as one); nothing otherwise.
std::optional<long long> integer(const nlohmann::json& record, const char* key);
// A list value: the array, or null when the key is missing or holds no list.
const nlohmann::json* list(const nlohmann::json& record, const char* key);
// A place in a ranking: its number, "未上榜" for -1 and for a value that is no integer.
std::string rank(const nlohmann::json& record, const char* key);

}  // namespace app::RecordText
