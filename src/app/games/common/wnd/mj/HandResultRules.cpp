/*
 * Keeps the rule record in force in one process-wide slot, built on first use with none() as its
 * starting record, so current() has an answer before any game installs one.
 */
#include "app/games/common/wnd/mj/HandResultRules.h"

#include "app/common/InstalledRecord.h"

namespace app {

namespace {

InstalledRecord<HandResultRules>& installed() {
  static InstalledRecord<HandResultRules> rules(HandResultRules::none());
  return rules;
}

}  // namespace

const HandResultRules& HandResultRules::none() {
  static const HandResultRules kNone{};
  return kNone;
}

const HandResultRules& HandResultRules::current() { return installed().get(); }

void HandResultRules::setCurrent(const HandResultRules* rules) { installed().set(rules); }

}  // namespace app
