#pragma once
// The desktop program `mjclient` as a child process under its test driver: commands go to its
// standard input, one a line, and each answer is read back up to its closing "ok..." or
// "error: ..." line. The program is stopped (input closed, then killed if need be) and reaped
// when the object goes.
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

class DesktopClient {
 public:
  struct Answer {
    std::vector<std::string> lines;  // the lines before the closing one (a dump's nodes)
    std::string last;                // "ok...", "error: ...", or "" when none came in time
    bool ok() const { return last.rfind("ok", 0) == 0; }
  };

  DesktopClient(const std::string& program, const std::vector<std::string>& args) {
    ::signal(SIGPIPE, SIG_IGN);
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
      m_error = "pipe failed";
      return;
    }
    std::vector<std::string> argvStore{program};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_stdin = in[1];
    m_stdout = out[0];
    if (rc != 0) {
      m_pid = -1;
      m_error = "cannot start " + program;
    }
  }

  ~DesktopClient() { stop(); }
  DesktopClient(const DesktopClient&) = delete;
  DesktopClient& operator=(const DesktopClient&) = delete;

  [[nodiscard]] bool started() const { return m_pid > 0; }
  [[nodiscard]] const std::string& error() const { return m_error; }

  // Sends one command and reads its answer, waiting at most `timeout` of real time.
  Answer command(std::string_view line, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    Answer answer;
    std::string text(line);
    text += '\n';
    if (m_stdin < 0 || ::write(m_stdin, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      answer.last = "";
      return answer;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      std::string next;
      if (!readLine(next, deadline)) return answer;
      if (next.rfind("ok", 0) == 0 || next.rfind("error: ", 0) == 0) {
        answer.last = next;
        return answer;
      }
      answer.lines.push_back(next);
    }
  }

  // Closes the input (the driver's end, as `quit`), gives the program a moment, then kills it.
  // The exit status, or -1 when it had to be killed.
  int stop() {
    if (m_stdin >= 0) ::close(m_stdin);
    m_stdin = -1;
    int result = -1;
    if (m_pid > 0) {
      int status = 0;
      bool reaped = false;
      for (int i = 0; i < 400 && !reaped; ++i) {
        reaped = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
  bool readLine(std::string& line, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      if (const auto nl = m_buffer.find('\n'); nl != std::string::npos) {
        line = m_buffer.substr(0, nl);
        m_buffer.erase(0, nl + 1);
        return true;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || m_stdout < 0) return false;
      pollfd p{m_stdout, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(m_stdout, buf, sizeof buf);
      if (n <= 0) return false;
      m_buffer.append(buf, static_cast<std::size_t>(n));
    }
  }

  pid_t m_pid = -1;
  int m_stdin = -1;
  int m_stdout = -1;
  std::string m_buffer;
  std::string m_error;
};

}  // namespace testsupport
