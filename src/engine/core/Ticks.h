#pragma once
// Time in the engine is counted in integer microsecond ticks, never in summed doubles,
// so that a 0.1 s timer at 0.025 s frames fires on exactly the 4th frame.
#include <cmath>
#include <cstdint>

namespace engine {

using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 1'000'000;

// Rounds to the nearest tick, so 0.025 s is exactly 25 000 ticks.
inline Ticks secondsToTicks(double seconds) {
  return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

inline constexpr double ticksToSeconds(Ticks ticks) {
  return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

}  // namespace engine
