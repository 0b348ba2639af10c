#pragma once
// Starts one of the project's Python test peers (tests/peer/) as a child process, reads
// the port it prints on its first line, and stops and reaps it when the object goes.
// A peer also ends by itself when its standard input closes, which happens when this
// object or the whole test program goes, and after its own --max-seconds.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

inline std::string peerScript(std::string_view name) {
  return std::string(MJ_PEER_DIR) + "/" + std::string(name);
}

class PeerProcess {
 public:
  // `script` is a file name under tests/peer; `args` follow it on the command line.
  PeerProcess(std::string_view script, const std::vector<std::string>& args,
              std::chrono::milliseconds startTimeout = std::chrono::seconds(10)) {
    // A write to the stdin of a peer that has died must fail, not kill the test.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
      m_error = "pipe failed";
      closeAll(in, out);
      return;
    }
    std::vector<std::string> argvStore{"python3", "-u", peerScript(script)};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const int rc = ::posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_stdin = in[1];
    m_stdout = out[0];
    if (rc != 0) {
      m_pid = -1;
      m_error = "cannot start python3";
      return;
    }
    readPort(startTimeout);
  }

  ~PeerProcess() { stop(); }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  [[nodiscard]] bool started() const { return m_port != 0; }
  [[nodiscard]] const std::string& error() const { return m_error; }
  [[nodiscard]] std::uint16_t port() const { return m_port; }

  // One command line on the peer's standard input.
  bool sendLine(std::string_view line) {
    if (m_stdin < 0) return false;
    std::string text(line);
    text += '\n';
    return ::write(m_stdin, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  // Closes its input (the peer's cue to end), gives it a moment, then kills it; reaps it.
  void stop() {
    if (m_stdin >= 0) ::close(m_stdin);
    m_stdin = -1;
    if (m_pid > 0) {
      int status = 0;
      bool reaped = false;
      for (int i = 0; i < 100 && !reaped; ++i) {
        reaped = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (!reaped) {
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
      }
      m_pid = -1;
    }
    if (m_stdout >= 0) ::close(m_stdout);
    m_stdout = -1;
  }

 private:
  static void closeAll(int* a, int* b) {
    for (int* p : {a, b}) {
      for (int i = 0; i < 2; ++i) {
        if (p[i] >= 0) ::close(p[i]);
      }
    }
  }

  void readPort(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    while (line.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        m_error = "the peer printed no port in time";
        return;
      }
      pollfd p{m_stdout, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[256];
      const ssize_t n = ::read(m_stdout, buf, sizeof buf);
      if (n <= 0) {
        m_error = "the peer ended before printing its port";
        return;
      }
      line.append(buf, static_cast<std::size_t>(n));
    }
    const int port = std::atoi(line.c_str());
    if (port <= 0 || port > 65535) {
      m_error = "the peer printed no port: " + line;
      return;
    }
    m_port = static_cast<std::uint16_t>(port);
  }

  pid_t m_pid = -1;
  int m_stdin = -1;
  int m_stdout = -1;
  std::uint16_t m_port = 0;
  std::string m_error;
};

}  // namespace testsupport
