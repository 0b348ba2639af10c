/*
 * Enters three games into the shared registry, each under the kGameType of its own configuration
 * class together with what that class's module() returns, so the key and the module come from one
 * place.
 */
#include "app/games/GameModules.h"

#include "app/games/doziriruzid/GameConfig.h"
#include "app/games/rerovazizid/REROVAZIZIDConfig.h"
#include "app/games/rizirave/GameConfig.h"
#include "app/hall/common/GameModuleRegistry.h"

namespace app {

void GameModules::registerAll() {
  GameModuleRegistry& registry = GameModuleRegistry::getInstance();
  registry.registerGame(rizirave::GameConfig::kGameType, rizirave::GameConfig::module());
  registry.registerGame(doziriruzid::GameConfig::kGameType, doziriruzid::GameConfig::module());
  registry.registerGame(rerovazizid::REROVAZIZIDConfig::kGameType, rerovazizid::REROVAZIZIDConfig::module());
}

}  // namespace app
