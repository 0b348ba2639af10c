#pragma once
// The hongzhong game type runs the rizirave game: its configuration and the rizirave loader,
// after which its own loader installs the hongzhong game's rules (game id 10006): the xuzhou
// table's look and sound (the wall counter, the voices, the standings' wild-tile label) without
// the xuzhou game's own rules.
#include "app/hall/common/GameModuleRegistry.h"

namespace app {
struct HandResultRules;
}

namespace app::rizirave {
struct TableRules;
}

namespace app::rerovazizid {

class REROVAZIZIDConfig {
 public:
  static constexpr const char* kGameType = "rerovazizid";
  static GameModule module();
  // The loader: the rizirave one, then this game's rules.
  static void load();
  static const rizirave::TableRules& tableRules();
  static const HandResultRules& handResultRules();
};

}  // namespace app::rerovazizid
