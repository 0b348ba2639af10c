/*
 * Builds the panel after construction, so any virtual call made while building reaches this
 * class's overrides.
 */
#include "app/games/rizirave/mediator/game/dialog/XZGameDetailPanel.h"

namespace app::rizirave {

std::shared_ptr<XZGameDetailPanel> XZGameDetailPanel::create(const MjProxy& store) {
  auto panel = std::make_shared<XZGameDetailPanel>(store);
  panel->build();
  return panel;
}

}  // namespace app::rizirave
