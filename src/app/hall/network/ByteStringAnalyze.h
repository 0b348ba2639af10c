#pragma once
// A read cursor over a growing byte string: the reassembler appends what the connection
// delivers and reads frames off the front. Every read is bounds-checked and fails (leaving
// the cursor where it was) when the bytes are not there; positions count from 0.
//
// Consumed bytes are dropped in bulk, never one frame at a time: all of them when the reader
// has caught up, or the consumed prefix on a write once it is at least half the string, so
// each byte is moved at most a constant number of times however the stream is chunked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class ByteStringAnalyze {
 public:
  // Appends bytes at the end.
  void writeBuf(std::string_view bytes);

  // Unread bytes.
  std::size_t getAvailable() const { return m_buf.size() - m_pos; }
  // Position of the next unread byte.
  std::size_t getPos() const { return m_pos; }
  // Moves the cursor; false (cursor unchanged) beyond the end.
  bool setPos(std::size_t pos);
  // Total bytes held, read or not.
  std::size_t getLen() const { return m_buf.size(); }
  std::size_t capacity() const { return m_buf.capacity(); }

  // Reads 4 bytes as a signed 32-bit big-endian integer.
  std::optional<std::int32_t> readInt();
  // Reads the next n bytes; the view stays valid until the next write or clear.
  std::optional<std::string_view> readBuf(std::size_t n);
  // Steps over up to n bytes and says how many it stepped over.
  std::size_t skip(std::size_t n);

  // Drops every byte, read or not.
  void clear();

 private:
  std::string m_buf;
  std::size_t m_pos = 0;
};

}  // namespace app
