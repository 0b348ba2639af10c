#pragma once
// What the hand's end tells the friend room's result window (FriendOverView.h), apart from the
// window so that the game layer's header need not include it.
#include <cstdint>
#include <map>

#include "app/games/rizirave/mediator/game/data/ScoreItem.h"

namespace app::rizirave {
class MjProxy;
}  // namespace app::rizirave

namespace app {

struct FriendHandResult {
  std::map<int, rizirave::ScoreItem> scoreItems;  // by seat (1 own, 2 right, 3 opposite, 4 left)
  int winType = 0;                                 // 1 self-drawn, 2 on a discard, 3 drawn
  std::int64_t bankerId = 0;
  int huMj = 0;  // the winning tile, 0 for none
  // The state store of the table the hand was played at (the wild tile, the seats' bets and
  // melds), or null; it outlives the window (leaving the game closes every window first).
  const rizirave::MjProxy* table = nullptr;
};

}  // namespace app
