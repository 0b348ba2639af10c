#pragma once
// Reads the JSON-lines log a test peer writes (one object a line, flushed at once).
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

class PeerLog {
 public:
  explicit PeerLog(std::string path) : m_path(std::move(path)) {}

  [[nodiscard]] const std::string& path() const { return m_path; }

  // Every complete line so far; with `event`, only the records of that event.
  [[nodiscard]] std::vector<nlohmann::json> records(std::string_view event = {}) const {
    std::vector<nlohmann::json> result;
    std::ifstream in(m_path);
    std::string line;
    while (std::getline(in, line)) {
      if (in.eof()) break;  // a line still being written
      auto record = nlohmann::json::parse(line, nullptr, false);
      if (record.is_discarded()) continue;
      if (event.empty() || record.value("event", "") == event) result.push_back(std::move(record));
    }
    return result;
  }

  [[nodiscard]] std::size_t count(std::string_view event) const { return records(event).size(); }

 private:
  std::string m_path;
};

}  // namespace testsupport
