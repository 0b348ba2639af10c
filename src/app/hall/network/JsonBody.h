#pragma once
// JSON bodies of the protocol: decoding at dispatch, encoding for sending, and checked
// access to fields. This header pulls in nlohmann/json.hpp, so only protocol .cpp files
// include it; headers use nlohmann/json_fwd.hpp.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

// Bodies nest a few levels at most. Anything deeper is refused at decoding, so that no
// later copy, comparison or dump of a body (all recursive in the JSON library) can run the
// stack out on a hostile message.
inline constexpr int kMaxBodyDepth = 64;

// The decoded body: null when there is no text, the text is not valid JSON (a NUL byte
// other than trailing ones counts as invalid), or it nests deeper than kMaxBodyDepth. One pass
// of the library's parser: the depth is counted as the value is built.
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
