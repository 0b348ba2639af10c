#include "engine/util/Json.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// The library's own DOM builder with the depth limit in front of it: one pass, the depth
// counted as the value is built. sax_parse is a template over the handler type, so these
// calls are resolved statically and cost nothing extra.
class DepthLimitedParser : public DomParser {
 public:
  explicit DepthLimitedParser(Json& root) : DomParser(root, false) {}

  bool start_object(std::size_t n) { return enter() && DomParser::start_object(n); }
  bool end_object() {
    --m_depth;
    return DomParser::end_object();
  }
  bool start_array(std::size_t n) { return enter() && DomParser::start_array(n); }
  bool end_array() {
    --m_depth;
    return DomParser::end_array();
  }

 private:
  bool enter() { return ++m_depth <= kMaxJsonDepth; }

  int m_depth = 0;
};

const Json* member(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

}  // namespace

std::optional<Json> decodeJson(std::string_view text) {
  // The parser stops at a NUL byte as if the text ended there, which would accept whatever
  // comes before it. A C-style terminator at the end is tolerated; a NUL anywhere else is not
  // JSON.
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  if (text.empty() || text.find('\0') != std::string_view::npos) return std::nullopt;
  Json root;
  DepthLimitedParser parser(root);
  if (!Json::sax_parse(text, &parser, Json::input_format_t::json, true, false) || parser.is_errored()) {
    return std::nullopt;
  }
  return root;
}

std::string encodeJson(const Json& value) {
  if (value.is_null()) return "{}";
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> encodeJsonExact(const Json& value) {
  if (value.is_discarded()) return std::nullopt;
  try {
    return value.dump();
  } catch (const Json::exception&) {
    return std::nullopt;  // a text that is not UTF-8
  }
}

std::optional<std::int64_t> jsonAsInt64(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return static_cast<std::int64_t>(u);
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // -2^63 is exact as a double; 2^63 is not in range, hence the half-open test.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -0x1p63 || d >= 0x1p63) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

std::optional<double> jsonAsDouble(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

int jsonInt(const Json& obj, std::string_view key, int def) {
  const Json* v = member(obj, key);
  if (!v) return def;
  const auto n = jsonAsInt64(*v);
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(*n);
}

std::int64_t jsonInt64(const Json& obj, std::string_view key, std::int64_t def) {
  const Json* v = member(obj, key);
  if (!v) return def;
  return jsonAsInt64(*v).value_or(def);
}

double jsonDouble(const Json& obj, std::string_view key, double def) {
  const Json* v = member(obj, key);
  if (!v) return def;
  return jsonAsDouble(*v).value_or(def);
}

bool jsonBool(const Json& obj, std::string_view key, bool def) {
  const Json* v = member(obj, key);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

std::string jsonString(const Json& obj, std::string_view key, std::string_view def) {
  const Json* v = member(obj, key);
  if (v && v->is_string()) return v->get_ref<const std::string&>();
  return std::string(def);
}

const Json& jsonObject(const Json& obj, std::string_view key) {
  static const Json kEmptyObject = Json::object();
  const Json* v = member(obj, key);
  return v && v->is_object() ? *v : kEmptyObject;
}

const Json& jsonArray(const Json& obj, std::string_view key) {
  static const Json kEmptyArray = Json::array();
  const Json* v = member(obj, key);
  return v && v->is_array() ? *v : kEmptyArray;
}

bool jsonHas(const Json& obj, std::string_view key) { return member(obj, key) != nullptr; }

}  // namespace engine
