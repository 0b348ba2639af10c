// Layout files and driver script lines are read from disk and from a pipe; neither may crash
// the client, whatever bytes they hold.
#include "engine/driver/DriverCommand.h"
#include "engine/ui/LayoutFormat.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)engine::ui::parseLayout(text, "fuzz.json");
  (void)engine::ui::looksLikeLayout(text);
  (void)engine::parseDriverCommand(text);
  return 0;
}
