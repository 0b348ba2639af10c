/*
 * Pins down the big-endian encoding of integers and the bounds checks around it. ByteWriter and
 * appendBE grow their output, while writeBE stores into an existing buffer and reports whether the
 * value fits. Reads give an optional, and ByteReader adds a position and an error flag that stays
 * set after a failure.
 */
#include "engine/util/Bytes.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BytesTest, WritesMostSignificantByteFirst) {
  ByteWriter w;
  w.writeU32(0x01020304u);
  w.writeI16(-2);
  w.writeU8(0xAB);
  w.writeI64(-1);
  w.writeU16(0x1234);
  // Negative values go out in two's complement, so -2 in 16 bits is FF FE. Nothing is padded: 4 +
  // 2 + 1 + 8 + 2 gives 17 bytes.
  const std::vector<Byte> expected = {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFE, 0xAB, 0xFF, 0xFF, 0xFF,
                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34};
  EXPECT_EQ(w.bytes(), expected);
}

// Appends the values back to back and reads them in the same order. A failed read gives an empty
// optional, which equals no value, and the remaining count shows that no width consumed too few
// bytes.
template <typename T>
void roundTrip(std::initializer_list<T> values) {
  std::vector<Byte> buffer;
  for (T v : values) appendBE(buffer, v);
  ByteReader r(buffer);
  for (T v : values) EXPECT_EQ(r.read<T>(), v);
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_TRUE(r.ok());
}

TEST(BytesTest, EveryWidthRoundTripsItsExtremes) {
  roundTrip<std::uint8_t>({0, 1, 0x7F, 0x80, 0xFF});
  roundTrip<std::int8_t>({0, -1, 127, -128});
  roundTrip<std::uint16_t>({0, 0x00FF, 0xFF00, 0xFFFF});
  roundTrip<std::int16_t>({0, -1, 32767, -32768});
  roundTrip<std::uint32_t>({0, 12, 0x80000000u, 0xFFFFFFFFu});
  roundTrip<std::int32_t>({0, -1, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()});
  roundTrip<std::uint64_t>({0, 1, 0x8000000000000000ull, ~0ull});
  roundTrip<std::int64_t>({0, -1, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()});
}

TEST(BytesTest, NamedReadsMatchTheWrites) {
  ByteWriter w;
  w.writeU8(200);
  w.writeI8(-100);
  w.writeU16(65000);
  w.writeI16(-30000);
  w.writeU32(4000000000u);
  w.writeI32(-2000000000);
  w.writeU64(18000000000000000000ull);
  w.writeI64(-9000000000000000000ll);
  w.writeBytes("{}");
  // The reader takes this string directly, so the zero and high bytes in it must count as data and
  // not end it.
  const std::string wire = w.toString();
  ByteReader r(wire);
  EXPECT_EQ(r.readU8(), 200);
  EXPECT_EQ(r.readI8(), -100);
  EXPECT_EQ(r.readU16(), 65000);
  EXPECT_EQ(r.readI16(), -30000);
  EXPECT_EQ(r.readU32(), 4000000000u);
  EXPECT_EQ(r.readI32(), -2000000000);
  EXPECT_EQ(r.readU64(), 18000000000000000000ull);
  EXPECT_EQ(r.readI64(), -9000000000000000000ll);
  const auto body = r.readBytes(2);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(std::string(body->begin(), body->end()), "{}");
  EXPECT_TRUE(r.ok());
}

TEST(BytesTest, EveryReadIsBoundsChecked) {
  const std::vector<Byte> seven = {1, 2, 3, 4, 5, 6, 7};
  const std::span<const Byte> data(seven);
  // For each width: the last offset that fits, and the first that does not.
  EXPECT_TRUE(readBE<std::uint8_t>(data, 6));
  EXPECT_FALSE(readBE<std::uint8_t>(data, 7));
  EXPECT_TRUE(readBE<std::int16_t>(data, 5));
  EXPECT_FALSE(readBE<std::int16_t>(data, 6));
  EXPECT_TRUE(readBE<std::uint32_t>(data, 3));
  EXPECT_FALSE(readBE<std::uint32_t>(data, 4));
  EXPECT_FALSE(readBE<std::uint64_t>(data, 0));  // the buffer is shorter than the value
  // Adding the 4 bytes of the value to this offset would wrap round to 2, which looks as if it
  // fits in 7, so the check must not rely on that sum.
  EXPECT_FALSE(readBE<std::int32_t>(data, std::numeric_limits<std::size_t>::max() - 1));  // no wrap-around
  EXPECT_FALSE(readBE<std::uint8_t>(std::span<const Byte>(), 0));
}

TEST(BytesTest, AReaderKeepsItsErrorFlagAndPosition) {
  const std::vector<Byte> five = {0, 0, 0, 12, 9};
  ByteReader r(five);
  EXPECT_EQ(r.readU32(), 12u);
  EXPECT_FALSE(r.readU16().has_value());  // one byte left
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.position(), 4u);            // the failed read moved nothing
  EXPECT_EQ(r.readU8(), 9);               // a read that fits still works...
  EXPECT_FALSE(r.ok());                   // ...but the flag stays set
  // All five bytes are consumed by now. Asking for one more fails, while asking for zero still
  // succeeds, even with the flag set.
  EXPECT_FALSE(r.readBytes(1).has_value());
  EXPECT_FALSE(r.skip(1));
  EXPECT_TRUE(r.readBytes(0).has_value());
}

TEST(BytesTest, AWriteThatDoesNotFitChangesNothing) {
  std::vector<Byte> buffer(3, 0xEE);
  EXPECT_FALSE(writeBE<std::uint32_t>(buffer, 0, 0x01020304u));
  // One byte is left at offset 2. The buffer check below proves that not even that first half was
  // stored.
  EXPECT_FALSE(writeBE<std::uint16_t>(buffer, 2, 0x0102));
  EXPECT_FALSE(writeBE<std::uint8_t>(buffer, 3, 1));
  EXPECT_EQ(buffer, std::vector<Byte>(3, 0xEE));
  // Offset 1 plus 2 bytes ends exactly at the buffer's size, which is allowed, and the byte before
  // it stays untouched.
  EXPECT_TRUE(writeBE<std::int16_t>(buffer, 1, -2));
  EXPECT_EQ(buffer, (std::vector<Byte>{0xEE, 0xFF, 0xFE}));
}

}  // namespace
}  // namespace engine
