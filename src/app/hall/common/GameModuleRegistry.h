#pragma once
// The game variants this client carries, by game-type name ("rizirave", "doziriruzid",
// "rerovazizid").
//
// A variant is not loaded from files: each registers its entry here when the client starts,
// and the game manager enters a game through it. The entry's steps stand for the modules a
// game loads afresh for every game: `loadGameConfig` (the variant's `GameConfig`; false when
// the variant cannot be loaded, which the hall reports as a game to download),
// `loadTypeConfig` (the type's own configuration, which loads the variant's game core and may
// be absent) and `enterGame` (the global entry function the configuration defines, given the
// entry record {`re`, `gaI`, `roI`, `isRusumeGame`}). A type may share another's steps, as
// "rerovazizid" uses the "rizirave" modules.
#include "engine/util/JsonFwd.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct GameModule {
  std::function<bool()> loadGameConfig;
  std::function<void()> loadTypeConfig;
  std::function<void(const engine::Json& entry)> enterGame;
  // The rule text the variant's configuration defines (`_gameRuleStr`), if any.
  std::optional<std::string> gameRuleStr;
  // The variant's table plays a recorded round back (controls, no sends, no action bar). A
  // build whose table does not keeps the road to a replay shut.
  bool replays = true;
};

class GameModuleRegistry {
 public:
  static GameModuleRegistry& getInstance();

  // Registers (or replaces) the variant of a game type.
  void registerGame(std::string gameType, GameModule module);
  void unregisterGame(std::string_view gameType);
  // The variant of a type, or null when this client does not carry it.
  const GameModule* find(std::string_view gameType) const;
  void clear();

 private:
  std::map<std::string, GameModule, std::less<>> m_modules;
};

}  // namespace app
