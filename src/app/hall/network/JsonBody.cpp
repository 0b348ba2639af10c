/*
 * Converts body text to JSON and back and reads fields without throwing on a missing key or a
 * wrong type. Failures come out as null, so lookups can be chained unchecked.
 */
#include "app/hall/network/JsonBody.h"

namespace app {
namespace {

using Json = nlohmann::json;

// Static because jsonField() returns a reference, which has to outlive the call.
const Json& nullJson() {
  static const Json value;
  return value;
}

}  // namespace

Json decodeJsonText(std::string_view text) { return engine::decodeJson(text).value_or(Json()); }

Json decodeBody(const std::optional<std::string>& content) {
  return content ? decodeJsonText(*content) : Json();
}

std::optional<std::string> encodeBody(const Json& record) {
  if (record.is_null()) return std::nullopt;
  return engine::encodeJsonExact(record);
}

const Json& jsonField(const Json& record, std::string_view key) {
  if (!record.is_object()) return nullJson();
  const auto it = record.find(key);
  return it == record.end() ? nullJson() : *it;
}

const Json& asRecord(const Json& body) {
  static const Json empty = Json::object();
  return body.is_object() ? body : empty;
}

}  // namespace app
