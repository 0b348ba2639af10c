#include "app/common/SecretMask.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include <fmt/format.h>

#include "engine/util/Json.h"

namespace app {
namespace {

using Json = engine::Json;

bool containsNoCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t j = 0; j < word.size() && same; ++j) {
      same = std::tolower(static_cast<unsigned char>(text[i + j])) == word[j];
    }
    if (same) return true;
  }
  return false;
}

// `pa` carries a password in the login request and reply and in the account services
// (activation, password change and reset).
bool paIsPassword(int command) {
  return command == 10020 || command == 10021 || (command >= 50000 && command <= 50999);
}

// `ac` is the account of the login request and reply: a WeChat open id, a visitor id or a saved
// account name, all kept with the credentials.
bool acIsAccount(int command) { return command == 10020 || command == 10021; }

bool isSecretKey(int command, std::string_view key, const Json& value) {
  static constexpr std::array<std::string_view, 5> kWords = {"pwd", "password", "token",
                                                             "secret", "openid"};
  static constexpr std::array<std::string_view, 7> kExact = {"neP",  "auC", "veC",       "neVC",
                                                             "seRP", "boS", "bodyString"};
  if (std::find(kExact.begin(), kExact.end(), key) != kExact.end()) return true;
  if (key == "code") return value.is_string();
  if (key == "pa") return paIsPassword(command);
  if (key == "ac") return acIsAccount(command);
  return std::any_of(kWords.begin(), kWords.end(),
                     [&](std::string_view w) { return containsNoCase(key, w); });
}

// Builds the masked copy itself rather than copying the body, so the walk is bounded by
// the JSON policy's depth whatever the caller passes.
Json masked(int command, const Json& value, int depth) {
  if (!value.is_structured()) return value;
  if (depth >= engine::kMaxJsonDepth) return "(too deep)";
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& item : value) out.push_back(masked(command, item, depth + 1));
    return out;
  }
  Json out = Json::object();
  for (auto it = value.begin(); it != value.end(); ++it) {
    out[it.key()] = isSecretKey(command, it.key(), it.value())
                        ? Json(kMaskedValue)
                        : masked(command, it.value(), depth + 1);
  }
  return out;
}

}  // namespace

Json maskSecrets(int command, const Json& body) { return masked(command, body, 0); }

std::string maskedBodyText(int command, const std::optional<std::string>& content) {
  if (!content) return "(none)";
  const std::optional<Json> body = engine::decodeJson(*content);
  if (!body) return fmt::format("({} bytes, not JSON)", content->size());
  return maskSecrets(command, *body).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace app
