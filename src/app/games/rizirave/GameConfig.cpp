/*
 * Supplies the steps run at a game entry and packs them into a module, where only the type loader
 * differs between variants.
 */
#include "app/games/rizirave/GameConfig.h"

#include "app/common/GameArmatureCfg.h"
#include "app/games/rizirave/RIZIRAVEConfig.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/common/Log.h"

namespace app::rizirave {

bool GameConfig::load() {
  // Assigning a whole map, not adding to it, discards the entries an earlier game left there.
  gameArmatureFileInfoCfg() = std::map<std::string, std::string>{
      {"dianpao", "games/common/mj/armature/dianpao"},
      {"hu", "games/common/mj/armature/hu"},
      {"liuju", "games/common/mj/armature/liuju"},
      {"yaoshaizi", "games/common/mj/armature/yaoshaizi"},
      {"yipaoduoxiang", "games/common/mj/armature/yipaoduoxiang"},
  };
  return true;
}

void GameConfig::enterGame(const engine::Json& entry) {
  try {
    // A failed atlas is only logged, and the entry goes on to the mediator.
    if (!loadTableAtlases()) Log::i("GameConfig", "a table atlas did not load");
    MjMediator::getInstance().onGameEntry(entry);
  } catch (...) {
    // The half-made entry is cleared before the same exception travels on to the caller.
    MjMediator::abandonEntry();
    throw;
  }
}

GameModule GameConfig::module(std::function<void()> loadTypeConfig) {
  GameModule module;
  module.loadGameConfig = &GameConfig::load;
  module.loadTypeConfig = std::move(loadTypeConfig);
  module.enterGame = &GameConfig::enterGame;
  module.gameRuleStr = std::string(kGameRuleStr);
  return module;
}

GameModule GameConfig::module() { return module(&RIZIRAVEConfig::load); }

}  // namespace app::rizirave
