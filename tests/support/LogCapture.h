/*
 * Swaps in a sink that appends to a vector, which the queries then scan line by line.
 */
#pragma once
// Collects every engine log line while alive and puts the previous sink back afterwards.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture() {
    // The sink holds `this`, so the object must stay at one address.
    m_previous = engine::setLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
  }
  // Nested captures must end innermost first, or the sink put back would point at a destroyed one.
  ~LogCapture() { engine::setLogSink(std::move(m_previous)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return m_lines; }
  bool contains(std::string_view needle) const { return count(needle) > 0; }
  // Counts lines, not occurrences: a line holding the needle twice adds 1.
  std::size_t count(std::string_view needle) const {
    std::size_t n = 0;
    for (const auto& line : m_lines) n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
  }
  std::string all() const {
    std::string out;
    for (const auto& line : m_lines) out += line + "\n";
    return out;
  }
  void clear() { m_lines.clear(); }

 private:
  engine::LogSink m_previous;
  std::vector<std::string> m_lines;
};

}  // namespace testsupport
