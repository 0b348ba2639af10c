#pragma once
// The rizirave game's configuration, as the game manager runs it at every entry: it fills the
// shell's table of the game's skeletal-animation files (which the main scene drops again when
// the player is back in the hall), names the rule text ("") and defines the entry function.
//
// The registry entry (module()) joins it with the game's loader (RIZIRAVEConfig): the loader
// makes the game's per-visit state afresh, then enterGame loads the table atlases and hands the
// entry record to a new mediator, which pushes the game scene.
#include "app/hall/common/GameModuleRegistry.h"
#include "engine/util/JsonFwd.h"

#include <functional>

namespace app::rizirave {

class GameConfig {
 public:
  static constexpr const char* kGameType = "rizirave";
  static constexpr const char* kGameRuleStr = "";

  // Fills the animation-file table; true (the game is linked in).
  static bool load();
  // The entry function: the atlases into the frame cache, then the mediator's onGameEntry with
  // the record. A step that throws leaves no mediator, scene or processor behind and throws on,
  // so the game manager reports the game as missing.
  static void enterGame(const engine::Json& entry);
  // The registry entry of a game that runs these steps with `loadTypeConfig` as its loader.
  static GameModule module(std::function<void()> loadTypeConfig);
  // The rizirave entry: these steps and its own loader.
  static GameModule module();
};

}  // namespace app::rizirave
