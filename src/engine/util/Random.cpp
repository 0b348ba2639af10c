#include "engine/util/Random.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Maps a uniform 64-bit source onto [0, span) without bias by rejecting the few draws of the
// incomplete last block. span 0 stands for the full 2^64 range.
template <typename Draw>
std::uint64_t boundedDraw(std::uint64_t span, Draw&& draw) {
  if (span == 0) return draw();
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                              std::numeric_limits<std::uint64_t>::max() % span;
  for (;;) {
    const std::uint64_t value = draw();
    if (value < limit) return value % span;
  }
}

std::int64_t drawInRange(std::int64_t lo, std::int64_t hi, auto&& draw) {
  if (lo > hi) std::swap(lo, hi);
  // Unsigned arithmetic is modular, so hi - lo + 1 is right even across the whole range.
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1u;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + boundedDraw(span, draw));
}

bool readUrandom(std::span<std::uint8_t> out) {
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::read(fd, out.data() + done, out.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return done == out.size();
}

}  // namespace

Random& Random::getInstance() {
  static Random instance;
  return instance;
}

void Random::seedFromOs() {
  std::uint64_t value = 0;
  if (!secureRandomFill({reinterpret_cast<std::uint8_t*>(&value), sizeof value})) {
    value = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  seed(value);
}

int Random::nextInt(int lo, int hi) {
  return static_cast<int>(nextInt64(lo, hi));
}

std::int64_t Random::nextInt64(std::int64_t lo, std::int64_t hi) {
  return drawInRange(lo, hi, [this] { return m_engine(); });
}

double Random::nextDouble() {
  // The top 53 bits fill a double's mantissa exactly, so every value is equally likely
  // and 1.0 never comes out.
  return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

bool secureRandomFill(std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::getrandom(out.data() + done, out.size() - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      // An old kernel without getrandom: the device gives the same stream.
      if (readUrandom(out.subspan(done))) return true;
      logLine("random: the secure random source cannot be read");
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> secureRandomBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  if (!secureRandomFill(bytes)) return std::nullopt;
  return bytes;
}

std::optional<std::int64_t> secureRandomInt(std::int64_t lo, std::int64_t hi) {
  bool failed = false;
  const std::int64_t value = drawInRange(lo, hi, [&failed]() -> std::uint64_t {
    std::uint64_t draw = 0;
    if (!secureRandomFill({reinterpret_cast<std::uint8_t*>(&draw), sizeof draw})) {
      // Ends the rejection loop; the result is thrown away below.
      failed = true;
      return 0;
    }
    return draw;
  });
  if (failed) return std::nullopt;
  return value;
}

}  // namespace engine
