#pragma once
// The changzhou game's configuration: the rizirave entry function and animation files with the
// changzhou loader; it names no rule text.
#include "app/games/rizirave/GameConfig.h"

namespace app::doziriruzid {

class GameConfig : public rizirave::GameConfig {
 public:
  static constexpr const char* kGameType = "doziriruzid";

  static GameModule module();
  // The rule text for a game id: "" for every id. Nothing in the client asks for it.
  static std::string loadGameRule(int gameId);
};

}  // namespace app::doziriruzid
