#pragma once
// The table's seats and tile values, as its layers, seats and messages number them.
#include "app/games/common/mj/TileValue.h"

namespace app::rizirave {

// A seat as the views number it, counted from the own seat round the table: the player's own
// seat at the bottom, then the right, the opposite and the left one. The server numbers seats its
// own way; the store turns its seat numbers into these (`MjProxy::getPlayerIndexById`).
enum class Seat : int { Own = 1, Right = 2, Opposite = 3, Left = 4 };
inline constexpr int kSeatCount = 4;

constexpr bool isSeat(int seat) { return seat >= static_cast<int>(Seat::Own) && seat <= kSeatCount; }

// A tile value (games/common/mj/TileValue.h, shared with the lobby's records).
using app::isTile;

constexpr bool isFlower(int value) { return value >= 51 && value <= 58; }

}  // namespace app::rizirave
