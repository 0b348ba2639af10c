#pragma once
// A child process with pipes on its standard input and output, for the test helpers that drive
// one (the desktop program, the Python peers). Lines go in and come back with a deadline of
// real time; the child is stopped (input closed, a grace period, then SIGKILL) and reaped when
// the object goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

class ChildProcess {
 public:
  struct Options {
    bool searchPath = false;   // look argv[0] up on PATH (posix_spawnp)
    bool quietStderr = false;  // send its standard error to /dev/null
    std::string stderrFile;    // else, when set: write its standard error to this file
  };

  // argv[0] is the program; the rest are its arguments.
  ChildProcess(std::vector<std::string> argv, Options options) {
    // A write to the stdin of a child that has died must fail, not kill the test.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
      m_error = "pipe failed";
      for (int fd : {in[0], in[1], out[0], out[1]}) {
        if (fd >= 0) ::close(fd);
      }
      return;
    }
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (options.quietStderr) {
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    } else if (!options.stderrFile.empty()) {
      posix_spawn_file_actions_addopen(&actions, 2, options.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    const int rc = options.searchPath
                       ? ::posix_spawnp(&m_pid, argv[0].c_str(), &actions, nullptr, args.data(), environ)
                       : ::posix_spawn(&m_pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_stdin = in[1];
    m_stdout = out[0];
    if (rc != 0) {
      m_pid = -1;
      m_error = "cannot start " + argv[0];
    }
  }

  ~ChildProcess() { stop(std::chrono::milliseconds(500)); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] bool started() const { return m_pid > 0; }
  [[nodiscard]] pid_t pid() const { return m_pid; }
  [[nodiscard]] const std::string& error() const { return m_error; }

  // One line on the child's standard input.
  bool writeLine(std::string_view line) {
    if (m_stdin < 0) return false;
    std::string text(line);
    text += '\n';
    return ::write(m_stdin, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  enum class Read { Line, TimedOut, Ended };

  // The next line of its standard output, without its line break.
  Read readLine(std::string& line, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      if (const auto nl = m_buffer.find('\n'); nl != std::string::npos) {
        line = m_buffer.substr(0, nl);
        m_buffer.erase(0, nl + 1);
        return Read::Line;
      }
      if (m_stdout < 0) return Read::Ended;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return Read::TimedOut;
      pollfd p{m_stdout, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(m_stdout, buf, sizeof buf);
      if (n <= 0) return Read::Ended;
      m_buffer.append(buf, static_cast<std::size_t>(n));
    }
  }

  // Closes its input (the child's cue to end), waits up to `grace` for it, then kills it; reaps
  // it. Its exit status, or -1 when it had to be killed (or was not running).
  int stop(std::chrono::milliseconds grace) {
    if (m_stdin >= 0) ::close(m_stdin);
    m_stdin = -1;
    int result = -1;
    if (m_pid > 0) {
      constexpr auto kStep = std::chrono::milliseconds(5);
      int status = 0;
      bool reaped = false;
      for (auto waited = std::chrono::milliseconds(0); waited < grace && !reaped; waited += kStep) {
        reaped = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
        if (!reaped) std::this_thread::sleep_for(kStep);
      }
      if (!reaped) {
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
      } else if (WIFEXITED(status)) {
        result = WEXITSTATUS(status);
      }
      m_pid = -1;
    }
    if (m_stdout >= 0) ::close(m_stdout);
    m_stdout = -1;
    return result;
  }

 private:
  pid_t m_pid = -1;
  int m_stdin = -1;
  int m_stdout = -1;
  std::string m_buffer;
  std::string m_error;
};

}  // namespace testsupport
