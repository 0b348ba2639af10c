#pragma once
// The drawing side's log line: one line on standard error, prefixed with its area, so a
// missing image or atlas is found in the log and never stops a frame.
#include <cstdio>
#include <string_view>

#include <fmt/core.h>

namespace engine::detail {

template <typename... Args>
void renderLog(fmt::format_string<Args...> format, Args&&... args) {
  std::string line = fmt::format(format, std::forward<Args>(args)...);
  std::fprintf(stderr, "[render] %s\n", line.c_str());
}

}  // namespace engine::detail
