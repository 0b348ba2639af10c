/*
 * Finds a wild tile's indicator by arithmetic on its value, with each cycle's first tile wrapping
 * to its last: 21 gives 29, 25 gives 24.
 */
#include "app/games/rizirave/mediator/game/data/MjTool.h"

namespace app::rizirave::MjTool {

std::optional<int> fanZiOf(int laizi) {
  if (laizi < 10) return std::nullopt;
  if (laizi < 40) {
    const int rank = laizi % 10;
    if (rank == 0) return 0;  // 10, 20, 30 are no tile
    return rank == 1 ? laizi + 8 : laizi - 1;
  }
  if (laizi == 41) return 44;
  if (laizi >= 42 && laizi <= 44) return laizi - 1;
  if (laizi == 45) return 47;
  if (laizi == 46 || laizi == 47) return laizi - 1;
  return 0;
}

}  // namespace app::rizirave::MjTool
