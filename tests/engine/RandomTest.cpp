/*
 * Checks the seedable generator for repeatable sequences and correct ranges, and the system-backed
 * functions for size, range and spread. Tests of the former use fixed seeds and so give the same
 * result on each run, while the latter cannot be seeded and return optionals that are tested
 * before use.
 */
#include "engine/util/Random.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Advances the generator it is given, mixing integers and scaled doubles into one fingerprint. A
// second call without reseeding continues the sequence.
std::vector<std::int64_t> picks(Random& r) {
  std::vector<std::int64_t> out;
  for (int i = 0; i < 50; ++i) out.push_back(r.nextInt(1, 6));
  for (int i = 0; i < 10; ++i) out.push_back(static_cast<std::int64_t>(r.nextDouble() * 1e9));
  return out;
}

TEST(RandomTest, ASeedGivesTheSamePicksAgain) {
  Random a;
  Random b;
  a.seed(20240601);
  b.seed(20240601);
  const auto first = picks(a);
  EXPECT_EQ(first, picks(b));
  a.seed(20240601);
  EXPECT_EQ(first, picks(a));  // reseeding restarts the sequence
  b.seed(20240602);
  EXPECT_NE(first, picks(b));
}

TEST(RandomTest, TheGeneratorIsTheStandardsMersenneTwister) {
  // The C++ standard fixes this value, so picks repeat across compilers and platforms.
  Random r(5489u);
  std::uint64_t last = 0;
  // The standard names the 10000th output for seed 5489, so the count must be exact and nothing
  // may draw earlier.
  for (int i = 0; i < 10000; ++i) last = r.nextU64();
  EXPECT_EQ(last, 9981545732273789042ull);
}

TEST(RandomTest, IntegersStayInTheirInclusiveRange) {
  Random r(7);
  std::set<int> faces;
  for (int i = 0; i < 6000; ++i) {
    const int v = r.nextInt(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    faces.insert(v);
  }
  EXPECT_EQ(faces.size(), 6u);
  for (int i = 0; i < 100; ++i) {
    const int v = r.nextInt(6, 1);  // either order
    ASSERT_TRUE(v >= 1 && v <= 6);
  }
  EXPECT_EQ(r.nextInt(4, 4), 4);
  // The full range does not overflow.
  const auto lo = std::numeric_limits<int>::min();
  const auto hi = std::numeric_limits<int>::max();
  // The range holds 2^32 values, one more than 32 bits can count. Any result is valid, so only the
  // call itself matters.
  for (int i = 0; i < 100; ++i) (void)r.nextInt(lo, hi);
  const auto v64 = r.nextInt64(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  (void)v64;
}

TEST(RandomTest, DoublesAreInTheHalfOpenUnitInterval) {
  Random r(11);
  double lowest = 1.0;
  double highest = 0.0;
  for (int i = 0; i < 10000; ++i) {
    const double d = r.nextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    lowest = std::min(lowest, d);
    highest = std::max(highest, d);
  }
  // About 100 of 10000 even picks fall in each outer hundredth.
  EXPECT_LT(lowest, 0.01);
  EXPECT_GT(highest, 0.99);
}

TEST(RandomTest, TheProcessWideGeneratorIsSeedable) {
  Random::getInstance().seed(99);
  const int first = Random::getInstance().nextInt(0, 1'000'000);
  Random::getInstance().seed(99);
  EXPECT_EQ(Random::getInstance().nextInt(0, 1'000'000), first);
  // Moves the shared generator off seed 99, so later tests in this process do not continue that
  // sequence.
  Random::getInstance().seedFromOs();
}

TEST(RandomTest, SecureBytesComeFromTheSystem) {
  const auto a = secureRandomBytes(32);
  const auto b = secureRandomBytes(32);
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(a->size(), 32u);
  EXPECT_NE(*a, *b);  // equal by chance once in 2^256
  // Zero bytes is a success with an empty result, not a failure.
  EXPECT_EQ(secureRandomBytes(0)->size(), 0u);
  const auto big = secureRandomBytes(100'000);  // more than one getrandom call may give
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(big->size(), 100'000u);
}

TEST(RandomTest, SecureIntegersStayInRange) {
  std::set<std::int64_t> seen;
  for (int i = 0; i < 400; ++i) {
    const auto v = secureRandomInt(10, 13);
    ASSERT_TRUE(v.has_value());
    ASSERT_GE(*v, 10);
    ASSERT_LE(*v, 13);
    seen.insert(*v);
  }
  // Both ends must turn up. Missing one of four values in 400 even draws has a chance of roughly 4
  // in 10^50.
  EXPECT_EQ(seen.size(), 4u);
  // An empty optional never equals 5, so this also checks success.
  EXPECT_EQ(secureRandomInt(5, 5), 5);
  const auto reversed = secureRandomInt(13, 10);
  ASSERT_TRUE(reversed.has_value());
  EXPECT_TRUE(*reversed >= 10 && *reversed <= 13);
}

}  // namespace
}  // namespace engine
