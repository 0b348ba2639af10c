#pragma once
// Framing of the game-server protocol, both directions, over the one TCP connection.
//
// Wire format: a stream of frames, each a 12-byte header and a body.
//
//   offset  width  field                encoding
//   0       4      code type            signed 32-bit integer, big-endian (socketCmd.h)
//   4       4      command (`subcode`)  signed 32-bit integer, big-endian
//   8       4      body length          signed 32-bit integer, big-endian, in bytes
//   12      len    body                 UTF-8 JSON text, no terminator
//
// - A length of 0 means no body; a negative length is read like 0: only the header is
//   consumed and the packet has no body.
// - PACKET_MAX_LEN (655360 = 640 * 1024) is the largest body accepted. A frame announcing
//   more is dropped: its body bytes are counted off as they arrive, never buffered, so the
//   memory held stays bounded whatever a peer sends, and the frame after it is read from the
//   byte after its body.
// - The body of an ordinary message is a JSON object; that of a user-data sync packet (code
//   types 20-22) a JSON array of records; the heartbeat (code type 0, command 255) has none.
// - A frame is only ever completed with bytes of the connection that started it: the socket
//   manager calls reset() on every new connection.
//
// While a body is incomplete, "received data is not enough, waiting... need N, get M" is
// printed in every build, N the body length and M the unread bytes counting its header.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/hall/network/ByteStringAnalyze.h"
#include "app/hall/network/NetPacket.h"

namespace app {

class PacketBuffer {
 public:
  static constexpr std::size_t HEAD_LEN = 12;
  static constexpr std::size_t CODE_LEN = 4;
  static constexpr std::size_t SUBCODE_LEN = 4;
  static constexpr std::size_t CONTENT_LEN = 4;
  static constexpr std::int32_t PACKET_MAX_LEN = 640 * 1024;

  // The frame for one message: header, then the body bytes (none without a body). A body
  // longer than PACKET_MAX_LEN would be dropped unread by the peer, so it is not framed at
  // all: the result is empty and there is nothing to send.
  static std::string createMessage(std::int32_t code, std::int32_t subcode,
                                   std::optional<std::string_view> body = std::nullopt);
  // The same with the body written from a record: "{}" for a record without fields, no body
  // for a null record or one that cannot be written as JSON. (A separate name, so that a text
  // is never taken for a record holding one string.)
  static std::string createRecordMessage(std::int32_t code, std::int32_t subcode,
                                         const nlohmann::json& record);

  // Appends received bytes and returns, in stream order, every packet they complete.
  std::vector<NetPacket> parseMessage(std::string_view bytes);
  // The same, appending to `out` (the socket manager reuses one vector).
  void parseMessage(std::string_view bytes, std::vector<NetPacket>& out);

  // Forgets any partial frame and any frame being dropped: the next byte starts a header.
  void reset();

  // Bytes held for a partial frame (memory bound checks).
  std::size_t bufferedBytes() const { return m_buf.getLen(); }
  std::size_t bufferCapacity() const { return m_buf.capacity(); }
  // Body bytes of a dropped frame still to be counted off.
  std::int64_t droppingBytes() const { return m_dropRemaining; }

 private:
  ByteStringAnalyze m_buf;
  std::int64_t m_dropRemaining = 0;
};

}  // namespace app
