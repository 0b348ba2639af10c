#pragma once
// The wild-tile mark: one child named "mjLaizi" at (0, 0) of a tile widget (Mj or MjSide), so it
// is centred on the tile and greys with it. Every view that marks a wild tile goes through here,
// and a tile never carries two marks.
//
//   if (tile->getValue() == store.getLaizi()) markLaizi(*tile);
//   markLaizi(*sideTile, kLaiziMarkSide);                   // the side seats
//   markLaizi(*tile).setScale(50 / markWidth);             // a window's smaller tiles
#include "engine/scene/Sprite.h"

namespace app {

inline constexpr const char* kLaiziMarkName = "mjLaizi";
// The own hand's tiles and the result windows' tiles.
inline constexpr const char* kLaiziMarkFrame = "#xuanzhonglaizi.png";
// The opposite seat's tiles and the side seats' tiles of the "rizirave" table.
inline constexpr const char* kLaiziMarkOther = "games/common/mj_shadow_2.png";
inline constexpr const char* kLaiziMarkSide = "games/common/mj_shadow_1.png";

// Adds the mark made from `picture` (a "#frame" or an image path) when the tile has no child of
// that name yet. Returns the tile's mark: the new one, or the child it already had.
engine::Node& markLaizi(engine::Node& tile, const char* picture = kLaiziMarkFrame);

}  // namespace app
