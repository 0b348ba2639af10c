#pragma once
// The engine's one log. Every engine service writes its lines through logLine; failures and
// notices of one engine area read "engine: <context>: <what>". Lines go to standard error
// unless a sink is set, so a test can capture them and the application can route them into its
// own log. Lines carry no trailing newline; the sink adds one where it writes to a stream.
#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The sink receives the level and the finished line.
using LogSink = std::function<void(LogLevel, std::string_view line)>;
// A sink that does not care for the level.
using LogLineSink = std::function<void(std::string_view line)>;

// Writes one line at the Info level to the current sink.
void logLine(std::string_view line);
void logLine(LogLevel level, std::string_view line);

// Replaces the sink; an empty function restores standard error. Returns the previous sink,
// so a test can put it back when it is done. A sink must not log itself.
LogSink setLogSink(LogSink sink);
// The same for a sink without the level; an empty one restores standard error as well.
LogSink setLogSink(LogLineSink sink);
// Lambdas taking the line alone go to the overload above (a braced `{}` picks the first).
template <class F>
  requires(std::is_invocable_v<F&, std::string_view> &&
           !std::is_invocable_v<F&, LogLevel, std::string_view> &&
           !std::same_as<std::remove_cvref_t<F>, LogLineSink>)
LogSink setLogSink(F&& sink) {
  return setLogSink(LogLineSink(std::forward<F>(sink)));
}

// "engine: <context>: <what>", for failures and notices that belong to one engine area.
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
