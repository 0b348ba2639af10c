#pragma once
// The widget layer's log lines, all under one context so they can be told apart.
#include <string_view>

namespace engine::ui {

void uiLog(std::string_view what);

}  // namespace engine::ui
