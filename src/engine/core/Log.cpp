#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

// Lines may come from a helper thread (a download finishing, say), so the sink is guarded.
std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

// The level travels beside the line, so the line itself stays "engine: <context>: <what>".
void writeTagged(LogLevel level, std::string_view context, std::string_view what) {
  std::string line;
  line.reserve(12 + context.size() + what.size());
  line.append("engine: ");
  line.append(context).append(": ").append(what);
  logLine(level, line);
}

}  // namespace

void logLine(LogLevel level, std::string_view line) {
  std::lock_guard lock(sinkMutex());
  if (currentSink()) {
    currentSink()(level, line);
    return;
  }
  std::string out(line);
  out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stderr);
}

void logLine(std::string_view line) { logLine(LogLevel::Info, line); }

LogSink setLogSink(LogSink sink) {
  std::lock_guard lock(sinkMutex());
  return std::exchange(currentSink(), std::move(sink));
}

LogSink setLogSink(LogLineSink sink) {
  if (!sink) return setLogSink(LogSink{});
  return setLogSink(LogSink([fn = std::move(sink)](LogLevel, std::string_view line) { fn(line); }));
}

void logInfo(std::string_view context, std::string_view what) {
  writeTagged(LogLevel::Info, context, what);
}
void logWarning(std::string_view context, std::string_view what) {
  writeTagged(LogLevel::Warning, context, what);
}
void logError(std::string_view context, std::string_view what) {
  writeTagged(LogLevel::Error, context, what);
}

}  // namespace engine
