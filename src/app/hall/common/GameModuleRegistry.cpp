/*
 * Keeps one process-wide map from a game-type name to the entry that loads and starts that
 * variant.
 */
#include "app/hall/common/GameModuleRegistry.h"

#include "app/common/Singletons.h"

namespace app {

GameModuleRegistry& GameModuleRegistry::getInstance() {
  static Singleton<GameModuleRegistry> registry;
  return registry.get();
}

void GameModuleRegistry::registerGame(std::string gameType, GameModule module) {
  m_modules[std::move(gameType)] = std::move(module);
}

void GameModuleRegistry::unregisterGame(std::string_view gameType) {
  auto it = m_modules.find(gameType);
  if (it != m_modules.end()) m_modules.erase(it);
}

const GameModule* GameModuleRegistry::find(std::string_view gameType) const {
  auto it = m_modules.find(gameType);
  // The pointer leads into the map itself, so it dangles once that type is unregistered or the
  // registry is cleared.
  return it == m_modules.end() ? nullptr : &it->second;
}

void GameModuleRegistry::clear() { m_modules.clear(); }

}  // namespace app
