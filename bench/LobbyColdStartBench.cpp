// The desktop program's cold start, headless: from the start of the process to the login window
// on screen, as its test driver first lists the login button in a dump. Each iteration starts a
// fresh process on a fresh writable folder (a first run on the device); the time stops at the
// dump that shows the window, before the program is told to quit.
//
// The program is found beside this benchmark's folder (<build>/mjclient), or at MJ_CLIENT.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/support/DesktopClient.h"
#include "../tests/support/TempDir.h"

namespace {

std::string clientPath() {
  if (const char* given = std::getenv("MJ_CLIENT")) return given;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "mjclient").string();
}

bool showsLoginButton(const testsupport::DesktopClient::Answer& answer) {
  for (const std::string& line : answer.lines) {
    if (line.find("\"name\":\"btn_login\"") != std::string::npos &&
        line.find("\"visible\":true") != std::string::npos)
      return true;
  }
  return false;
}

void BM_ColdStartToLoginWindow(benchmark::State& state) {
  const std::string program = clientPath();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError("mjclient not found; build it or set MJ_CLIENT");
    return;
  }
  for (auto _ : state) {
    testsupport::TempDir folder;
    const auto begin = std::chrono::steady_clock::now();
    // Port 1 on loopback: nothing listens, and nothing connects before a tap anyway.
    testsupport::DesktopClient client(program, {"--headless", "--writable", folder.path().string(), "--server",
                                                "127.0.0.1:1", "--drive", "-"});
    bool shown = false;
    for (int i = 0; i < 200 && !shown; ++i) shown = showsLoginButton(client.command("dump"));
    const auto end = std::chrono::steady_clock::now();
    if (!shown) {
      state.SkipWithError("the login window never showed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    client.command("quit");
    client.stop();
  }
}
BENCHMARK(BM_ColdStartToLoginWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
