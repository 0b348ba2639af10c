#pragma once
// What a table's rules change in the opponent seats, as data: the xuzhou table's rules
// (`rizirave()`, also the hongzhong table's) and the changzhou table's
// (doziriruzid/mediator/game/model/ChangzhouOpponents.h).
#include "app/games/rizirave/mediator/game/model/OpponentSeatTable.h"

namespace app::rizirave {

struct OpponentRules {
  // The left seat is dealt 14 when it plays first (the hand record's `firstplay`), not when it
  // is the banker (`bankPlay`).
  bool leftDealsByFirstPlay = false;
  // Added to the right seat's z of its rebuilt backs (after a meld).
  int rightRebuildZ = 0;
  // A chi lies across at the upper hand's place, whichever tile was taken.
  bool chiAtUpperHand = false;
  // The seats show a replay face up; without it a replay is played as live.
  bool replay = true;
  // Meld rows in place of the seat tables' own, by seat (2, 3, 4); null keeps the table's.
  const OpponentMeldRows* rightRows = nullptr;
  const OpponentMeldRows* otherRows = nullptr;
  const OpponentMeldRows* leftRows = nullptr;

  const OpponentMeldRows& rowsOf(const OpponentSeatTable& table) const;

  static const OpponentRules& rizirave();
  // The rules of the table being entered: the game's loader sets them (null: the xuzhou rules),
  // and the play layer's seats are made with them.
  static const OpponentRules& current();
  static void setCurrent(const OpponentRules* rules);
};

}  // namespace app::rizirave
