/*
 * Loads a dialog's layout and hangs its root on the caller's layer; a failed load returns before
 * the layer is touched, so callers must test for null.
 */
#include "app/games/rizirave/mediator/game/dialog/DialogRoot.h"

#include "app/common/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"

namespace app::rizirave {

engine::ui::WidgetPtr loadDialogRoot(engine::Node& layer, const char* layout, const char* tag) {
  engine::ui::LayoutLoad loaded = engine::ui::LayoutLoader::load(layout);
  if (!loaded) {
    Log::i(tag, "cannot load", layout, loaded.reason);
    return nullptr;
  }
  layer.addChild(loaded.root);
  loaded.root->setTouchEnabled(true);
  loaded.root->setSwallowTouches(true);
  return loaded.root;
}

}  // namespace app::rizirave
