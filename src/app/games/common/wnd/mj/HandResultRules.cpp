#include "app/games/common/wnd/mj/HandResultRules.h"

#include "app/common/Singletons.h"

namespace app {

namespace {

const HandResultRules*& installed() {
  static ProcessValue<const HandResultRules*> rules(nullptr);
  return rules.get();
}

}  // namespace

const HandResultRules& HandResultRules::none() {
  static const HandResultRules kNone{};
  return kNone;
}

const HandResultRules& HandResultRules::current() {
  const HandResultRules* rules = installed();
  return rules != nullptr ? *rules : none();
}

void HandResultRules::setCurrent(const HandResultRules* rules) { installed() = rules; }

}  // namespace app
