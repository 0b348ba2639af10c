/*
 * Checks LibBit's 32-bit helpers against fixed values: numbers to bit arrays and back, the bitwise
 * combinations, and shifts at and beyond their valid range.
 */
#include "app/hall/common/LibBit.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LibBitTest, BitArraysRoundTrip) {
  EXPECT_EQ(LibBit::data32.front(), 2147483648u);
  EXPECT_EQ(LibBit::data32.back(), 1u);
  // The highest bit comes first, so 5 = 4 + 1 sets the third-last and last places.
  EXPECT_EQ(LibBit::toText(LibBit::d2b(5)), "00000000000000000000000000000101");
  EXPECT_EQ(LibBit::toText(LibBit::d2b(0xFFFFFFFFu)), std::string(32, '1'));
  for (std::uint32_t value : {0u, 1u, 64u, 240u, 0xD0u, 0x80000000u, 0xFFFFFFFFu, 123456789u}) {
    EXPECT_EQ(LibBit::b2d(LibBit::d2b(value)), value);
  }
}

TEST(LibBitTest, Combinations) {
  EXPECT_EQ(LibBit::_and(0xD0, 64), 64u);
  EXPECT_EQ(LibBit::_and(0xD0, 240), 208u);
  EXPECT_EQ(LibBit::_or(0xF0, 0x0F), 0xFFu);
  EXPECT_EQ(LibBit::_xor(0xFF, 0x0F), 0xF0u);
  EXPECT_EQ(LibBit::_not(0), 0xFFFFFFFFu);
}

TEST(LibBitTest, ShiftsOnlyFromOneTo31Places) {
  EXPECT_EQ(LibBit::_rshift(0x80000000u, 31), 1u);
  EXPECT_EQ(LibBit::_lshift(1, 31), 0x80000000u);
  EXPECT_EQ(LibBit::_lshift(0xFFFFFFFFu, 4), 0xFFFFFFF0u);  // bits shifted out are dropped
  // Zero counts as out of range too: shifting by 0 gives 0, not the unchanged value.
  for (int k : {0, 32, -1, 40}) {
    EXPECT_EQ(LibBit::_rshift(0xFFFFFFFFu, k), 0u) << k;
    EXPECT_EQ(LibBit::_lshift(0xFFFFFFFFu, k), 0u) << k;
  }
}

}  // namespace
}  // namespace app
