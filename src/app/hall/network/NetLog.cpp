/*
 * Sends log lines to one replaceable sink or, while that is empty, to standard output. Sink and
 * level are function-local statics, so they are ready at their first use.
 */
#include "app/hall/network/NetLog.h"

#include <ctime>
#include <cstdio>
#include <string>
#include <utility>

#include <fmt/format.h>

namespace app::NetLog {
namespace {

Sink& sink() {
  static Sink s;
  return s;
}

int& level() {
  static int l = 0;
  return l;
}

void write(std::string_view line) {
  if (const Sink& s = sink()) {
    s(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace

void setSink(Sink s) { sink() = std::move(s); }

void setDebugLevel(int l) { level() = l; }

int debugLevel() { return level(); }

void always(std::string_view line) { write(line); }

void debug(std::string_view tag, std::string_view text) {
  // Tested first, so a silent build pays for neither the clock nor the formatting.
  if (!debugOn()) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[64];
  // n is 0 when the text does not fit, which makes the date an empty view.
  const std::size_t n = std::strftime(date, sizeof date, "%c", &local);
  write(fmt::format("{} INFO--{}: {}", std::string_view(date, n), tag, text));
}

}  // namespace app::NetLog
