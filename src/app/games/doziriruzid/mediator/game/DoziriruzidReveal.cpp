/*
 * Builds the reveal record once, on the first call, and hands out the same one from then on.
 */
#include "app/games/doziriruzid/mediator/game/DoziriruzidReveal.h"

namespace app::doziriruzid {

const rizirave::LaiziRevealRules& laiziRevealRules() {
  static const rizirave::LaiziRevealRules rules = [] {
    rizirave::LaiziRevealRules r;
    r.alwaysIndicator = true;
    r.fanpaiLabel = "games/common/mj/games/pezi.png";
    return r;
  }();
  return rules;
}

}  // namespace app::doziriruzid
