/*
 * Pins down how socket messages are framed and how their bodies are read back. Frames are compared
 * byte for byte: a 12-byte header of three big-endian 32-bit integers (code, command, body
 * length), then the body text. One test sends a record through PacketBuffer's parser and
 * decodeBody to tie the two directions together. The rest cover the size limit, the cursor's
 * bounds, malformed JSON and field access on values of the wrong shape, where the expected answer
 * is an empty or null result instead of an exception.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "NetTestSupport.h"
#include "app/hall/network/ByteStringAnalyze.h"
#include "app/hall/network/JsonBody.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"

namespace app {
namespace {

using Json = nlohmann::json;

// Takes integers because headers are full of zero bytes, at which a string built from a plain
// literal would end. Values over 127 keep their bit pattern when narrowed to char.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(PacketFramingTest, FrameWithBodyIsHeaderThenUtf8Text) {
  const std::string body = R"({"niN":"张三"})";  // 16 bytes: the length counts bytes, not characters
  const std::string frame =
      PacketBuffer::createMessage(CODE_TYPE_HALL, HallSocketCmd::CODE_SEND_LOGIN, body);
  // 0x27 0x24 is 39 * 256 + 36 = 10020, the login command.
  EXPECT_EQ(frame, bytes({0, 0, 0, 1, 0, 0, 0x27, 0x24, 0, 0, 0, 16}) + body);
}

TEST(PacketFramingTest, EmptyRecordIsWrittenAsEmptyObject) {
  const std::string frame = PacketBuffer::createRecordMessage(CODE_TYPE_ROOM, 22016, Json::object());
  // 22016 is 0x5600, and the length 2 counts the braces of the empty object.
  EXPECT_EQ(frame, bytes({0, 0, 0, 2, 0, 0, 0x56, 0x00, 0, 0, 0, 2}) + "{}");
}

TEST(PacketFramingTest, NoBodyGivesTheBareHeader) {
  const std::string heartbeat = bytes({0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0});
  EXPECT_EQ(PacketBuffer::createMessage(CODE_TYPE_SYS, CODE_HEARTBEAT), heartbeat);
  // A null record, and one that cannot be written as JSON, frame without a body too.
  EXPECT_EQ(PacketBuffer::createRecordMessage(CODE_TYPE_SYS, CODE_HEARTBEAT, Json()), heartbeat);
  // By default nlohmann's dump() throws on text that is not UTF-8; here that must end in a header
  // with length 0, not in an exception.
  const Json notUtf8 = {{"niN", std::string("\xff\xfe")}};
  EXPECT_EQ(PacketBuffer::createRecordMessage(CODE_TYPE_SYS, CODE_HEARTBEAT, notUtf8), heartbeat);
}

TEST(PacketFramingTest, HeaderFieldsAreSignedBigEndian) {
  // The command has four different bytes, so any mix-up of their order shows; -2 becomes FF FF FF
  // FE in two's complement.
  const std::string frame = PacketBuffer::createMessage(-2, 0x01020304, std::string_view("[]"));
  EXPECT_EQ(frame, bytes({0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3, 4, 0, 0, 0, 2}) + "[]");
}

TEST(PacketFramingTest, RecordBodyRoundTripsThroughTheReassembler) {
  const Json record = {{"usI", 1234567}, {"roI", 3}, {"niN", "玩家"}};
  PacketBuffer buffer;
  const auto packets =
      buffer.parseMessage(PacketBuffer::createRecordMessage(CODE_TYPE_ROOM, 22005, record));
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].code, CODE_TYPE_ROOM);
  EXPECT_EQ(packets[0].subcode, 22005);
  // The content is optional, so its presence is asserted before decoding; otherwise a lost body
  // would only show up as a null record.
  ASSERT_TRUE(packets[0].content);
  EXPECT_EQ(decodeBody(packets[0].content), record);
}

TEST(PacketFramingTest, BodyOverTheLimitIsNotFramed) {
  const std::string atLimit(PacketBuffer::PACKET_MAX_LEN, 'x');
  EXPECT_EQ(PacketBuffer::createMessage(1, 1, atLimit).size(),
            PacketBuffer::HEAD_LEN + atLimit.size());
  // One byte over the limit gives an empty string, not a cut-off frame or a bare header. A caller
  // can tell it from a frame without a body, which still has its 12 header bytes.
  EXPECT_TRUE(PacketBuffer::createMessage(1, 1, atLimit + "x").empty());
}

TEST(PacketFramingTest, CursorReadsAreBoundsChecked) {
  ByteStringAnalyze cursor;
  EXPECT_EQ(cursor.getLen(), 0u);
  EXPECT_FALSE(cursor.readInt());
  cursor.writeBuf(bytes({0x80, 0, 0}));
  EXPECT_FALSE(cursor.readInt());
  EXPECT_EQ(cursor.getPos(), 0u);  // a failed read leaves the cursor where it was
  cursor.writeBuf(bytes({1}));
  // The late byte completes the three already written: 80 00 00 01 reads as INT32_MIN + 1, which
  // also shows that the sign bit is kept.
  EXPECT_EQ(cursor.readInt(), std::optional<std::int32_t>(INT32_MIN + 1));
  EXPECT_EQ(cursor.getAvailable(), 0u);

  cursor.writeBuf("abc");
  EXPECT_FALSE(cursor.readBuf(4));
  // Succeeds only because the refused read of 4 consumed nothing.
  EXPECT_EQ(cursor.readBuf(3), std::optional<std::string_view>("abc"));
  EXPECT_FALSE(cursor.setPos(cursor.getLen() + 1));
  EXPECT_TRUE(cursor.setPos(0));
  // A skip past the end stops there; from position 0 that is the whole length, not 100.
  EXPECT_EQ(cursor.skip(100), cursor.getLen());
}

TEST(PacketFramingTest, DecodingGivesNullForMissingBrokenOrTooDeepBodies) {
  EXPECT_TRUE(decodeBody(std::nullopt).is_null());
  EXPECT_TRUE(decodeBody(std::string("{\"a\":")).is_null());
  EXPECT_TRUE(decodeBody(std::string("{} trailing")).is_null());
  EXPECT_TRUE(decodeBody(std::string("\"\xff\"")).is_null());  // not UTF-8
  using namespace std::string_literals;
  // The s suffix keeps the bytes after the NUL. Without it the string would end there and the junk
  // would never reach the decoder.
  EXPECT_TRUE(decodeBody("{\"a\":1}\0junk"s).is_null());  // not taken for the end of the text
  EXPECT_EQ(decodeBody("{\"a\":1}\0"s), Json({{"a", 1}}));  // a C-style terminator

  // Builds arrays inside arrays, so nested(3) is "[[[]]]". The limit itself is still accepted and
  // one level more is not.
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  EXPECT_TRUE(decodeBody(nested(engine::kMaxJsonDepth)).is_array());
  EXPECT_TRUE(decodeBody(nested(engine::kMaxJsonDepth + 1)).is_null());
  EXPECT_TRUE(decodeBody(nested(300000)).is_null());  // must not run the stack out
}

// On a const nlohmann object, operator[] with an absent key is undefined behaviour, and on an
// array a string key throws. jsonField gives null in both cases, and asRecord turns anything
// tested here that is not an object into an empty one.
TEST(PacketFramingTest, CheckedAccessorsNeverIndexUnchecked) {
  const Json record = {{"usI", 7}};
  EXPECT_EQ(jsonField(record, "usI"), 7);
  EXPECT_TRUE(jsonField(record, "li").is_null());
  EXPECT_TRUE(jsonField(Json::array({1}), "usI").is_null());
  EXPECT_EQ(asRecord(record), record);
  EXPECT_EQ(asRecord(Json::array({1})), Json::object());
  EXPECT_EQ(asRecord(Json()), Json::object());
}

}  // namespace
}  // namespace app
