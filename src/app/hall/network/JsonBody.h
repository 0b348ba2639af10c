#pragma once
// JSON bodies of the protocol: decoding at dispatch, encoding for sending, and checked
// access to fields. This header pulls in nlohmann/json.hpp, so only protocol .cpp files
// include it; headers use nlohmann/json_fwd.hpp.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/util/Json.h"

namespace app {

// Bodies follow the engine's one JSON policy (engine/util/JsonFwd.h: nesting limit, NUL bytes,
// invalid UTF-8), here with the protocol's forms of "nothing".

// The decoded body: null when there is no text or the text is not JSON under that policy.
nlohmann::json decodeJsonText(std::string_view text);
nlohmann::json decodeBody(const std::optional<std::string>& content);

// The body text of a record to send: "{}" for a record without fields; nothing for an absent
// (null) record or one that cannot be written as JSON (a text that is not UTF-8).
std::optional<std::string> encodeBody(const nlohmann::json& record);

// The field of a record, or null when the value is not a record or lacks the key.
const nlohmann::json& jsonField(const nlohmann::json& record, std::string_view key);

// The body as a record: itself when it is one, else an empty record.
const nlohmann::json& asRecord(const nlohmann::json& body);

}  // namespace app
