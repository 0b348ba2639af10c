#pragma once
// Checks that a layout holds the widgets a window binds, for the test that opens every window:
// each window lists the (name, kind) pairs its code looks up, and a layout that lacks one, or
// holds it under another kind, is reported by name before any window code runs.
#include "engine/ui/LayoutFormat.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct ExpectedWidget {
  std::string name;  // a name, or "parent/child" to say which of several
  WidgetKind kind;   // the kind the window binds it as; a derived kind also passes
};

// One line per problem, naming the layout path and the widget:
//   "hall/hallLogin: no widget \"btn_login\" (Button)"
//   "hall/hallLogin: widget \"title\" is a Text, not an ImageView"
// A layout that cannot be read gives one line with the reason. Empty when all is there.
std::vector<std::string> missingWidgets(std::string_view layoutPath,
                                        const std::vector<ExpectedWidget>& expected);

// The same check on a description already read.
std::vector<std::string> missingWidgets(std::string_view layoutPath, const LayoutDesc& layout,
                                        const std::vector<ExpectedWidget>& expected);

}  // namespace engine::ui
