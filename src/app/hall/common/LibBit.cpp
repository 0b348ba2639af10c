/*
 * Turns 32-bit values into arrays of binary digits and back through one shared table of powers,
 * and wraps the plain bit operators.
 */
#include "app/hall/common/LibBit.h"

#include "app/common/Log.h"

namespace app::LibBit {

const std::array<std::uint32_t, 32> data32 = [] {
  std::array<std::uint32_t, 32> powers{};
  for (int i = 0; i < 32; ++i) powers[static_cast<std::size_t>(i)] = std::uint32_t{1} << (31 - i);
  return powers;
}();

BitArray d2b(std::uint32_t value) {
  BitArray bits{};
  for (std::size_t i = 0; i < 32; ++i) {
    // Takes away the largest power that still fits: 5 first meets 4 at index 29, leaves 1, and
    // ends with index 31 set.
    if (value >= data32[i]) {
      bits[i] = 1;
      value -= data32[i];
    }
  }
  return bits;
}

std::uint32_t b2d(const BitArray& bits) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 32; ++i) {
    if (bits[i] == 1) value += data32[i];
  }
  return value;
}

std::uint32_t _and(std::uint32_t a, std::uint32_t b) { return a & b; }
std::uint32_t _or(std::uint32_t a, std::uint32_t b) { return a | b; }
std::uint32_t _xor(std::uint32_t a, std::uint32_t b) { return a ^ b; }
std::uint32_t _not(std::uint32_t a) { return ~a; }

std::uint32_t _rshift(std::uint32_t value, int k) {
  // C++ leaves a shift by 32 or more undefined, so it must not reach the operator; k of 0 also
  // gives 0, not the unchanged value.
  if (k < 1 || k > 31) return 0;
  return value >> k;
}

std::uint32_t _lshift(std::uint32_t value, int k) {
  if (k < 1 || k > 31) return 0;
  return value << k;
}

std::string toText(const BitArray& bits) {
  std::string text;
  text.reserve(32);
  for (int bit : bits) text += bit == 1 ? '1' : '0';
  return text;
}

void print(const BitArray& bits) { Log::print(toText(bits)); }

}  // namespace app::LibBit
