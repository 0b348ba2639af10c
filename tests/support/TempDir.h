#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class TempDir {
 public:
  // The folder is named <prefix>-XXXXXX so that one left behind by a crash says whose it was.
  explicit TempDir(std::string_view prefix = "mjtest") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) m_path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // False when no folder could be made; path() is then empty.
  [[nodiscard]] bool made() const { return !m_path.empty(); }
  [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
  // path()/name, as a string (the form most of the code under test takes).
  [[nodiscard]] std::string file(std::string_view name) const { return (m_path / name).string(); }
  [[nodiscard]] std::string operator/(std::string_view name) const { return file(name); }

 private:
  std::filesystem::path m_path;
};

}  // namespace testsupport
