/*
 * Builds the server's command line, with the scenario inline as JSON and the log in the peer's own
 * folder.
 */
#include "GameServerPeer.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace testsupport {

// arguments() reads m_log, so m_dir and m_log must stay declared before m_process.
GameServerPeer::GameServerPeer(const nlohmann::json& scenario, std::vector<std::string> extra)
    : m_log(m_dir.file("peer.log")), m_process("game_server.py", arguments(scenario, std::move(extra))) {}

std::vector<std::string> GameServerPeer::arguments(const nlohmann::json& scenario,
                                                   std::vector<std::string> extra) {
  std::vector<std::string> args{"--scenario-json", scenario.dump(), "--log", m_log.path(), "--max-seconds", "30"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

}  // namespace testsupport
