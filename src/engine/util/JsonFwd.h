#pragma once
// JSON helpers, declared over nlohmann's forward header so that any header may name them.
// The .cpp files that build or walk values include engine/util/Json.h for the full type.
//
// Decoding never throws: bad text gives an absent value. Reading a field goes through the
// checked accessors below, which give the caller's default when the field is absent or of
// the wrong type. Type rules of the accessors:
// - jsonInt / jsonInt64: a JSON integer in range, or a double with an integral value in range
//   (7.0 counts as 7, 7.5 does not). A string "7" and a boolean are not integers.
// - jsonDouble: any JSON number.
// - jsonBool: only true and false (0 and 1 are numbers, not booleans).
// - jsonString: only strings (a number is not turned into text).
// - jsonObject / jsonArray: a reference to the member, or to a shared empty object or array.
// The container argument may itself be of any type; a non-object gives the defaults.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;

// The one policy for JSON text, shared by the wire, the stores, the layouts and the host bridge:
// - Nesting: arrays and objects deeper than kMaxJsonDepth are refused while the value is built
//   (no later copy, comparison or dump of a hostile value, all recursive, can run the stack
//   out). Messages nest a few levels, layouts a dozen.
// - NUL bytes: those at the very end are ignored (a C-style terminator); one anywhere else
//   makes the text invalid (the parser would take it for the end and accept what came before).
// - Invalid UTF-8: text that holds it is not JSON. A value holding it is never written as it
//   is: encodeJsonExact refuses it (what goes on the wire or into a store), encodeJson writes
//   replacement characters (what a log line or the host shows).
inline constexpr int kMaxJsonDepth = 64;

// Absent for text that is not one whole JSON value under the policy above.
std::optional<Json> decodeJson(std::string_view text);

// Compact text. A null value at the top is an empty record and is written "{}" (a record that
// was created but never filled); an empty object is "{}", an empty array "[]". Text that is
// not valid UTF-8 is written with replacement characters rather than failing.
std::string encodeJson(const Json& value);
// Compact text of the value as it is (a null is "null"), or nothing when a text in it is not
// valid UTF-8.
std::optional<std::string> encodeJsonExact(const Json& value);

// The same value conversions, on a value rather than on a field of an object.
std::optional<std::int64_t> jsonAsInt64(const Json& value);
std::optional<double> jsonAsDouble(const Json& value);

int jsonInt(const Json& obj, std::string_view key, int def = 0);
std::int64_t jsonInt64(const Json& obj, std::string_view key, std::int64_t def = 0);
double jsonDouble(const Json& obj, std::string_view key, double def = 0.0);
bool jsonBool(const Json& obj, std::string_view key, bool def = false);
std::string jsonString(const Json& obj, std::string_view key, std::string_view def = {});
const Json& jsonObject(const Json& obj, std::string_view key);
const Json& jsonArray(const Json& obj, std::string_view key);
// True when the object has the key, whatever its value's type.
bool jsonHas(const Json& obj, std::string_view key);

}  // namespace engine
