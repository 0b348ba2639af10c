#pragma once
// Drives something that is polled once per frame against a real peer on loopback.
// Bytes on loopback need real time to move, so each iteration polls and then waits a
// little; the count of iterations bounds the test, never the engine's clock.
#include <chrono>
#include <thread>

namespace testsupport {

inline constexpr int kDefaultMaxPolls = 3000;  // 3 s at 1 ms a poll

// Polls until `done()` holds; returns the number of polls made, or -1 when `maxPolls`
// polls went by without it.
template <typename Poll, typename Done>
int pollUntil(Poll&& poll, Done&& done, int maxPolls = kDefaultMaxPolls,
              std::chrono::microseconds wait = std::chrono::milliseconds(1)) {
  for (int i = 1; i <= maxPolls; ++i) {
    poll();
    if (done()) return i;
    std::this_thread::sleep_for(wait);
  }
  return -1;
}

// Polls exactly `count` times.
template <typename Poll>
void pollTimes(Poll&& poll, int count,
               std::chrono::microseconds wait = std::chrono::milliseconds(1)) {
  for (int i = 0; i < count; ++i) {
    poll();
    std::this_thread::sleep_for(wait);
  }
}

}  // namespace testsupport
