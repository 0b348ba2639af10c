/*
 * Holds the rules in force for the opponent seats as one shared pointer, and picks the meld rows a
 * seat uses under a given set of rules.
 */
#include "app/games/rizirave/mediator/game/model/OpponentRules.h"

#include "app/games/rizirave/mediator/game/data/Define.h"

namespace app::rizirave {

const OpponentMeldRows& OpponentRules::rowsOf(const OpponentSeatTable& table) const {
  const OpponentMeldRows* own = table.seat == Define::site_right   ? rightRows
                                : table.seat == Define::site_other ? otherRows
                                : table.seat == Define::site_left  ? leftRows
                                                                   : nullptr;
  // The result refers into the rules or into `table`, so both must outlive its use.
  return own != nullptr ? *own : table.rows;
}

namespace {

// Returns a reference to the pointer itself, so setCurrent can assign through it; the rules are
// not copied and must stay alive while set.
const OpponentRules*& currentRules() {
  static const OpponentRules* rules = nullptr;
  return rules;
}

}  // namespace

const OpponentRules& OpponentRules::current() {
  const OpponentRules* rules = currentRules();
  return rules != nullptr ? *rules : rizirave();
}

void OpponentRules::setCurrent(const OpponentRules* rules) { currentRules() = rules; }

const OpponentRules& OpponentRules::rizirave() {
  static const OpponentRules kRules{};
  return kRules;
}

}  // namespace app::rizirave
