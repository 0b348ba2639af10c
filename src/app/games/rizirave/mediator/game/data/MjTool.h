#pragma once
// Small helpers of the table: the wild tile's indicator and the copy of a tile list.
#include <optional>
#include <vector>

namespace app::rizirave::MjTool {

// The indicator (fanzi) of the wild tile (laizi) `laizi`: the tile before it in its cycle.
// Suits cycle 1..9 (11 gives 19), the winds east, south, west, north (41 gives 44), the
// dragons red, green, white (45 gives 47). Absent when `laizi` is below 10 (1 means no wild
// tile); 0 for any other value (10, 20, 30, 40, 48 and above), which is no tile.
std::optional<int> fanZiOf(int laizi);

// A new list holding the same entries; shared entries (tile widgets) are not duplicated.
template <typename T>
std::vector<T> tableCopy(const std::vector<T>& list) {
  return list;
}

}  // namespace app::rizirave::MjTool
