#pragma once
// The engine's one logging call. Every engine service writes its failures through logLine,
// so a test can capture them with setLogSink and the desktop program can redirect them.
// Lines carry no trailing newline; the sink adds one where it writes to a stream.
#include <functional>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line to the current sink (standard error unless a sink was set).
void logLine(std::string_view line);

// Replaces the sink; an empty function restores standard error. Returns the previous sink,
// so a test can put it back when it is done. A sink must not log itself.
LogSink setLogSink(LogSink sink);

}  // namespace engine
