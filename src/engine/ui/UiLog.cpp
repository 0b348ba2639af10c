#include "engine/ui/UiLog.h"

#include <cstdio>

namespace engine::ui {

void uiLog(std::string_view what) {
  std::fprintf(stderr, "engine: ui: %.*s\n", static_cast<int>(what.size()), what.data());
}

}  // namespace engine::ui
