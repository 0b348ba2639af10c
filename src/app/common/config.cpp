/*
 * Reads and writes Config members by name through one table of member pointers. applyAssignment
 * splits its text and passes both halves to applyOverride, which finds the row and converts the
 * value by the member's type; valueText goes the other way through the same table. A value is
 * parsed before anything is written, so a refused one leaves the object as it was.
 */
#include "app/common/config.h"

#include "app/common/Singletons.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <type_traits>
#include <variant>

namespace app {
namespace {

using Member = std::variant<int Config::*, bool Config::*, std::string Config::*>;

// The pointer to member is tied to no object: it reaches a value only when combined with this. A
// setting of a fourth type needs a new alternative in Member and a branch in both visitors below.
struct Setting {
  std::string_view name;
  Member member;
};

// The name text is made from the member's own identifier, so the two cannot drift apart:
// MJ_SETTING(OS) gives {"OS", &Config::OS}. A member without a row is unknown to applyOverride,
// valueText and names.
#define MJ_SETTING(name) Setting{#name, &Config::name}

// One row per setting, so `--set` and `valueText` reach every member by its own name.
const std::array kSettings{
    MJ_SETTING(DEBUG),
    MJ_SETTING(DEBUG_FPS),
    MJ_SETTING(DEBUG_MEM),
    MJ_SETTING(LOAD_DEPRECATED_API),
    MJ_SETTING(LOAD_SHORTCODES_API),
    MJ_SETTING(CONFIG_SCREEN_ORIENTATION),
    MJ_SETTING(CONFIG_SCREEN_WIDTH),
    MJ_SETTING(CONFIG_SCREEN_HEIGHT),
    MJ_SETTING(CONFIG_SCREEN_AUTOSCALE),
    MJ_SETTING(SERVER_IP),
    MJ_SETTING(SERVIER_PORT),
    MJ_SETTING(SERVER_IP_DEV),
    MJ_SETTING(SERVER_IP_TEST),
    MJ_SETTING(IMEI),
    MJ_SETTING(MAC),
    MJ_SETTING(MODEL),
    MJ_SETTING(OS),
    MJ_SETTING(SPID),
    MJ_SETTING(VERSION),
    MJ_SETTING(NETMODE),
    MJ_SETTING(WX_OPENID),
    MJ_SETTING(WX_NAME),
    MJ_SETTING(WX_SEX),
    MJ_SETTING(WX_PR),
    MJ_SETTING(WX_CITY),
    MJ_SETTING(WX_CO),
    MJ_SETTING(WX_HEAD),
    MJ_SETTING(IS_ANDROID_STORE),
    MJ_SETTING(IS_IOS),
    MJ_SETTING(CONFIG_GAEMID),
    MJ_SETTING(WX_APP_ID),
    MJ_SETTING(WX_API_BASE),
    MJ_SETTING(VERIFY_PLACEHOLDER),
    MJ_SETTING(SERVICE_QQ),
    MJ_SETTING(WRITEABLEPATH),
    MJ_SETTING(CACHEDIR),
    MJ_SETTING(hall_version),
};

#undef MJ_SETTING

// The match is exact, case included: "os" does not find OS. The result points into the constant
// table, so callers may keep it but not free it.
const Setting* findSetting(std::string_view name) {
  for (const Setting& setting : kSettings) {
    if (setting.name == name) return &setting;
  }
  return nullptr;
}

std::optional<int> parseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so reaching the end proves that the
  // whole text was a number. "-5" gives -5, while "12x", "+5", " 5", an empty text and a number
  // too large for int give no value.
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

// Only these four spellings count; "True" or "yes" gives no value, which applyOverride reports as
// an error.
std::optional<bool> parseBool(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

void setError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

bool Config::applyOverride(std::string_view name, std::string_view value, std::string* error) {
  const Setting* setting = findSetting(name);
  if (!setting) {
    setError(error, fmt::format("unknown build setting \"{}\"", name));
    return false;
  }
  // The visitor is compiled once per alternative of Member, and if constexpr keeps only the branch
  // that fits, so no branch has to compile for a foreign type.
  return std::visit(
      [&](auto member) -> bool {
        using T = std::remove_reference_t<decltype(this->*member)>;
        if constexpr (std::is_same_v<T, int>) {
          auto parsed = parseInt(value);
          if (!parsed) {
            setError(error, fmt::format("build setting {} takes a whole number, not \"{}\"", name, value));
            return false;
          }
          this->*member = *parsed;
        } else if constexpr (std::is_same_v<T, bool>) {
          auto parsed = parseBool(value);
          if (!parsed) {
            setError(error, fmt::format("build setting {} takes true or false (or 1 or 0), not \"{}\"",
                                        name, value));
            return false;
          }
          this->*member = *parsed;
        } else {
          // A text cannot fail to parse, and an empty one is stored too: "WX_NAME=" clears the
          // name.
          this->*member = std::string(value);
        }
        return true;
      },
      setting->member);
}

bool Config::applyAssignment(std::string_view assignment, std::string* error) {
  // The split is at the first '=', so "A=b=c" gives the name "A" and the value "b=c". "=x" is
  // refused for its empty name, while "A=" goes on with an empty value.
  auto equals = assignment.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    setError(error, fmt::format("expected NAME=VALUE, not \"{}\"", assignment));
    return false;
  }
  return applyOverride(assignment.substr(0, equals), assignment.substr(equals + 1), error);
}

std::optional<std::string> Config::valueText(std::string_view name) const {
  const Setting* setting = findSetting(name);
  if (!setting) return std::nullopt;
  return std::visit(
      [&](auto member) -> std::string {
        // value is a reference to const here, so its type is stripped below; otherwise neither
        // type test would match and the numbers would fall into the text branch.
        const auto& value = this->*member;
        using T = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>) {
          return value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, int>) {
          return std::to_string(value);
        } else {
          return value;
        }
      },
      setting->member);
}

// The views refer to the literals in the table, so they stay valid after the vector is gone.
std::vector<std::string_view> Config::names() {
  std::vector<std::string_view> result;
  result.reserve(kSettings.size());
  for (const Setting& setting : kSettings) result.push_back(setting.name);
  return result;
}

Config& G() {
  static ProcessValue<Config> config;
  return config.get();
}

}  // namespace app
