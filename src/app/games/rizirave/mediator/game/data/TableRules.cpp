#include "app/games/rizirave/mediator/game/data/TableRules.h"

#include "app/common/Singletons.h"

namespace app::rizirave {

namespace {

// Back to none at the singletons' reset, with the game state it goes with.
const TableRules*& installed() {
  static ProcessValue<const TableRules*> rules(nullptr);
  return rules.get();
}

}  // namespace

const TableRules& TableRules::none() {
  static const TableRules kNone{};
  return kNone;
}

const TableRules& TableRules::current() {
  const TableRules* rules = installed();
  return rules != nullptr ? *rules : none();
}

void TableRules::setCurrent(const TableRules* rules) { installed() = rules; }

}  // namespace app::rizirave
