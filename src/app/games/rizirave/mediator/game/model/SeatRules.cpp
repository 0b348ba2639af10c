/*
 * Keeps one shared SeatRules record, starting from the rizirave() defaults, which current() reads
 * and setCurrent() sets.
 */
#include "app/games/rizirave/mediator/game/model/SeatRules.h"

#include "app/common/InstalledRecord.h"

namespace app::rizirave {

namespace {

// Built on first call, so it is ready even during static initialisation.
InstalledRecord<SeatRules>& installed() {
  static InstalledRecord<SeatRules> rules(SeatRules::rizirave());
  return rules;
}

}  // namespace

const SeatRules& SeatRules::rizirave() {
  static const SeatRules kRules{};
  return kRules;
}

const SeatRules& SeatRules::current() { return installed().get(); }

void SeatRules::setCurrent(const SeatRules* rules) { installed().set(rules); }

}  // namespace app::rizirave
