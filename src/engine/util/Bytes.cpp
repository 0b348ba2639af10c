/*
 * Hands out views without copying; comparing count with what remains, not adding it to the
 * position, avoids overflow.
 */
#include "engine/util/Bytes.h"

namespace engine {

std::optional<std::span<const Byte>> ByteReader::readBytes(std::size_t count) {
  if (count > remaining()) {
    m_failed = true;
    return std::nullopt;
  }
  auto view = m_data.subspan(m_pos, count);
  m_pos += count;
  return view;
}

bool ByteReader::skip(std::size_t count) { return readBytes(count).has_value(); }

}  // namespace engine
