/*
 * Makes an option button by drawing tiles on both pictures of an image item. createWithTable picks
 * the background by type, has placeTiles fill the normal and the pressed picture, then greys the
 * pressed one.
 */
#include "app/games/rizirave/mediator/game/model/ActionBtnChi.h"

#include "app/games/rizirave/mediator/game/model/ActionBtn.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"

namespace app::rizirave {

namespace {

// Draws the option's tiles on one of the item's pictures.
void placeTiles(engine::Node& picture, const std::vector<int>& tiles, int type) {
  const engine::Size size = picture.getContentSize();
  const float y = size.height / 2 + ActionBtnChi::kLift;
  // A gang draws at most one tile, and an empty list draws none.
  const std::size_t count = type == ActionBtnChi::e_type_chi ? tiles.size() : std::min<std::size_t>(tiles.size(), 1);
  for (std::size_t i = 0; i < count; ++i) {
    auto tile = Mj::create(tiles[i], Mj::e_type_normal);
    const engine::Size body = tile->getContentSize();
    // A body without size would mean dividing by zero, so such a tile keeps its own scale.
    if (body.width > 0 && body.height > 0) {
      tile->setScale(ActionBtnChi::kTileWidth / body.width, ActionBtnChi::kTileHeight / body.height);
    }
    const float x = type == ActionBtnChi::e_type_chi
                        ? ActionBtnChi::kChiFirstX + ActionBtnChi::kChiStep * static_cast<float>(i)
                        : size.width / 2;
    tile->setPosition(x, y);
    picture.addChild(tile);
  }
}

}  // namespace

std::shared_ptr<engine::MenuItemImage> ActionBtnChi::createWithTable(const std::vector<int>& tiles, int type) {
  const char* background = type == e_type_chi ? kChiBackground : kGangBackground;
  auto item = engine::MenuItemImage::create(background, background);
  if (engine::Node* normal = item->getNormalImage()) placeTiles(*normal, tiles, type);
  // A node has one parent, so the pressed picture needs tiles of its own; the tint comes after
  // them and covers them as well.
  if (engine::Node* pressed = item->getSelectedImage()) placeTiles(*pressed, tiles, type);
  ActionBtn::tintPressed(*item);
  return item;
}

}  // namespace app::rizirave
