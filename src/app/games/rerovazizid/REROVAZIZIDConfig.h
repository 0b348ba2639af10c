#pragma once
// The hongzhong game type runs the rizirave game: its configuration and loader are the
// rizirave ones. Its build's game id (10006) is what the mediator stores at entry, so every
// rule that belongs to the xuzhou id (10007) stays off.
#include "app/hall/common/GameModuleRegistry.h"

namespace app::rerovazizid {

class REROVAZIZIDConfig {
 public:
  static constexpr const char* kGameType = "rerovazizid";
  static GameModule module();
};

}  // namespace app::rerovazizid
