#include "app/hall/network/ByteStringAnalyze.h"

#include <algorithm>

#include "engine/util/Bytes.h"

namespace app {
namespace {

// Compacting below this size is not worth a move: the string is cleared as soon as the
// reader catches up, which is the usual case between two chunks.
constexpr std::size_t kCompactMin = 4096;

// Room for the largest accepted frame and a chunk besides; more is given back when emptied.
constexpr std::size_t kKeepCapacity = 1024 * 1024;

}  // namespace

void ByteStringAnalyze::writeBuf(std::string_view bytes) {
  if (m_pos == m_buf.size()) {
    clear();
  } else if (m_pos >= kCompactMin && m_pos >= m_buf.size() / 2) {
    m_buf.erase(0, m_pos);
    m_pos = 0;
  }
  m_buf.append(bytes);
}

bool ByteStringAnalyze::setPos(std::size_t pos) {
  if (pos > m_buf.size()) return false;
  m_pos = pos;
  return true;
}

std::optional<std::int32_t> ByteStringAnalyze::readInt() {
  const std::optional<std::int32_t> value = engine::readBE<std::int32_t>(engine::asBytes(m_buf), m_pos);
  if (value) m_pos += 4;
  return value;
}

std::optional<std::string_view> ByteStringAnalyze::readBuf(std::size_t n) {
  if (getAvailable() < n) return std::nullopt;
  std::string_view out(m_buf.data() + m_pos, n);
  m_pos += n;
  return out;
}

std::size_t ByteStringAnalyze::skip(std::size_t n) {
  const std::size_t step = std::min(n, getAvailable());
  m_pos += step;
  return step;
}

void ByteStringAnalyze::clear() {
  m_buf.clear();
  m_pos = 0;
  // One large chunk must not pin its memory for the rest of the run.
  if (m_buf.capacity() > kKeepCapacity) m_buf.shrink_to_fit();
}

}  // namespace app
