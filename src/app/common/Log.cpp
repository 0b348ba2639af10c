#include "app/common/Log.h"

#include "app/common/config.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <iterator>

namespace app::Log {
namespace {

constexpr int kMaxTableDepth = 32;

Sink& sink() {
  static Sink s;
  return s;
}

void emit(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  // The engine's log line (standard error unless redirected): one redirect of the desktop
  // program covers every layer, and console lines never mix with a test driver's answers on
  // standard output.
  engine::logLine(line);
}

// The date as the C library writes it by default ("%c" of the "C" locale, for example
// "Sun Nov  1 09:05:03 2026"), in local time.
std::string dateText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[64];
  std::size_t length = std::strftime(buffer, sizeof buffer, "%c", &local);
  return std::string(buffer, length);
}

std::string plainText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

void renderEntries(std::string& out, const nlohmann::json& table, const std::string& indent,
                   int depth);

// One table at indentation `indent`: a line break, "{", its entries one level deeper, "};".
void renderTable(std::string& out, const nlohmann::json& table, const std::string& indent,
                 int depth) {
  out += '\n';
  out += indent;
  if (depth >= kMaxTableDepth) {
    out += "{...};\n";
    return;
  }
  out += "{\n";
  renderEntries(out, table, indent + "    ", depth + 1);
  out += indent;
  out += "};\n";
}

void renderEntry(std::string& out, const std::string& key, const nlohmann::json& value,
                 const std::string& indent, int depth) {
  out += indent;
  out += '[';
  out += key;
  out += "] = ";
  if (value.is_structured()) {
    renderTable(out, value, indent, depth);
  } else {
    out += plainText(value);
    out += ";\n";
  }
}

void renderEntries(std::string& out, const nlohmann::json& table, const std::string& indent,
                   int depth) {
  if (table.is_object()) {
    for (const auto& [key, value] : table.items()) {
      renderEntry(out, "\"" + key + "\"", value, indent, depth);
    }
  } else {
    // A list's keys are its positions, counted from 1, written bare.
    std::size_t position = 1;
    for (const auto& value : table) {
      renderEntry(out, std::to_string(position++), value, indent, depth);
    }
  }
}

}  // namespace

void setSink(Sink newSink) { sink() = std::move(newSink); }

void print(std::string_view line) { emit(line); }

bool enabled() { return G().DEBUG >= 1; }

void text(std::string_view tag, std::string_view message) {
  if (enabled()) detail::writeDebugLine(tag, message);
}

std::string loadTable(const nlohmann::json& value) {
  if (!value.is_structured()) return plainText(value);
  std::string out;
  renderTable(out, value, std::string(), 0);
  return out;
}

std::string mask(std::string_view secret) { return secret.empty() ? std::string() : "***"; }

namespace detail {

void appendJson(std::string& out, const nlohmann::json& value) { out += loadTable(value); }

void appendFormatted(std::string& out, fmt::format_args args) {
  fmt::vformat_to(std::back_inserter(out), "{}", args);
}

void writeDebugLine(std::string_view tag, std::string_view values) {
  std::string line = dateText();
  line += " INFO--";
  line += tag;
  line += ": ";
  line += values;
  emit(line);
}

}  // namespace detail

}  // namespace app::Log
