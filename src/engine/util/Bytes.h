#pragma once
// Big-endian integers in byte buffers, for the wire formats. Every read is bounds-checked:
// the free functions give an absent value, and ByteReader keeps an error flag that stays set
// after the first read past the end, so a parser can read a whole header and check once.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using Byte = std::uint8_t;

inline std::span<const Byte> asBytes(std::string_view text) {
  return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

template <std::integral T>
  requires(!std::same_as<T, bool>)
std::optional<T> readBE(std::span<const Byte> data, std::size_t offset) {
  if (offset > data.size() || data.size() - offset < sizeof(T)) return std::nullopt;
  using U = std::make_unsigned_t<T>;
  U value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    value = static_cast<U>((static_cast<std::uintmax_t>(value) << 8) | data[offset + i]);
  }
  return static_cast<T>(value);
}

// Writes into an existing buffer; false (and nothing written) when it does not fit.
template <std::integral T>
  requires(!std::same_as<T, bool>)
bool writeBE(std::span<Byte> out, std::size_t offset, T value) {
  if (offset > out.size() || out.size() - offset < sizeof(T)) return false;
  using U = std::make_unsigned_t<T>;
  auto bits = static_cast<U>(value);
  for (std::size_t i = sizeof(T); i-- > 0;) {
    out[offset + i] = static_cast<Byte>(bits & 0xFFu);
    bits = static_cast<U>(static_cast<std::uintmax_t>(bits) >> 8);
  }
  return true;
}

template <std::integral T>
  requires(!std::same_as<T, bool>)
void appendBE(std::vector<Byte>& out, T value) {
  const std::size_t at = out.size();
  out.resize(at + sizeof(T));
  writeBE<T>(out, at, value);
}

// Reads a buffer front to back. A read that does not fit gives an absent value, sets the
// error flag and leaves the position where it was.
class ByteReader {
 public:
  explicit ByteReader(std::span<const Byte> data) : m_data(data) {}
  explicit ByteReader(std::string_view text) : m_data(asBytes(text)) {}

  std::optional<std::uint8_t> readU8() { return read<std::uint8_t>(); }
  std::optional<std::uint16_t> readU16() { return read<std::uint16_t>(); }
  std::optional<std::uint32_t> readU32() { return read<std::uint32_t>(); }
  std::optional<std::uint64_t> readU64() { return read<std::uint64_t>(); }
  std::optional<std::int8_t> readI8() { return read<std::int8_t>(); }
  std::optional<std::int16_t> readI16() { return read<std::int16_t>(); }
  std::optional<std::int32_t> readI32() { return read<std::int32_t>(); }
  std::optional<std::int64_t> readI64() { return read<std::int64_t>(); }

  // The next count bytes, as a view into the buffer.
  std::optional<std::span<const Byte>> readBytes(std::size_t count);
  bool skip(std::size_t count);

  std::size_t position() const { return m_pos; }
  std::size_t remaining() const { return m_data.size() - m_pos; }
  // True while no read has run past the end.
  bool ok() const { return !m_failed; }

  template <std::integral T>
    requires(!std::same_as<T, bool>)
  std::optional<T> read() {
    auto value = readBE<T>(m_data, m_pos);
    if (!value) {
      m_failed = true;
      return std::nullopt;
    }
    m_pos += sizeof(T);
    return value;
  }

 private:
  std::span<const Byte> m_data;
  std::size_t m_pos = 0;
  bool m_failed = false;
};

// Builds a buffer front to back.
class ByteWriter {
 public:
  void writeU8(std::uint8_t v) { appendBE(m_bytes, v); }
  void writeU16(std::uint16_t v) { appendBE(m_bytes, v); }
  void writeU32(std::uint32_t v) { appendBE(m_bytes, v); }
  void writeU64(std::uint64_t v) { appendBE(m_bytes, v); }
  void writeI8(std::int8_t v) { appendBE(m_bytes, v); }
  void writeI16(std::int16_t v) { appendBE(m_bytes, v); }
  void writeI32(std::int32_t v) { appendBE(m_bytes, v); }
  void writeI64(std::int64_t v) { appendBE(m_bytes, v); }
  void writeBytes(std::span<const Byte> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
  void writeBytes(std::string_view text) { writeBytes(asBytes(text)); }

  const std::vector<Byte>& bytes() const { return m_bytes; }
  std::vector<Byte> take() { return std::move(m_bytes); }
  // The buffer as a byte string, for sockets that take text.
  std::string toString() const { return {m_bytes.begin(), m_bytes.end()}; }

 private:
  std::vector<Byte> m_bytes;
};

}  // namespace engine
