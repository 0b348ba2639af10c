#pragma once
// Helpers shared by the protocol tests: captured log lines and frame building.
#include <string>
#include <string_view>
#include <vector>

#include "app/common/config.h"
#include "app/common/Log.h"
#include "app/hall/network/PacketBuffer.h"

namespace app::test {

// Captures the client's log for the life of the object, at the given debug level (`DEBUG`),
// which it puts back afterwards.
class LogCapture {
 public:
  explicit LogCapture(int debugLevel = 0) : m_savedDebug(G().DEBUG) {
    G().DEBUG = debugLevel;
    Log::setSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() {
    Log::setSink({});
    G().DEBUG = m_savedDebug;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(std::string_view text) const {
    for (const std::string& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> lines;

 private:
  int m_savedDebug;
};

inline std::string frame(int code, int cmd, std::string_view body) {
  return PacketBuffer::createMessage(code, cmd, body);
}

// A header announcing `len` body bytes, whatever follows.
inline std::string header(int code, int cmd, int len) {
  std::string h = PacketBuffer::createMessage(code, cmd);
  const auto u = static_cast<unsigned>(len);
  h[8] = static_cast<char>(u >> 24);
  h[9] = static_cast<char>(u >> 16);
  h[10] = static_cast<char>(u >> 8);
  h[11] = static_cast<char>(u);
  return h;
}

}  // namespace app::test
