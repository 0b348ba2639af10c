#pragma once
// Shared by the processor tests: a window that writes down what reaches it, and the road a
// server message takes to the processor chain (bytes, reassembly, queue, one dispatch).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/hall/network/SocketProcesserDelegate.h"

namespace app::test {

using ProcessorLog = std::vector<std::string>;

// A window as the processor sees it: handleSocketCmd is where every forward lands, written as
// "<name> <cmd> <body>".
class RecordingWindow : public SocketProcesserDelegate {
 public:
  RecordingWindow(ProcessorLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void handleSocketCmd(int cmd, const nlohmann::json& body) override {
    m_log.push_back(m_name + " " + std::to_string(cmd) + " " + body.dump());
  }

 private:
  ProcessorLog& m_log;
  std::string m_name;
};

// Frames the message (without a body when there is none) and dispatches everything queued.
inline void deliverFrame(PacketBuffer& buffer, PacketDispatcher& dispatcher, int code, int cmd,
                         const std::optional<std::string>& body) {
  std::vector<NetPacket> packets = buffer.parseMessage(
      body ? PacketBuffer::createMessage(code, cmd, *body) : PacketBuffer::createMessage(code, cmd));
  dispatcher.receivePackets(packets);
  while (dispatcher.dispatchOne()) {
  }
}

}  // namespace app::test
