// The desktop program as a player's script drives it: its options, the start-up it shows
// headless, and its ends (the driver's quit, the end of the script, SIGTERM).
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/TempDir.h"

extern char** environ;

namespace {

struct ClientRun {
  int status = -1;  // exit code, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the program with the arguments, feeding `script` on standard input; `env` goes before the
// program on the shell's line (such as "env -u DISPLAY").
ClientRun runClient(const std::vector<std::string>& args, const std::string& script = "", const std::string& env = "") {
  testsupport::TempDir dir;
  const std::string input = dir.file("script.txt");
  if (FILE* f = std::fopen(input.c_str(), "w")) {
    std::fputs(script.c_str(), f);
    std::fclose(f);
  }
  std::string command = env.empty() ? quoted(MJ_CLIENT_PATH) : env + " " + quoted(MJ_CLIENT_PATH);
  for (const auto& a : args) command += " " + quoted(a);
  const std::string errors = dir.file("stderr.txt");
  command += " < " + quoted(input) + " 2>" + quoted(errors);
  ClientRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* f = std::fopen(errors.c_str(), "r")) {
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) run.err.append(buffer, n);
    std::fclose(f);
  }
  return run;
}

TEST(DesktopProgram, HelpNamesEveryOption) {
  ClientRun run = runClient({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--headless", "--server", "--writable", "--set", "--drive", "--help"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

TEST(DesktopProgram, MistakenOptionsStopBeforeStarting) {
  EXPECT_EQ(runClient({"--headless", "--set", "NO_SUCH_SETTING=1"}).status, 2);
  EXPECT_EQ(runClient({"--headless", "--set", "CONFIG_GAEMID=abc"}).status, 2);
  EXPECT_EQ(runClient({"--headless", "--server", "localhost"}).status, 2);
  EXPECT_EQ(runClient({"--headless", "--server", "localhost:70000"}).status, 2);
  EXPECT_EQ(runClient({"--headless", "--bogus"}).status, 2);
  EXPECT_EQ(runClient({"--headless", "--drive"}).status, 2);
}

// An option's value is never taken from the next option: the missing value is the mistake.
TEST(DesktopProgram, AnOptionWithoutItsValueIsNamedNotTheNextOne) {
  const ClientRun run = runClient({"--headless", "--server", "--writable", "/tmp"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("mjclient: --server needs a value, not the option --writable"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << run.err;
}

// Without a display a window would run unseen until killed: the program says so in one line,
// names the command that runs headless, and stops with status 2 before the client starts.
TEST(DesktopProgram, WithoutAUsableDisplayItStopsWithTheHeadlessCommand) {
  struct DisplayCase {
    const char* env;
    const char* reason;
  };
  const DisplayCase cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "neither DISPLAY nor WAYLAND_DISPLAY"},
      {"env -u WAYLAND_DISPLAY DISPLAY=:4711 SDL_VIDEODRIVER=offscreen", "offscreen driver"},
      {"env -u DISPLAY WAYLAND_DISPLAY=wayland-4711 SDL_VIDEODRIVER=dummy", "dummy driver"},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.env);
    testsupport::TempDir writable;
    const ClientRun run = runClient({"--writable", writable.path().string(), "--drive", "-"}, "quit\n", c.env);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "") << "the driver never started";
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("scripts/run-client build --headless --drive"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // The same offscreen driver with --headless: the client runs.
  testsupport::TempDir writable;
  const ClientRun run = runClient({"--headless", "--writable", writable.path().string(), "--drive", "-"},
                                  "fast 0.2\nquit\n", "env DISPLAY=:4711 SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "ok\nok\n");
}

// The driver's first command finds the login window: a frame has run before it.
TEST(DesktopProgram, AScriptMayBeginWithATapAndPrintsTheSearchPathOnce) {
  testsupport::TempDir writable;
  const ClientRun run = runClient({"--headless", "--writable", writable.path().string(), "--server", "127.0.0.1:9",
                                   "--drive", "-"},
                                  "tap btn_login\nquit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ok\nok\n");
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = run.err.find("module search path", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 1u) << run.err;
}

TEST(DesktopProgram, HeadlessStartShowsTheLoginWindowToTheDriver) {
  testsupport::TempDir writable;
  ClientRun run = runClient({"--headless", "--writable", writable.path().string(), "--server", "127.0.0.1:9998",
                       "--set", "CONFIG_GAEMID=10008", "--drive", "-"},
                      "fast 0.2\ndump\nquit\n");
  EXPECT_EQ(run.status, 0) << run.out;
  // The login button where its layout puts it: centred at (360, 520), 420 by 110 points.
  EXPECT_NE(run.out.find(R"({"h":110.0,"image":"hall/loginUI/btn_login.png","name":"btn_login","path":"MainScene/root/btn_login",)"
                         R"("text":"微信登录","type":"Button","visible":true,"w":420.0,"x":150.0,"y":465.0})"),
            std::string::npos)
      << run.out;
  // The build setting given on the command line reached the window: the changzhou title.
  EXPECT_NE(run.out.find(R"("image":"hall/loginUI/title_changzhou.png","name":"title")"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.rfind("ok\n"), run.out.size() - 3);
}

TEST(DesktopProgram, BackKeyAndTheExitDialogEndTheProgram) {
  testsupport::TempDir writable;
  // The end of the script would end the program too; the dialog's confirm must do it first.
  ClientRun run = runClient({"--headless", "--writable", writable.path().string(), "--drive", "-"},
                      "fast 0.2\nkey back\nfast 0.3\nwait 0.05\ntap btn_yes\nwait 5\n");
  EXPECT_EQ(run.status, 0);
  // Confirming ends the program in the frame of the lift, before the tap is answered and long
  // before the 5 s wait could be: four answers only (fast, key, fast, wait).
  std::size_t answers = 0;
  for (std::size_t at = 0; (at = run.out.find("ok", at)) != std::string::npos; ++at) ++answers;
  EXPECT_EQ(answers, 4u) << run.out;
}

TEST(DesktopProgram, TerminationSignalEndsTheFrameLoop) {
  testsupport::TempDir writable;
  const std::string folder = writable.path().string();
  std::vector<std::string> args = {MJ_CLIENT_PATH, "--headless", "--writable", folder, "--drive", "-"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int toChild[2];
  int fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, MJ_CLIENT_PATH, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  // The driver answers from inside the frame loop, so an answer means the loop runs and the
  // signal handlers are in place. The input stays open: only the signal may end the program.
  const std::string command = "fast 0.1\n";
  ASSERT_EQ(::write(toChild[1], command.data(), command.size()), static_cast<ssize_t>(command.size()));
  char answer[16] = {};
  ASSERT_GT(::read(fromChild[0], answer, sizeof answer - 1), 0);
  EXPECT_EQ(std::string(answer).substr(0, 2), "ok");
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(toChild[1]);
  ::close(fromChild[0]);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
