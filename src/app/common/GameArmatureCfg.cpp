#include "app/common/GameArmatureCfg.h"

namespace app {

std::optional<std::map<std::string, std::string>>& gameArmatureFileInfoCfg() {
  static std::optional<std::map<std::string, std::string>> table;
  return table;
}

}  // namespace app
