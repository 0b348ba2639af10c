#pragma once
// Text held in a heap block of exactly its own size, with no terminator after it, so that
// AddressSanitizer catches any read past its end.
#include <cstring>
#include <memory>
#include <string_view>

namespace app::test {

class ExactText {
 public:
  explicit ExactText(std::string_view text) : m_size(text.size()), m_bytes(new char[text.size()]) {
    if (m_size > 0) std::memcpy(m_bytes.get(), text.data(), m_size);
  }
  std::string_view view() const { return {m_bytes.get(), m_size}; }

 private:
  std::size_t m_size;
  std::unique_ptr<char[]> m_bytes;
};

}  // namespace app::test
