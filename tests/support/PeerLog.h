#pragma once
// Reads the JSON-lines log a test peer writes (one object a line, flushed at once).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace testsupport {

class PeerLog {
 public:
  explicit PeerLog(std::string path) : m_path(std::move(path)) {}

  [[nodiscard]] const std::string& path() const { return m_path; }

  // Every complete line so far; with `event`, only the records of that event.
  [[nodiscard]] std::vector<nlohmann::json> records(std::string_view event = {}) const;

  [[nodiscard]] std::size_t count(std::string_view event) const;

 private:
  std::string m_path;
};

}  // namespace testsupport
