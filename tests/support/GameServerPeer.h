#pragma once
// The scripted game server of tests/peer/game_server.py, started for one test with an
// inline scenario and a log in a folder of its own.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "PeerLog.h"
#include "PeerProcess.h"
#include "TempDir.h"

namespace testsupport {

class GameServerPeer {
 public:
  explicit GameServerPeer(const nlohmann::json& scenario, std::vector<std::string> extra = {});

  [[nodiscard]] bool started() const { return m_process.started(); }
  [[nodiscard]] const std::string& error() const { return m_process.error(); }
  [[nodiscard]] std::uint16_t port() const { return m_process.port(); }
  [[nodiscard]] const PeerLog& log() const { return m_log; }
  // A command on the server's standard input: "push <action JSON>", "silent", "speak",
  // "close", "quit".
  bool command(const std::string& line) { return m_process.sendLine(line); }

 private:
  std::vector<std::string> arguments(const nlohmann::json& scenario, std::vector<std::string> extra);

  TempDir m_dir;
  PeerLog m_log;
  PeerProcess m_process;
};

}  // namespace testsupport
