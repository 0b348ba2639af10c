#pragma once
// The changzhou table's opponent seats, as rules on the one opponent seat class:
//   - the left seat is dealt 14 when it plays first (`firstplay`), not when it is the banker;
//   - the right seat's backs rebuilt after a meld stand one z lower;
//   - a chi always lies across at the upper hand's place;
//   - the left seat's p = 1 row lies 1 px lower, the right seat's 2 px lower, and the right
//     seat's added gang puts its fourth tile where an exposed gang's goes;
//   - no replay.
// The game's loader makes them the rules of the table (OpponentRules::setCurrent), so the play
// layer's seats are made with them.
#include "app/games/rizirave/mediator/game/model/OpponentRules.h"

namespace app::doziriruzid {

const rizirave::OpponentRules& opponentRules();

}  // namespace app::doziriruzid
