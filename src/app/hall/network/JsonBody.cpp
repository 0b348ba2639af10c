#include "app/hall/network/JsonBody.h"

namespace app {
namespace {

using Json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// The library's own DOM builder with a depth limit in front of it. sax_parse is a template
// over the handler type, so these calls are resolved statically and cost nothing extra.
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
  bool enter() { return ++m_depth <= kMaxBodyDepth; }

  int m_depth = 0;
};

const Json& nullJson() {
  static const Json value;
  return value;
}

}  // namespace

Json decodeJsonText(std::string_view text) {
  // The parser takes a NUL byte outside a string for the end of the text and would accept
  // whatever came before it. As in the engine's decoder, NULs at the very end (a C-style
  // terminator) are tolerated and a NUL anywhere else makes the text invalid.
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  if (text.empty() || text.find('\0') != std::string_view::npos) return Json();
  Json root;
  DepthLimitedParser parser(root);
  if (!Json::sax_parse(text, &parser, Json::input_format_t::json, true, false) ||
      parser.is_errored()) {
    return Json();
  }
  return root;
}

Json decodeBody(const std::optional<std::string>& content) {
  return content ? decodeJsonText(*content) : Json();
}

std::optional<std::string> encodeBody(const Json& record) {
  if (record.is_null() || record.is_discarded()) return std::nullopt;
  try {
    return record.dump();
  } catch (const Json::exception&) {
    return std::nullopt;  // a text value that is not UTF-8
  }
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
