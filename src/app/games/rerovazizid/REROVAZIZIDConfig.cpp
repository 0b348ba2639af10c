#include "app/games/rerovazizid/REROVAZIZIDConfig.h"

#include "app/games/rizirave/GameConfig.h"

namespace app::rerovazizid {

GameModule REROVAZIZIDConfig::module() { return rizirave::GameConfig::module(); }

}  // namespace app::rerovazizid
