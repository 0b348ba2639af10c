#include "app/games/rizirave/mediator/game/model/SeatRules.h"

#include "app/common/config.h"

namespace app::rizirave {

namespace {

constexpr int kChangzhou = 10008;

constexpr SeatRules kXuzhouRules{};
constexpr SeatRules kChangzhouRules{TingGangPass::send};

}  // namespace

const SeatRules& SeatRules::forGame(int gameId) {
  return gameId == kChangzhou ? kChangzhouRules : kXuzhouRules;
}

const SeatRules& SeatRules::current() { return forGame(G().CONFIG_GAEMID); }

}  // namespace app::rizirave
