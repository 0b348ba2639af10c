// The opponent seats of this tree, for the play layer's seat table.
#include "app/games/rizirave/mediator/game/model/PlayerLeft.h"
#include "app/games/rizirave/mediator/game/model/PlayerOther.h"
#include "app/games/rizirave/mediator/game/model/PlayerRight.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"

namespace app::rizirave {

std::shared_ptr<OtherSeat> makeOtherSeat(int seat, const std::shared_ptr<SeatPlayLayer>&,
                                         const std::shared_ptr<SeatTableRoot>& table) {
  switch (seat) {
    case 2: return PlayerRight::create(table);
    case 3: return PlayerOther::create(table);
    case 4: return PlayerLeft::create(table);
    default: return nullptr;
  }
}

}  // namespace app::rizirave
