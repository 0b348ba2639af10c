#pragma once
// The desktop program `mjclient` as a child process under its test driver: commands go to its
// standard input, one a line, and each answer is read back up to its closing "ok..." or
// "error: ..." line. The program is stopped (input closed, then killed if need be) and reaped
// when the object goes.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"

namespace testsupport {

class DesktopClient {
 public:
  struct Answer {
    std::vector<std::string> lines;  // the lines before the closing one (a dump's nodes)
    std::string last;                // "ok...", "error: ...", or "" when none came in time
    bool ok() const { return last.rfind("ok", 0) == 0; }
  };

  // Its standard error goes to `stderrFile` when one is named, else to /dev/null.
  DesktopClient(const std::string& program, const std::vector<std::string>& args, const std::string& stderrFile = {})
      : m_process(argvOf(program, args),
                  {.searchPath = false, .quietStderr = stderrFile.empty(), .stderrFile = stderrFile}) {}

  ~DesktopClient() { stop(); }
  DesktopClient(const DesktopClient&) = delete;
  DesktopClient& operator=(const DesktopClient&) = delete;

  [[nodiscard]] bool started() const { return m_process.started(); }
  [[nodiscard]] const std::string& error() const { return m_process.error(); }
  // The program's process id while it runs (for its memory figures), else -1.
  [[nodiscard]] pid_t pid() const { return m_process.pid(); }

  // Sends one command and reads its answer, waiting at most `timeout` of real time.
  Answer command(std::string_view line, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    Answer answer;
    if (!m_process.writeLine(line)) return answer;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      std::string next;
      if (m_process.readLine(next, deadline) != ChildProcess::Read::Line) return answer;
      if (next.rfind("ok", 0) == 0 || next.rfind("error: ", 0) == 0) {
        answer.last = next;
        return answer;
      }
      answer.lines.push_back(next);
    }
  }

  // Closes the input (the driver's end, as `quit`), waits for the program to end by itself, then
  // kills it. The exit status, or -1 when it had to be killed. The wait is generous: it bounds a
  // hang, not a speed, and a sanitized program's exit (its leak check, the audio and video
  // teardown) on a loaded machine has taken over two seconds.
  int stop() { return m_process.stop(std::chrono::seconds(10)); }

 private:
  static std::vector<std::string> argvOf(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }

  ChildProcess m_process;
};

}  // namespace testsupport
