#include "app/games/rizirave/mediator/game/model/SeatRules.h"

#include "app/common/Singletons.h"

namespace app::rizirave {

namespace {

const SeatRules*& installed() {
  static ProcessValue<const SeatRules*> rules(nullptr);
  return rules.get();
}

}  // namespace

const SeatRules& SeatRules::rizirave() {
  static const SeatRules kRules{};
  return kRules;
}

const SeatRules& SeatRules::current() {
  const SeatRules* rules = installed();
  return rules != nullptr ? *rules : rizirave();
}

void SeatRules::setCurrent(const SeatRules* rules) { installed() = rules; }

}  // namespace app::rizirave
