#include "app/games/rizirave/mediator/game/model/MjSort.h"

#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/proxy/MjProxy.h"

namespace app::rizirave {

int mjSortValue(int value, int gameId, int laizi) {
  int key = value;
  if (gameId == Define::gameId_vuvidi && value == 47) key = laizi;
  if (value == laizi) key = 0;
  return key;
}

int mjSortValue(int value) {
  const MjProxy* store = MjProxy::current();
  return store != nullptr ? mjSortValue(value, store->getGameId(), store->getLaizi()) : mjSortValue(value, 0, 1);
}

}  // namespace app::rizirave
