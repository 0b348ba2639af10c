#pragma once
// The option buttons of the own action bar: a chi run of three small tiles on the chi option
// picture, or one gang tile on the gang option picture. Written once for every tree.
//
// Each tile is the upright tile without a side (its face unscaled, 8 px below the body's
// centre), scaled to exactly 52 x 70: a chi's three at x 55, 109 and 163, a gang's one at the
// picture's centre, all 2 px above the picture's middle. Both pictures of the item carry the
// tiles, the pressed one greyed (166, 166, 166) with them. The caller names and tags the item.
#include <memory>
#include <vector>

#include "engine/input/Menu.h"

namespace app::rizirave {

struct ActionBtnChi {
  enum _type { e_type_chi = 1, e_type_gang = 2 };
  static constexpr const char* kChiBackground = "games/common/mj/games/bg_action_chi.png";
  static constexpr const char* kGangBackground = "games/common/mj/games/bg_action_gang.png";
  static constexpr float kTileWidth = 52;
  static constexpr float kTileHeight = 70;
  static constexpr float kChiFirstX = 55;
  static constexpr float kChiStep = 54;
  static constexpr float kLift = 2;

  // The option of `tiles` (three for a chi, the first one for a gang); values without a face
  // draw a blank tile.
  static std::shared_ptr<engine::MenuItemImage> createWithTable(const std::vector<int>& tiles, int type);
};

}  // namespace app::rizirave
