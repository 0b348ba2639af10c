/*
 * Writes log lines to one process-wide sink, or to standard error when none is set. Tagged
 * messages are put together first and then go through logLine, as do caught errors unless a
 * handler takes them.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

// Lines may come from a helper thread (a download finishing, say), so the sink is guarded.
std::mutex& sinkMutex() {
  // Built on first use, so logging also works while other statics are being initialised.
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void logLine(std::string_view line) {
  // Held while the sink runs: lines arrive one at a time, and a sink that called logLine or
  // setLogSink would lock the same mutex twice.
  std::lock_guard lock(sinkMutex());
  if (currentSink()) {
    currentSink()(line);
    return;
  }
  // Text and newline go out in one write.
  std::string out(line);
  out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stderr);
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard lock(sinkMutex());
  return std::exchange(currentSink(), std::move(sink));
}

}  // namespace engine

namespace engine {
namespace {

void writeTagged(std::string_view context, std::string_view what) {
  std::string line;
  // The fixed text takes 10 characters, so 16 leaves room.
  line.reserve(16 + context.size() + what.size());
  line.append("engine: ").append(context).append(": ").append(what);
  logLine(line);
}

}  // namespace

void logInfo(std::string_view context, std::string_view what) { writeTagged(context, what); }
void logWarning(std::string_view context, std::string_view what) { writeTagged(context, what); }
void logError(std::string_view context, std::string_view what) { writeTagged(context, what); }

}  // namespace engine

namespace engine {
namespace {

CaughtErrorHandler& caughtErrorHandler() {
  static CaughtErrorHandler handler;
  return handler;
}

}  // namespace

CaughtErrorHandler setCaughtErrorHandler(CaughtErrorHandler handler) {
  return std::exchange(caughtErrorHandler(), std::move(handler));
}

void reportCaughtError(std::string_view context, std::string_view what) {
  // A copy, so that a handler may replace itself.
  CaughtErrorHandler handler = caughtErrorHandler();
  if (handler) {
    handler(context, what);
    return;
  }
  logError(context, what);
}

}  // namespace engine
