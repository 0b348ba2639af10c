/*
 * Holds one process-wide optional table, handed out by reference so that callers fill or clear it
 * in place.
 */
#include "app/common/GameArmatureCfg.h"

#include "app/common/Singletons.h"

namespace app {

std::optional<std::map<std::string, std::string>>& gameArmatureFileInfoCfg() {
  static ProcessValue<std::optional<std::map<std::string, std::string>>> table;
  return table.get();
}

}  // namespace app
