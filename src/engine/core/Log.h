#pragma once
// The engine's one log. Every engine service writes its lines through logLine; failures caught at a
// callback boundary read "engine: <context>: <what>". Lines go to standard error unless a sink is
// set, so a test can capture them and the application can route them into its own log.
// Lines carry no trailing newline; the sink adds one where it writes to a stream.
#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line to the current sink (standard error unless a sink was set).
void logLine(std::string_view line);

// Replaces the sink; an empty function restores standard error. Returns the previous sink,
// so a test can put it back when it is done. A sink must not log itself.
LogSink setLogSink(LogSink sink);

// "engine: <context>: <what>", for failures and notices that belong to one engine area.
void logInfo(std::string_view context, std::string_view what);
void logWarning(std::string_view context, std::string_view what);
void logError(std::string_view context, std::string_view what);

// What a callback boundary does with an exception it caught. By default it logs
// "engine: <context>: <what>" with logError; an application installs its own handler to report
// such errors in its own form (still through logLine, so they reach the same sink). Returns the
// previous handler; an empty function restores the default.
using CaughtErrorHandler = std::function<void(std::string_view context, std::string_view what)>;
CaughtErrorHandler setCaughtErrorHandler(CaughtErrorHandler handler);
void reportCaughtError(std::string_view context, std::string_view what);

// Runs one callback at a callback boundary (timer, action, touch, key, I/O poller): an exception
// is caught and reported under `context` so that it never crosses the frame. Returns false when
// the callback threw, so the caller can drop it.
template <class F>
bool guardedCall(std::string_view context, F&& fn) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    reportCaughtError(context, e.what());
  } catch (...) {
    reportCaughtError(context, "unknown exception");
  }
  return false;
}

}  // namespace engine
