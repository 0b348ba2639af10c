// Feeds arbitrary bytes, cut into chunks by the input's own first bytes, through reassembly,
// JSON decoding and dispatch to the hall processors, the way the socket manager will: a chunk
// per data event, one dispatch per frame, resets on reconnection, holds and restarts.
//
// Input: [flags] [k] [k chunk-size bytes] [stream...]
//   flags bit 0: the stream is a list of records framed here ([selector] [length] [body]),
//                so most frames are well formed and reach the processors;
//   flags bit 1: debug level 1, so bodies are masked and logged;
//   chunk-size byte b: 0 resets the buffer (a new connection) before a 1-byte chunk; else the
//                chunk is (b & 0x7F) bytes, times 97 when the top bit is set.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/hall/network/JsonBody.h"
#include "app/common/config.h"
#include "app/common/Log.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/hall/socket/HallRecordHooks.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "app/hall/socket/HallSocketProcesser.h"
#include "app/hall/socket/UserDataProcesser.h"

namespace {

using Json = nlohmann::json;
using namespace app;
using namespace app::HallSocketCmd;

constexpr std::int32_t kCommands[] = {
    CODE_REC_SERVERINFO, CODE_REC_LOGIN, CODE_USERDATA_USERINFO, CODE_USERDATA_EXT,
    CODE_USERDATA_POINT, CODE_USERDATA_RECORD_CODE, CODE_REC_RESUMEGAME, CODE_REC_GAMESTART,
    CODE_REC_BROCAST, CODE_REC_AD_TXT, CODE_REC_SYSTEM_CONFIG, CODE_RECV_FRIEND_ROOM_CONFIG,
    CODE_RECV_FRIEND_ROOM_INFO, CODE_RECV_FRIEND_ROOM_START, CODE_PLAYER_ROOM_STATE,
    CODE_RECV_FRIEND_ROOM_MONENY, CODE_RECV_RECORD_INFO, CODE_RECV_MATCH_RECORD_INFO,
    CODE_FRIEND_ROOM_CREATE, CODE_REC_CHARGERESULT, PacketDispatcher::kGameStartCmd,
    PacketDispatcher::kGameResumeCmd, 31002, 255};
constexpr std::int32_t kCodes[] = {0, 1, 2, 3, 5, 6, 9, 20, 21, 22, -1, 7};

// Stores keep copies, as the records will, and read them back.
class StoringHooks : public HallRecordHooks {
 public:
  void setServerInfo(const Json& b) override { keep(b); }
  void setUserId(const Json& id) override { keep(id); }
  void setSystemConfigList(const Json& li) override { keep(li); }
  void setRoomBaseInfo(const Json& b) override { keep(b); }
  void setRoomInfo(const Json& b) override { keep(b); }
  void setMoneyInfo(const Json& b) override { keep(b); }
  void setSelectRoomInfo(const Json& b) override { keep(b); }
  void syncData(UserDataTable, int, const Json& list) override {
    if (list.is_array()) {
      for (const Json& r : list) keep(jsonField(r, "userId"));
    }
  }

  std::size_t total = 0;

 private:
  void keep(const Json& v) {
    last = v;
    total += last.dump(-1, ' ', false, Json::error_handler_t::replace).size();
  }
  Json last;
};

// A window: reads a few fields of what it is handed; 60011 opens or closes a window above it.
class Window : public SocketProcesserDelegate {
 public:
  explicit Window(PacketDispatcher& d) : m_dispatcher(d) {}
  void handleSocketCmd(int cmd, const Json& body) override {
    m_seen += jsonField(body, "ti").is_number() ? 1 : 0;
    m_seen += jsonField(body, "content").is_array() ? 1 : 0;
    if (cmd == CODE_REC_AD_TXT) {
      if (m_popup) {
        m_dispatcher.removeSocketProcesser(m_popup.get());
        m_popup.reset();
      } else {
        m_popup = std::make_shared<HallSocketProcesser>(this);
        m_dispatcher.addSocketProcesser(m_popup);
      }
    }
  }

 private:
  PacketDispatcher& m_dispatcher;
  std::shared_ptr<HallSocketProcesser> m_popup;
  std::size_t m_seen = 0;
};

std::string structuredStream(std::string_view in) {
  std::string out;
  while (in.size() >= 2) {
    const auto sel = static_cast<unsigned char>(in[0]);
    const auto len = static_cast<unsigned char>(in[1]);
    in.remove_prefix(2);
    const std::int32_t cmd = kCommands[sel % std::size(kCommands)];
    const std::int32_t code = kCodes[(sel / std::size(kCommands)) % std::size(kCodes)];
    if (len == 0xFF) {  // a frame over the limit, with part of its body
      std::string h = PacketBuffer::createMessage(code, cmd);
      h[9] = 0x0A;  // 655360 + 1 + ...
      h[11] = 0x01;
      out += h;
      out.append(std::min<std::size_t>(in.size(), 300), 'x');
      continue;
    }
    const std::size_t n = std::min<std::size_t>(len, in.size());
    out += PacketBuffer::createMessage(code, cmd, in.substr(0, n));
    in.remove_prefix(n);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const auto flags = static_cast<unsigned char>(in[0]);
  const std::size_t k = 1 + static_cast<unsigned char>(in[1]) % 8;
  in.remove_prefix(2);
  if (in.size() < k) return 0;
  const std::string_view sizes = in.substr(0, k);
  in.remove_prefix(k);
  const std::string stream = (flags & 1) ? structuredStream(in) : std::string(in);

  Log::setSink([](std::string_view) {});
  G().DEBUG = (flags & 2) ? 1 : 0;
  StoringHooks hooks;
  HallRecordHooks::install(&hooks);

  {
    PacketDispatcher dispatcher;
    bool entryComplete = false;
    dispatcher.setEntryCompleteQuery([&] { return entryComplete; });
    dispatcher.setUserDataProcesser(std::make_shared<UserDataProcesser>());
    Window mainWnd(dispatcher);
    auto mainHall = std::make_shared<HallSocketProcesser>(&mainWnd);
    dispatcher.addSocketProcesser(mainHall);

    PacketBuffer buffer;
    std::vector<NetPacket> packets;
    std::size_t at = 0;
    std::size_t frame = 0;
    for (std::size_t i = 0; at < stream.size(); ++i) {
      const auto b = static_cast<unsigned char>(sizes[i % k]);
      std::size_t chunk = 1;
      if (b == 0) {
        buffer.reset();
      } else {
        chunk = (b & 0x7F) * ((b & 0x80) ? 97u : 1u);
        if (chunk == 0) chunk = 1;
      }
      chunk = std::min(chunk, stream.size() - at);
      buffer.parseMessage(std::string_view(stream).substr(at, chunk), packets);
      at += chunk;
      // Memory stays bounded: at most one partial frame and the chunk just added.
      if (buffer.bufferedBytes() > chunk + PacketBuffer::HEAD_LEN + PacketBuffer::PACKET_MAX_LEN) {
        __builtin_trap();
      }
      dispatcher.receivePackets(packets);
      dispatcher.dispatchOne();
      // Now and then the game scene is entered, or its entry fails.
      if (dispatcher.isHolding() && (++frame % 3) == 0) {
        entryComplete = (b & 1) != 0;
        if (entryComplete) {
          dispatcher.reStartReceivePacket();
        } else {
          dispatcher.releaseHold();
        }
      }
    }
    dispatcher.releaseHold();
    while (dispatcher.dispatchOne()) {
    }
    if (dispatcher.queuedCount() != 0) __builtin_trap();
  }

  HallRecordHooks::install(nullptr);
  return 0;
}
