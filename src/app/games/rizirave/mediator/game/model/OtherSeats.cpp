// The opponent seats of this tree, for the play layer's seat table, under the rules of the
// table being entered (the changzhou loader sets its own).
#include "app/games/rizirave/mediator/game/model/PlayerLeft.h"
#include "app/games/rizirave/mediator/game/model/PlayerOther.h"
#include "app/games/rizirave/mediator/game/model/PlayerRight.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"

namespace app::rizirave {

std::shared_ptr<OtherSeat> makeOtherSeat(MjProxy& store, int seat, const std::shared_ptr<SeatPlayLayer>&,
                                         const std::shared_ptr<SeatTableRoot>& table) {
  switch (seat) {
    case 2: return PlayerRight::create(store, table, OpponentRules::current());
    case 3: return PlayerOther::create(store, table, OpponentRules::current());
    case 4: return PlayerLeft::create(store, table, OpponentRules::current());
    default: return nullptr;
  }
}

}  // namespace app::rizirave
