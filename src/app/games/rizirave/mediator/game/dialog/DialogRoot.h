#pragma once
// The table's display-layer dialogs stand on one layout root that takes every touch, so nothing
// under the dialog answers while it shows.
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}

namespace app::rizirave {

// Loads `layout` and adds its root to `layer`, touch-enabled and swallowing; null, with a log
// line under `tag`, when the layout cannot be loaded.
engine::ui::WidgetPtr loadDialogRoot(engine::Node& layer, const char* layout, const char* tag);

}  // namespace app::rizirave
