#pragma once
// The scripted game server of tests/peer/game_server.py, started for one test with an
// inline scenario and a log in a folder of its own.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PeerLog.h"
#include "PeerProcess.h"
#include "TempDir.h"

namespace testsupport {

class GameServerPeer {
 public:
  explicit GameServerPeer(const nlohmann::json& scenario, std::vector<std::string> extra = {})
      : m_log(m_dir.file("peer.log")), m_process("game_server.py", arguments(scenario, std::move(extra))) {}

  [[nodiscard]] bool started() const { return m_process.started(); }
  [[nodiscard]] const std::string& error() const { return m_process.error(); }
  [[nodiscard]] std::uint16_t port() const { return m_process.port(); }
  [[nodiscard]] const PeerLog& log() const { return m_log; }
  // A command on the server's standard input: "push <action JSON>", "silent", "speak",
  // "close", "quit".
  bool command(const std::string& line) { return m_process.sendLine(line); }

 private:
  std::vector<std::string> arguments(const nlohmann::json& scenario, std::vector<std::string> extra) {
    std::vector<std::string> args{"--scenario-json", scenario.dump(), "--log", m_log.path(), "--max-seconds", "30"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  TempDir m_dir;
  PeerLog m_log;
  PeerProcess m_process;
};

}  // namespace testsupport
