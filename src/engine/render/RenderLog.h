#pragma once
// The drawing side's warnings, through the engine log under the context "render", so a missing
// image or atlas shows in the log and never stops a frame.
#include <string>

#include <fmt/core.h>

#include "engine/core/Log.h"

namespace engine::detail {

template <typename... Args>
void renderLog(fmt::format_string<Args...> format, Args&&... args) {
  logWarning("render", fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine::detail
