#include "app/games/doziriruzid/mediator/game/DoziriruzidReveal.h"

namespace app::doziriruzid {

const rizirave::LaiziRevealRules& laiziRevealRules() {
  static const rizirave::LaiziRevealRules rules = [] {
    rizirave::LaiziRevealRules r;
    r.indicatorWhateverTheId = true;
    r.xuzhouLabel = "games/common/mj/games/pezi.png";
    return r;
  }();
  return rules;
}

}  // namespace app::doziriruzid
