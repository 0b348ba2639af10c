#include "app/games/doziriruzid/GameConfig.h"

#include "app/games/doziriruzid/DOZIRIRUZIDConfig.h"

namespace app::doziriruzid {

GameModule GameConfig::module() {
  GameModule module = rizirave::GameConfig::module(&DOZIRIRUZIDConfig::load);
  module.gameRuleStr.reset();
  module.replays = false;  // this table has no replay behaviour
  return module;
}

std::string GameConfig::loadGameRule(int) { return ""; }

}  // namespace app::doziriruzid
