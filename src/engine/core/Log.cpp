#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

void stderrSink(LogLevel, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

LogSink& sink() {
  static LogSink s = stderrSink;
  return s;
}

void write(LogLevel level, std::string_view context, std::string_view what) {
  std::string line;
  line.reserve(10 + context.size() + what.size());
  line.append("engine: ").append(context).append(": ").append(what);
  sink()(level, line);
}

}  // namespace

void setLogSink(LogSink s) { sink() = s ? std::move(s) : LogSink(stderrSink); }

void logInfo(std::string_view context, std::string_view what) { write(LogLevel::Info, context, what); }
void logWarning(std::string_view context, std::string_view what) {
  write(LogLevel::Warning, context, what);
}
void logError(std::string_view context, std::string_view what) { write(LogLevel::Error, context, what); }

}  // namespace engine
