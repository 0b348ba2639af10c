/*
 * Looks for the mark by child name before making one, so a repeated call keeps the first picture.
 */
#include "app/games/common/mj/LaiziMark.h"

namespace app {

engine::Node& markLaizi(engine::Node& tile, const char* picture) {
  if (engine::Node* existing = tile.getChildByName(kLaiziMarkName)) return *existing;
  auto mark = engine::Sprite::create(picture);
  mark->setPosition(0, 0);
  tile.addChild(mark, 0, kLaiziMarkName);
  return *mark;
}

}  // namespace app
