/*
 * Parses the whole log file afresh on each call; a file that cannot be opened gives no records.
 */
#include "PeerLog.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace testsupport {

std::vector<nlohmann::json> PeerLog::records(std::string_view event) const {
  std::vector<nlohmann::json> result;
  std::ifstream in(m_path);
  std::string line;
  while (std::getline(in, line)) {
    // Reaching the end here means the line has no line break yet; a later call can pick it up.
    if (in.eof()) break;  // a line still being written
    auto record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_discarded()) continue;
    if (event.empty() || record.value("event", "") == event) result.push_back(std::move(record));
  }
  return result;
}

std::size_t PeerLog::count(std::string_view event) const { return records(event).size(); }

}  // namespace testsupport
