/*
 * Loads every atlas into the frame cache; the load stands left of `&&`, so a failure skips none.
 */
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"

#include "engine/render/SpriteFrameCache.h"

namespace app::rizirave {

bool loadTableAtlases() {
  bool all = true;
  for (const char* atlas : kTableAtlases) {
    all = engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas) && all;
  }
  return all;
}

}  // namespace app::rizirave
