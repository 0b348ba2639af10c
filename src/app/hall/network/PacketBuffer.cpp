/*
 * Builds outgoing frames and cuts the incoming byte stream into packets. Between calls of
 * parseMessage(), m_buf holds the unread part of an incomplete frame, and m_dropRemaining counts
 * the body bytes of an oversized frame that are still to arrive. Chunks must therefore be passed
 * in arrival order, and reset() has to clear both when a new stream begins.
 */
#include "app/hall/network/PacketBuffer.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>

#include "app/hall/network/JsonBody.h"
#include "app/common/Log.h"
#include "app/common/SecretMask.h"
#include "engine/util/Bytes.h"

namespace app {
std::string PacketBuffer::createMessage(std::int32_t code, std::int32_t subcode,
                                        std::optional<std::string_view> body) {
  const std::size_t len = body ? body->size() : 0;
  if (len > static_cast<std::size_t>(PACKET_MAX_LEN)) {
    Log::text("PacketBuffer", fmt::format("not sent: cmd={} body of {} bytes exceeds {}",
                                              subcode, len, PACKET_MAX_LEN));
    return {};
  }
  std::string frame;
  frame.reserve(HEAD_LEN + len);
  frame.resize(HEAD_LEN);
  const std::span<engine::Byte> head(reinterpret_cast<engine::Byte*>(frame.data()), HEAD_LEN);
  engine::writeBE<std::int32_t>(head, 0, code);
  engine::writeBE<std::int32_t>(head, CODE_LEN, subcode);
  // The cast cannot overflow, since len is at most PACKET_MAX_LEN here.
  engine::writeBE<std::int32_t>(head, CODE_LEN + SUBCODE_LEN, static_cast<std::int32_t>(len));
  if (body) frame.append(*body);
  return frame;
}

std::string PacketBuffer::createRecordMessage(std::int32_t code, std::int32_t subcode,
                                              const nlohmann::json& record) {
  // A named local, because createMessage() receives only a view of this text.
  const std::optional<std::string> body = encodeBody(record);
  return createMessage(code, subcode,
                       body ? std::optional<std::string_view>(*body) : std::nullopt);
}

std::vector<NetPacket> PacketBuffer::parseMessage(std::string_view bytes) {
  std::vector<NetPacket> out;
  parseMessage(bytes, out);
  return out;
}

void PacketBuffer::parseMessage(std::string_view bytes, std::vector<NetPacket>& out) {
  // The rest of a dropped frame's body comes first and is never stored.
  if (m_dropRemaining > 0) {
    // With 100 bytes left to drop and 130 received, n is 100 and the last 30 go on to be parsed;
    // with 40 received, 60 stay to be dropped and nothing is buffered.
    const auto n = static_cast<std::size_t>(
        std::min<std::int64_t>(m_dropRemaining, static_cast<std::int64_t>(bytes.size())));
    bytes.remove_prefix(n);
    m_dropRemaining -= static_cast<std::int64_t>(n);
    if (m_dropRemaining > 0) return;
  }
  m_buf.writeBuf(bytes);

  while (m_buf.getAvailable() >= HEAD_LEN) {
    const std::size_t frameStart = m_buf.getPos();
    const std::optional<std::int32_t> code = m_buf.readInt();
    const std::optional<std::int32_t> subcode = m_buf.readInt();
    const std::optional<std::int32_t> len = m_buf.readInt();
    if (!code || !subcode || !len) break;  // cannot happen with 12 bytes available

    if (*len > PACKET_MAX_LEN) {
      // A length of 700000 with 1000 body bytes already here steps over those 1000 and leaves
      // 699000 for the following calls. When the whole body is here, the loop goes on with the
      // next header.
      const std::size_t stepped = m_buf.skip(static_cast<std::size_t>(*len));
      m_dropRemaining = static_cast<std::int64_t>(*len) - static_cast<std::int64_t>(stepped);
      Log::text("PacketBuffer", fmt::format("dropped cmd={}: body length {} exceeds {}",
                                                *subcode, *len, PACKET_MAX_LEN));
      if (m_dropRemaining > 0) break;
      continue;
    }

    // Negative lengths become 0 before the cast, which would otherwise turn -1 into a huge size.
    const std::size_t bodyLen = *len > 0 ? static_cast<std::size_t>(*len) : 0;
    if (m_buf.getAvailable() < bodyLen) {
      // A body of 500 bytes with 200 present is rewound by the 12 header bytes, so the line below
      // prints need 500, get 212.
      m_buf.setPos(frameStart);  // the header stays unread until the body is complete
      Log::print(fmt::format("received data is not enough, waiting... need {}, get {}",
                                 bodyLen, m_buf.getAvailable()));
      break;
    }

    NetPacket& packet = out.emplace_back();
    packet.code = *code;
    packet.subcode = *subcode;
    if (bodyLen > 0) {
      if (const std::optional<std::string_view> body = m_buf.readBuf(bodyLen)) {
        // Copied out of m_buf, since the packet outlives the buffer's present contents.
        packet.content.emplace(*body);
      }
    }
    // Code types of 0 and below, the heartbeat among them, are not logged.
    if (packet.code > 0 && Log::enabled()) {
      Log::text("PacketBuffer",
                    fmt::format("recv code={} cmd={} body={}", packet.code, packet.subcode,
                                maskedBodyText(packet.subcode, packet.content)));
    }
  }

  // Cleared only when fully read: a partial frame must stay for the next call.
  if (m_buf.getAvailable() == 0) m_buf.clear();
}

void PacketBuffer::reset() {
  m_buf.clear();
  m_dropRemaining = 0;
}

}  // namespace app
