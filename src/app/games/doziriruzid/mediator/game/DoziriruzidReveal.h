#pragma once
// The changzhou table's wild-tile reveal: the indicator whatever the game id, labelled
// "pezi.png" under 10007 and "fanzi.png" under its own 10008.
#include "app/games/rizirave/mediator/game/MJTurnLaizigou.h"

namespace app::doziriruzid {

const rizirave::LaiziRevealRules& laiziRevealRules();

}  // namespace app::doziriruzid
