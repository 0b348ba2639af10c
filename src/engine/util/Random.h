#pragma once
// Two sources of randomness with different jobs.
// - Random: one seedable generator for the game's uniform picks (which dice face, which tip).
//   It is a 64-bit Mersenne Twister, whose output the C++ standard fixes exactly, and the
//   range reduction is our own, so a seed gives the same picks on every platform.
// - secureRandom*: the operating system's secure source (getrandom, else /dev/urandom), for
//   identifiers and credentials that must not be guessed. Never seeded, never reproducible.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace engine {

class Random {
 public:
  static Random& getInstance();

  explicit Random(std::uint64_t seedValue = kDefaultSeed) : m_engine(seedValue) {}

  void seed(std::uint64_t seedValue) { m_engine.seed(seedValue); }
  // Seeds from the secure source (the start-up seeding of a real run); falls back to the
  // clock if that source is unavailable.
  void seedFromOs();

  // Uniform in [lo, hi], both ends included; the bounds may come in either order.
  int nextInt(int lo, int hi);
  std::int64_t nextInt64(std::int64_t lo, std::int64_t hi);
  // Uniform in [0, 1).
  double nextDouble();
  // The raw 64-bit output.
  std::uint64_t nextU64() { return m_engine(); }

  static constexpr std::uint64_t kDefaultSeed = 5489u;

 private:
  std::mt19937_64 m_engine;
};

// Fills the buffer from the secure source; false if the source could not be read.
bool secureRandomFill(std::span<std::uint8_t> out);
// count bytes from the secure source, or nothing if it could not be read.
std::optional<std::vector<std::uint8_t>> secureRandomBytes(std::size_t count);
// Uniform in [lo, hi] (either order) from the secure source, or nothing if it could not be read.
std::optional<std::int64_t> secureRandomInt(std::int64_t lo, std::int64_t hi);

}  // namespace engine
