/*
 * Keeps the installed rules in one function-local static, built on first use from `none()`, so the
 * table's code reaches the same record through `current()`.
 */
#include "app/games/rizirave/mediator/game/data/TableRules.h"

#include "app/common/InstalledRecord.h"

namespace app::rizirave {

namespace {

InstalledRecord<TableRules>& installed() {
  static InstalledRecord<TableRules> rules(TableRules::none());
  return rules;
}

}  // namespace

const TableRules& TableRules::none() {
  static const TableRules kNone{};
  return kNone;
}

const TableRules& TableRules::current() { return installed().get(); }

void TableRules::setCurrent(const TableRules* rules) { installed().set(rules); }

}  // namespace app::rizirave
