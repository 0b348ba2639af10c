// Text from the network goes through these readers before anything else looks at it; none of
// them may crash, read out of bounds or throw on any input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/files/FileUtils.h"
#include "engine/util/Bytes.h"
#include "engine/util/Json.h"
#include "engine/util/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto value = engine::decodeJson(text)) {
    (void)engine::jsonInt(*value, "usI", 0);
    (void)engine::jsonString(*value, "niN", "");
    (void)engine::jsonArray(*value, "pl").size();
    (void)engine::encodeJson(*value);
  }

  std::size_t pieces = 0;
  for (std::string_view ch : engine::Utf8Chars(text)) {
    pieces += ch.size();
    (void)engine::utf8CodePoint(ch);
  }
  if (pieces != size) __builtin_trap();
  (void)engine::utf8Prefix(text, size / 2);
  (void)engine::utf8CutBytes(text, size / 3);

  engine::ByteReader reader(text);
  while (reader.readU32() || reader.readU8()) {
  }

  (void)engine::joinSafe("/cache", text);
  (void)engine::checkRelativePath(text);
  return 0;
}
