/*
 * Builds byte streams with the helpers `frame` and `header`, feeds them to a PacketBuffer in
 * chosen chunks and compares the packets that come out. A PacketBuffer carries state between
 * calls: unread bytes, or the count still to be dropped of an oversized body. Each test or case
 * therefore starts with its own buffer, and its chunks must go in stream order. A frame is a
 * 12-byte header followed by as many body bytes as the header's length field says.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "app/hall/network/PacketBuffer.h"

namespace app {
namespace {

using test::frame;
using test::header;
using test::LogCapture;

// The cuts are absolute offsets into the stream, in ascending order and no greater than its size;
// a smaller one after a larger one would make `cut - from` wrap around. A cut equal to the
// previous offset gives an empty chunk, which must be harmless.
std::vector<NetPacket> feedInChunks(PacketBuffer& buffer, const std::string& stream,
                                    const std::vector<std::size_t>& cuts) {
  std::vector<NetPacket> out;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    buffer.parseMessage(std::string_view(stream).substr(from, cut - from), out);
    from = cut;
  }
  // What follows the last cut goes in here, so the whole stream is always fed. `out` is appended
  // to by each call, not replaced.
  buffer.parseMessage(std::string_view(stream).substr(from), out);
  return out;
}

// `std::nullopt` stands for a frame without a body, which compares unequal to one whose body is an
// empty text or "{}".
NetPacket packet(int code, int cmd, std::optional<std::string> body) {
  return NetPacket{code, cmd, std::move(body)};
}

// A stream of frames of every kind the reassembler must tell apart.
struct Stream {
  std::string bytes;
  std::vector<NetPacket> expected;
};

// Frames without a body sit between frames with one, so a header read a byte too long or too short
// spoils the packets after it.
Stream mixedStream() {
  Stream s;
  s.bytes += frame(1, 10021, R"({"su":1,"usI":9})");
  s.expected.push_back(packet(1, 10021, R"({"su":1,"usI":9})"));
  s.bytes += frame(0, 255, {});
  s.expected.push_back(packet(0, 255, std::nullopt));
  s.bytes += header(2, 22006, -5);  // a negative length reads like 0
  s.expected.push_back(packet(2, 22006, std::nullopt));
  s.bytes += frame(21, 1003, R"([{"diamond":5}])");
  s.expected.push_back(packet(21, 1003, R"([{"diamond":5}])"));
  return s;
}

TEST(ReassemblerTest, EverySplitOfTheStreamGivesTheSamePackets) {
  const Stream s = mixedStream();
  // Both ends are included: a cut at 0 makes the first chunk empty, a cut at the size makes the
  // last one empty.
  for (std::size_t cut = 0; cut <= s.bytes.size(); ++cut) {
    PacketBuffer buffer;
    EXPECT_EQ(feedInChunks(buffer, s.bytes, {cut}), s.expected) << "cut at " << cut;
    EXPECT_EQ(buffer.bufferedBytes(), 0u);
  }
  for (std::size_t first = 0; first < 24; ++first) {  // two cuts, both inside headers
    PacketBuffer buffer;
    EXPECT_EQ(feedInChunks(buffer, s.bytes, {first, first + 5}), s.expected);
  }
  PacketBuffer bytewise;
  // The offsets run from 0 to size - 1. For a stream of 3 bytes the cuts 0, 1, 2 give an empty
  // chunk and then three chunks of one byte, the last from the final call in feedInChunks.
  std::vector<std::size_t> everyByte(s.bytes.size());
  for (std::size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = i;
  EXPECT_EQ(feedInChunks(bytewise, s.bytes, everyByte), s.expected);
}

TEST(ReassemblerTest, PacketCompletesOnlyWithItsLastByte) {
  LogCapture log;
  PacketBuffer buffer;
  const std::string f = frame(3, 31002, R"({"ca":23})");
  EXPECT_TRUE(buffer.parseMessage(f.substr(0, 7)).empty());  // inside the header
  // Everything but the last byte: the frame has 12 + 9 = 21 bytes, fed as 7, 13 and 1.
  EXPECT_TRUE(buffer.parseMessage(f.substr(7, f.size() - 8)).empty());
  const auto packets = buffer.parseMessage(f.substr(f.size() - 1));
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], packet(3, 31002, R"({"ca":23})"));
}

TEST(ReassemblerTest, TwoFramesInOneChunkComeOutInOrder) {
  PacketBuffer buffer;
  const auto packets =
      buffer.parseMessage(frame(2, 22013, R"({"a":1})") + frame(1, 60009, R"({"ti":3})"));
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0].subcode, 22013);
  EXPECT_EQ(packets[1].subcode, 60009);
}

TEST(ReassemblerTest, ZeroAndNegativeLengthsGiveNoBodyAndConsumeOnlyTheHeader) {
  // The frame behind the bare header shows how much was consumed: a negative length taken as an
  // unsigned size would be huge and would swallow it. INT32_MIN is included because it has no
  // positive counterpart in 32 bits.
  for (int len : {0, -1, -655361, INT32_MIN}) {
    PacketBuffer buffer;
    const auto packets = buffer.parseMessage(header(1, 10005, len) + frame(1, 60011, "{}"));
    ASSERT_EQ(packets.size(), 2u) << len;
    EXPECT_EQ(packets[0], packet(1, 10005, std::nullopt)) << len;
    EXPECT_EQ(packets[1], packet(1, 60011, "{}")) << len;
  }
}

TEST(ReassemblerTest, IncompleteBodyPrintsTheWaitLineInEveryBuild) {
  LogCapture log(0);  // debug level 0, as shipped
  PacketBuffer buffer;
  const std::string f = frame(2, 22006, R"({"pa":123456})");  // 13-byte body
  EXPECT_TRUE(buffer.parseMessage(f.substr(0, 11)).empty());
  EXPECT_TRUE(log.lines.empty()) << "no line while the header itself is incomplete";

  EXPECT_TRUE(buffer.parseMessage(f.substr(11, 6)).empty());  // header + 5 body bytes
  ASSERT_EQ(log.lines.size(), 1u);
  // The body length, then the unread bytes with the header, which stays unread.
  EXPECT_EQ(log.lines[0], "received data is not enough, waiting... need 13, get 17");

  // The remaining 8 body bytes complete the packet, and completing it prints no second line.
  EXPECT_EQ(buffer.parseMessage(f.substr(17)).size(), 1u);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ReassemblerTest, BodyOfExactlyTheLimitIsAccepted) {
  LogCapture log;
  PacketBuffer buffer;
  // The limit is inclusive. The body is only spaces, as the reassembler does not look at its
  // content.
  const std::string body(PacketBuffer::PACKET_MAX_LEN, ' ');
  const auto packets = buffer.parseMessage(header(3, 31009, PacketBuffer::PACKET_MAX_LEN) + body);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].content->size(), body.size());
}

// A frame over the limit is counted off as it arrives: memory stays at one chunk, and the
// frame after it is read from the byte after its body.
TEST(ReassemblerTest, OversizedFrameIsDroppedWithoutBufferingAndTheNextIsRead) {
  // `len` is the body length the header declares, `chunk` the number of bytes fed per call.
  struct Case {
    std::int32_t len;
    std::size_t chunk;
  };
  for (const Case c : {Case{PacketBuffer::PACKET_MAX_LEN + 1, 4096},
                       Case{PacketBuffer::PACKET_MAX_LEN + 1, 1 << 20},
                       Case{8 * 1024 * 1024, 1500}}) {
    LogCapture log;
    PacketBuffer buffer;
    std::string stream = header(3, 31009, c.len) + std::string(static_cast<std::size_t>(c.len), 'x') +
                         frame(1, 60009, R"({"ti":5})");
    std::vector<NetPacket> out;
    std::size_t peak = 0;
    for (std::size_t at = 0; at < stream.size(); at += c.chunk) {
      buffer.parseMessage(std::string_view(stream).substr(at, c.chunk), out);
      // Sampled after every chunk, since a body buffered for a while and then thrown away would
      // not show at the end.
      peak = std::max(peak, buffer.bufferedBytes());
    }
    ASSERT_EQ(out.size(), 1u) << c.len;
    EXPECT_EQ(out[0], packet(1, 60009, R"({"ti":5})"));
    EXPECT_LE(peak, c.chunk) << "the dropped body must not be buffered";
    // The capacity is checked as well, because a buffer that once grew may keep its memory when
    // emptied. With 4096-byte chunks the bound is 2 * 64 KiB = 128 KiB, with 1 MiB chunks it is 2
    // MiB.
    EXPECT_LE(buffer.bufferCapacity(), std::max<std::size_t>(c.chunk, 64 * 1024) * 2);
    EXPECT_FALSE(log.contains("not enough")) << "a dropped frame is not waited for";
  }
}

TEST(ReassemblerTest, LargestLengthFieldCostsNoMemory) {
  PacketBuffer buffer;
  EXPECT_TRUE(buffer.parseMessage(header(1, 1, INT32_MAX) + std::string(100, 'x')).empty());
  EXPECT_EQ(buffer.bufferedBytes(), 0u);
  // The 100 body bytes that came with the header are already counted off: 2147483647 - 100 =
  // 2147483547 are left to drop.
  EXPECT_EQ(buffer.droppingBytes(), INT32_MAX - 100);
}

TEST(ReassemblerTest, ResetOnANewConnectionForgetsPartialFrames) {
  LogCapture log;
  const std::string next = frame(1, 10021, R"({"su":1})");
  {
    PacketBuffer buffer;  // cut inside a body
    const std::string cutOff = frame(3, 31002, R"({"ca":23,"re":0})");
    EXPECT_TRUE(buffer.parseMessage(cutOff.substr(0, 15)).empty());
    // Of the 16-byte body only 3 bytes came. Without the reset the next 13 bytes, the new frame's
    // header and one byte of its body, would be taken for the rest of it.
    buffer.reset();
    EXPECT_EQ(buffer.parseMessage(next), std::vector<NetPacket>{packet(1, 10021, R"({"su":1})")});
  }
  {
    PacketBuffer buffer;  // cut inside a header
    EXPECT_TRUE(buffer.parseMessage(next.substr(0, 5)).empty());
    buffer.reset();
    EXPECT_EQ(buffer.parseMessage(next).size(), 1u);
  }
  {
    PacketBuffer buffer;  // cut while a frame over the limit was being dropped
    EXPECT_TRUE(buffer.parseMessage(header(1, 1, PacketBuffer::PACKET_MAX_LEN + 10)).empty());
    // Without the reset the new connection's frame, 20 bytes in all, would be counted off as part
    // of the dropped body.
    buffer.reset();
    EXPECT_EQ(buffer.droppingBytes(), 0);
    EXPECT_EQ(buffer.parseMessage(next).size(), 1u);
  }
}

// Frames that always leave a partial tail behind must not make each chunk cost a move of
// everything buffered so far.
TEST(ReassemblerTest, PartialTailsKeepTheBufferSmall) {
  PacketBuffer buffer;
  std::string stream;
  for (int i = 0; i < 5000; ++i) stream += frame(3, 31002, R"({"usI":1001,"ca":23,"re":0})");
  std::vector<NetPacket> out;
  std::size_t peak = 0;
  // A frame is 12 + 27 = 39 bytes, so the first chunk of 997 holds 25 whole frames and 22 bytes of
  // the next. 997 is no multiple of 39, so the cut wanders through the frame from chunk to chunk.
  for (std::size_t at = 0; at < stream.size(); at += 997) {
    buffer.parseMessage(std::string_view(stream).substr(at, 997), out);
    peak = std::max(peak, buffer.bufferedBytes());
  }
  EXPECT_EQ(out.size(), 5000u);
  // The bound is 9189 bytes, against 195000 bytes fed.
  EXPECT_LE(peak, 2 * 4096u + 997u);
}

}  // namespace
}  // namespace app
