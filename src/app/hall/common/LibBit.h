#pragma once
// Bit operations on whole numbers from 0 to 2^32 - 1, and their 32-digit bit arrays (most
// significant digit first).
#include <array>
#include <cstdint>
#include <string>

namespace app::LibBit {

using BitArray = std::array<int, 32>;

// The 32 powers of two from 2^31 down to 2^0.
extern const std::array<std::uint32_t, 32> data32;

BitArray d2b(std::uint32_t value);
std::uint32_t b2d(const BitArray& bits);

std::uint32_t _and(std::uint32_t a, std::uint32_t b);
std::uint32_t _or(std::uint32_t a, std::uint32_t b);
std::uint32_t _xor(std::uint32_t a, std::uint32_t b);
std::uint32_t _not(std::uint32_t a);
// Shifts by k places, filling with 0, for k from 1 to 31; any other k gives 0.
std::uint32_t _rshift(std::uint32_t value, int k);
std::uint32_t _lshift(std::uint32_t value, int k);

// The bit array as 32 digits.
std::string toText(const BitArray& bits);
// Prints the bit array's 32 digits as one console line.
void print(const BitArray& bits);

}  // namespace app::LibBit
