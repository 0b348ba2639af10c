#pragma once
// Records a TcpClient's events in order, and the bytes it received.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/net/TcpClient.h"

namespace testsupport {

struct TcpEventRecorder {
  std::vector<std::string> events;
  std::string received;
  int chunks = 0;

  void attach(engine::TcpClient& client) {
    client.setOnConnected([this] { events.push_back("connected"); });
    client.setOnData([this](std::span<const std::uint8_t> bytes) {
      events.push_back("data");
      received.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      ++chunks;
    });
    client.setOnClosed([this] { events.push_back("closed"); });
    client.setOnPeerClosed([this] { events.push_back("peerClosed"); });
    client.setOnConnectFailed([this] { events.push_back("connectFailed"); });
  }

  [[nodiscard]] bool has(const std::string& name) const {
    return std::find(events.begin(), events.end(), name) != events.end();
  }

  // The events without the data events, whose number depends on how bytes were cut in
  // transit.
  [[nodiscard]] std::vector<std::string> lifecycle() const {
    std::vector<std::string> result;
    for (const auto& e : events) {
      if (e != "data") result.push_back(e);
    }
    return result;
  }
};

}  // namespace testsupport
