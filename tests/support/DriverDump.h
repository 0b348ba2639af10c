#pragma once
// Reading the desktop program's screen through its test driver: the nodes of a `dump`, looked
// up by name or path, a dump repeated until a condition holds, and the frames a scripted server
// received.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DesktopClient.h"
#include "GameServerPeer.h"

namespace testsupport {

// The nodes of one dump, as the driver lists them.
inline std::vector<nlohmann::json> dumpNodes(DesktopClient& client) {
  std::vector<nlohmann::json> nodes;
  const auto answer = client.command("dump");
  if (!answer.ok()) return nodes;
  for (const std::string& line : answer.lines) {
    auto node = nlohmann::json::parse(line, nullptr, false);
    if (!node.is_discarded()) nodes.push_back(std::move(node));
  }
  return nodes;
}

// Dumps the screen every 0.1 s of the client's time until `done` holds for a dump.
inline std::vector<nlohmann::json> dumpUntil(DesktopClient& client,
                                             const std::function<bool(const std::vector<nlohmann::json>&)>& done,
                                             int tries = 100) {
  std::vector<nlohmann::json> nodes;
  for (int i = 0; i < tries; ++i) {
    nodes = dumpNodes(client);
    if (done(nodes)) return nodes;
    if (!client.command("wait 0.1").ok()) break;
  }
  return nodes;
}

// The texts of every visible node of that name, in draw order.
inline std::vector<std::string> textsOf(const std::vector<nlohmann::json>& nodes, const std::string& name) {
  std::vector<std::string> texts;
  for (const auto& node : nodes) {
    if (node.value("name", "") == name && node.value("visible", false)) texts.push_back(node.value("text", ""));
  }
  return texts;
}

// Whether a visible node has exactly that path.
inline bool hasPath(const std::vector<nlohmann::json>& nodes, const std::string& path) {
  for (const auto& node : nodes) {
    if (node.value("path", "") == path && node.value("visible", false)) return true;
  }
  return false;
}

// The first visible node of that name.
inline std::optional<nlohmann::json> find(const std::vector<nlohmann::json>& nodes, const std::string& name) {
  for (const auto& node : nodes) {
    if (node.value("name", "") == name && node.value("visible", false)) return node;
  }
  return std::nullopt;
}

// The frames the server received with that command, in order.
inline std::vector<nlohmann::json> framesOf(const GameServerPeer& peer, int command) {
  std::vector<nlohmann::json> found;
  for (const auto& f : peer.log().records("frame")) {
    if (f.value("command", 0) == command) found.push_back(f);
  }
  return found;
}

}  // namespace testsupport
