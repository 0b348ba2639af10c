#pragma once
// The game server's frame as tests build and read it, independently of the client's own
// framing code: three signed 32-bit big-endian integers (code type, command, body
// length), then the body bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline void appendInt32(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((u >> shift) & 0xff));
}

inline std::string encodeFrame(std::int32_t code, std::int32_t command, const std::string& body) {
  std::string out;
  appendInt32(out, code);
  appendInt32(out, command);
  appendInt32(out, static_cast<std::int32_t>(body.size()));
  return out + body;
}

inline std::int32_t readInt32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(s[at + i]);
  return static_cast<std::int32_t>(v);
}

struct WireFrame {
  std::int32_t code;
  std::int32_t command;
  std::int32_t length;  // the header's field, as sent
  std::string body;
};

// Whole frames of a byte stream, in order; a trailing partial frame is left out. A length
// of 0 or below has no body.
inline std::vector<WireFrame> decodeFrames(const std::string& stream) {
  std::vector<WireFrame> frames;
  std::size_t at = 0;
  while (stream.size() - at >= 12) {
    const std::int32_t length = readInt32(stream, at + 8);
    const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 0;
    if (stream.size() - at - 12 < size) break;
    frames.push_back({readInt32(stream, at), readInt32(stream, at + 4), length, stream.substr(at + 12, size)});
    at += 12 + size;
  }
  return frames;
}

}  // namespace testsupport
