#pragma once
// The changzhou game's rule records, which its loader installs: the table's (game id 10008),
// the own seat's (this tree's) and the hand result's.
#include "app/games/common/wnd/mj/HandResultRules.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/model/SeatRules.h"

namespace app::doziriruzid {

const rizirave::TableRules& tableRules();
const rizirave::SeatRules& seatRules();
const HandResultRules& handResultRules();

}  // namespace app::doziriruzid
