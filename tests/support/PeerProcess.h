#pragma once
// Starts one of the project's Python test peers (tests/peer/) as a child process, reads
// the port it prints on its first line, and stops and reaps it when the object goes.
// A peer also ends by itself when its standard input closes, which happens when this
// object or the whole test program goes, and after its own --max-seconds.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"

namespace testsupport {

inline std::string peerScript(std::string_view name) {
  return std::string(MJ_PEER_DIR) + "/" + std::string(name);
}

class PeerProcess {
 public:
  // `script` is a file name under tests/peer; `args` follow it on the command line.
  PeerProcess(std::string_view script, const std::vector<std::string>& args,
              std::chrono::milliseconds startTimeout = std::chrono::seconds(10))
      : m_process(argvOf(script, args), {.searchPath = true, .quietStderr = false, .stderrFile = {}}) {
    m_error = m_process.error();
    if (m_process.started()) readPort(startTimeout);
  }

  ~PeerProcess() { stop(); }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  [[nodiscard]] bool started() const { return m_port != 0; }
  [[nodiscard]] const std::string& error() const { return m_error; }
  [[nodiscard]] std::uint16_t port() const { return m_port; }

  // One command line on the peer's standard input.
  bool sendLine(std::string_view line) { return m_process.writeLine(line); }

  // Closes its input (the peer's cue to end), gives it a moment, then kills it; reaps it.
  void stop() { m_process.stop(std::chrono::milliseconds(500)); }

 private:
  static std::vector<std::string> argvOf(std::string_view script, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"python3", "-u", peerScript(script)};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }

  void readPort(std::chrono::milliseconds timeout) {
    std::string line;
    switch (m_process.readLine(line, std::chrono::steady_clock::now() + timeout)) {
      case ChildProcess::Read::TimedOut:
        m_error = "the peer printed no port in time";
        return;
      case ChildProcess::Read::Ended:
        m_error = "the peer ended before printing its port";
        return;
      case ChildProcess::Read::Line:
        break;
    }
    const int port = std::atoi(line.c_str());
    if (port <= 0 || port > 65535) {
      m_error = "the peer printed no port: " + line;
      return;
    }
    m_port = static_cast<std::uint16_t>(port);
  }

  ChildProcess m_process;
  std::uint16_t m_port = 0;
  std::string m_error;
};

}  // namespace testsupport
