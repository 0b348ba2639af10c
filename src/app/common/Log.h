#pragma once
// The client's log.
//
// Two roads lead to the console:
// - `Log::i(tag, values...)`, the debug log: silent unless the build's `DEBUG` is 1 or more
//   (it is 0 in this build). Each line reads
//       "<date> INFO--<tag>: <value> <value> "
//   with the date in the C library's full form ("%c"), every value followed by one blank,
//   and absent values (an empty std::optional, a null pointer) skipped. A JSON object or array
//   is written as its table rendering (`loadTable`).
// - `Log::print(line)`, printed always, whatever the debug level: kept for the few lines that
//   must reach a console in every build (the start-up lines naming the search path, the
//   writable path and a new cache path, the reassembler's short-frame line, the timer
//   table's refusals, the network layer's failures). Callers format these lines themselves.
//
// Both go through one sink, by default the engine's log line (standard error unless the program
// redirects it), which tests replace to capture lines.
// Credentials (secrets, OAuth codes and tokens, passwords) never go to the log: callers leave
// them out or pass them through `Log::mask`.
#include <fmt/core.h>
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace app::Log {

// Receives each finished line, without its line break.
using Sink = std::function<void(std::string_view line)>;

// Replaces the sink; an empty function restores the engine's log line.
void setSink(Sink sink);

// Writes one line whatever the debug level.
void print(std::string_view line);

// True when the debug log writes, that is when the build's `DEBUG` is 1 or more.
bool enabled();

// A debug line whose text the caller has formatted already: "<date> INFO--<tag>: <text>",
// with no blank after the text. The network layer writes its lines this way.
void text(std::string_view tag, std::string_view message);

// The text form of a table: its rendering for a JSON object or array, the value's plain text
// (strings without quotes) for anything else. Nesting deeper than 32 levels is shown as
// "{...};" so that a runaway structure cannot run away with the log.
std::string loadTable(const nlohmann::json& value);

// What a log line shows in place of a credential.
std::string mask(std::string_view secret);

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

void appendJson(std::string& out, const nlohmann::json& value);
// Appends the one value of `args` as "{}" writes it. Not a template, so the formatting code is
// compiled once, in Log.cpp, rather than at every call of `i`.
void appendFormatted(std::string& out, fmt::format_args args);
void writeDebugLine(std::string_view tag, std::string_view values);

template <class T>
void appendValue(std::string& out, const T& value) {
  if constexpr (IsOptional<T>::value) {
    if (value) appendValue(out, *value);
    return;
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return;
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    appendJson(out, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
    if (!value) return;
    out += value;
  } else {
    appendFormatted(out, fmt::make_format_args(value));
  }
  out += ' ';
}

}  // namespace detail

// Writes one debug line when the debug level allows it; see the header comment for its form.
template <class... Values>
void i(std::string_view tag, const Values&... values) {
  if (!enabled()) return;
  std::string text;
  (detail::appendValue(text, values), ...);
  detail::writeDebugLine(tag, text);
}

}  // namespace app::Log
