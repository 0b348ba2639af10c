#pragma once
// Gives the test program a data folder of its own, so that a test which never names a writable
// folder cannot read or write the user's real one, nor share stores with another test program
// running at the same time. Included by exactly one source file of each test program; the
// static object is built before main and removes the folder when the program ends.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class IsolatedDataHome {
 public:
  IsolatedDataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mjtest-home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    m_path = pattern;
    ::setenv("XDG_DATA_HOME", m_path.c_str(), 1);
  }
  ~IsolatedDataHome() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  IsolatedDataHome(const IsolatedDataHome&) = delete;
  IsolatedDataHome& operator=(const IsolatedDataHome&) = delete;

 private:
  std::string m_path;
};

}  // namespace testsupport
