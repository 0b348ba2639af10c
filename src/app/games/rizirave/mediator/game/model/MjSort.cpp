/*
 * Turns a tile value into its sorting key, using the running table's wild tile and rule when there
 * is a table.
 */
#include "app/games/rizirave/mediator/game/model/MjSort.h"

#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/proxy/MjProxy.h"

namespace app::rizirave {

int mjSortValue(int value, bool whiteStandsIn, int laizi) {
  int key = value;
  if (whiteStandsIn && value == 47) key = laizi;
  if (value == laizi) key = 0;
  return key;
}

int mjSortValue(int value) {
  const MjProxy* store = MjProxy::current();
  return store != nullptr ? mjSortValue(value, TableRules::current().whiteStandsInForWild, store->getLaizi())
                          : mjSortValue(value, false, 1);
}

}  // namespace app::rizirave
