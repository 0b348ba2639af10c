#pragma once
// Test helpers: a fresh temporary folder removed at the end of the test, and a capture of the
// engine's log lines.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/LogCapture.h"
#include "../../support/TempDir.h"

namespace engine::test {

// The engine tests' temporary folder: a TempDir whose failure to be made fails the test at once,
// rather than letting it write below an empty path.
class TempFolder : public testsupport::TempDir {
 public:
  TempFolder() {
    if (!made()) ADD_FAILURE() << "mkdtemp failed";
  }
};

inline void writeFile(const std::string& path, std::string_view content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using testsupport::LogCapture;

}  // namespace engine::test
