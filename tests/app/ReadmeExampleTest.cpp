// The README's driver example, run through the shell as it is written there, from a checkout
// whose `build` is this build: it starts the local servers, signs in, and its answers are the
// README's, the dump lines it shows included, down to the hall.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "../support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Example {
  std::string command;               // after the "$ " prompt
  std::vector<std::string> answers;  // the lines shown under it; "..." stands for any lines
};

// The first shell example of the README's driver section with the lines shown under it.
Example driverExample() {
  std::ifstream in(std::string(MJ_SOURCE_DIR) + "/README.md");
  Example example;
  std::string line;
  bool inSection = false;
  bool inExample = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Driving the client from a script";
    if (!inSection) continue;
    if (!inExample && line.rfind("    $ ", 0) == 0) {
      example.command = line.substr(6);
      inExample = true;
    } else if (inExample) {
      if (line.rfind("    ", 0) != 0) break;
      example.answers.push_back(line.substr(4));
    }
  }
  return example;
}

std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether `shown` (with "..." for any run of lines) matches `got` from its first line to its last.
bool matches(const std::vector<std::string>& shown, const std::vector<std::string>& got, std::size_t s = 0,
             std::size_t g = 0) {
  if (s == shown.size()) return g == got.size();
  if (shown[s] == "...") {
    for (std::size_t skip = g; skip <= got.size(); ++skip) {
      if (matches(shown, got, s + 1, skip)) return true;
    }
    return false;
  }
  return g < got.size() && shown[s] == got[g] && matches(shown, got, s + 1, g + 1);
}

TEST(ReadmeExample, TheDriverExampleRunsAsWrittenAndEndsInTheHall) {
  const Example example = driverExample();
  ASSERT_NE(example.command.find("scripts/run-client build"), std::string::npos) << example.command;
  ASSERT_FALSE(example.answers.empty());

  // A checkout of its own: the sources linked in, `build` this build, a fresh data folder.
  testsupport::TempDir dir;
  const fs::path root = dir.path() / "checkout";
  fs::create_directories(root);
  for (const char* part : {"scripts", "tests", "res"}) fs::create_directory_symlink(fs::path(MJ_SOURCE_DIR) / part, root / part);
  fs::create_directory_symlink(fs::path(MJ_CLIENT_PATH).parent_path(), root / "build");
  const std::string shell = "cd " + quoted(root.string()) + " && XDG_DATA_HOME=" + quoted(dir.file("data")) +
                            " bash -c " + quoted(example.command) + " 2>" + quoted(dir.file("stderr.txt"));

  FILE* pipe = ::popen(shell.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = ::pclose(pipe);
  std::ifstream errors(dir.file("stderr.txt"));
  const std::string err((std::istreambuf_iterator<char>(errors)), {});
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
  EXPECT_TRUE(matches(example.answers, linesOf(out))) << out;
  // In the hall, signed in: its record button and the player's id, not the login window.
  EXPECT_NE(out.find(R"("name":"btn_record","path":"MainScene/root/pan_bottom/btn_record")"), std::string::npos) << out;
  EXPECT_NE(out.find("\"text\":\"ID:10086\""), std::string::npos) << out;
  EXPECT_EQ(out.find("\"name\":\"btn_login\""), std::string::npos) << out;
  EXPECT_EQ(out.find("连接服务器失败"), std::string::npos) << out;
}

}  // namespace
