#pragma once
// The network layer's log lines. Debug lines print only when the build's debug level is 1
// or more (0 in the shipped build); a few lines, such as the reassembler's wait notice, print
// whatever the level. Bodies go through maskedBodyText (SecretMask.h) before they get here.
// The sink defaults to standard output; tests and the application may redirect it.
#include <functional>
#include <string_view>

namespace app::NetLog {

using Sink = std::function<void(std::string_view line)>;

// Replaces where lines go; an empty sink restores standard output.
void setSink(Sink sink);

// The build's debug level (`DEBUG`); debug lines need 1 or more.
void setDebugLevel(int level);
int debugLevel();
inline bool debugOn() { return debugLevel() >= 1; }

// Printed in every build.
void always(std::string_view line);

// Printed only in debug builds, as "<date time> INFO--<tag>: <text>".
void debug(std::string_view tag, std::string_view text);

}  // namespace app::NetLog
