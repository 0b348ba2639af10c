#pragma once
// The order of the table's hands.

namespace app::rizirave {

// The key by which hands are ordered, ascending: the value itself; in the xuzhou game a 47 (the
// white dragon, which stands in for the wild tile's own value there) takes the wild tile's value;
// and a tile of the wild tile's value gets 0, so wild tiles come first. The wild tile and the
// game id are the running table's (`MjProxy`); outside a table there is no wild tile.
int mjSortValue(int value);
int mjSortValue(int value, int gameId, int laizi);

}  // namespace app::rizirave
