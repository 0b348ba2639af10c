#pragma once
// The order of the table's hands.

namespace app::rizirave {

// The key by which hands are ordered, ascending: the value itself; where the white dragon stands
// in for the wild tile's own value (a rule of the game, `TableRules`) a 47 takes the wild tile's
// value; and a tile of the wild tile's value gets 0, so wild tiles come first. The wild tile is
// the running table's (`MjProxy`), the rule the running game's; outside a table there is no
// wild tile.
int mjSortValue(int value);
int mjSortValue(int value, bool whiteStandsIn, int laizi);

}  // namespace app::rizirave
