/*
 * Runs the rizirave game under another game type by giving its module a different loader.
 */
#include "app/games/rerovazizid/REROVAZIZIDConfig.h"

#include "app/games/common/wnd/mj/HandResultRules.h"
#include "app/games/rizirave/GameConfig.h"
#include "app/games/rizirave/RIZIRAVEConfig.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"

namespace app::rerovazizid {

GameModule REROVAZIZIDConfig::module() { return rizirave::GameConfig::module(&REROVAZIZIDConfig::load); }

void REROVAZIZIDConfig::load() {
  // Must come first: the rizirave loader installs its own table and hand-result rules, which would
  // otherwise replace the ones set below.
  rizirave::RIZIRAVEConfig::load();
  rizirave::TableRules::setCurrent(&tableRules());
  HandResultRules::setCurrent(&handResultRules());
}

const rizirave::TableRules& REROVAZIZIDConfig::tableRules() {
  // Built once and kept for the life of the process, because setCurrent receives its address.
  static const rizirave::TableRules rules = [] {
    rizirave::TableRules r;
    r.drawCounter = rizirave::WallCounter::remain;
    r.flowerCounter = rizirave::WallCounter::remain;
    r.xzVoices = true;
    return r;
  }();
  return rules;
}

const HandResultRules& REROVAZIZIDConfig::handResultRules() {
  static const HandResultRules rules{false, false, "配子:", false};
  return rules;
}

}  // namespace app::rerovazizid
