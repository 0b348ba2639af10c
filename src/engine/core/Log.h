#pragma once
// The engine's own log. Every line reads "engine: <context>: <what>"; by default it goes to
// stderr, and the application may redirect it (to its own log, or to a test that checks it).
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The sink receives the level and the finished line (without a trailing newline).
using LogSink = std::function<void(LogLevel, std::string_view line)>;

// Installs a sink; an empty one restores the default stderr sink.
void setLogSink(LogSink sink);

void logInfo(std::string_view context, std::string_view what);
void logWarning(std::string_view context, std::string_view what);
void logError(std::string_view context, std::string_view what);

// Runs one callback at a callback boundary (timer, action, touch, key, I/O poller): an exception
// is caught and logged under `context` so that it never crosses the frame. Returns false when the
// callback threw, so the caller can drop it.
template <class F>
bool guardedCall(std::string_view context, F&& fn) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    logError(context, e.what());
  } catch (...) {
    logError(context, "unknown exception");
  }
  return false;
}

}  // namespace engine
