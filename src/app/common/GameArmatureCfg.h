#pragma once
// The skeletal-animation files the running game's configuration loaded (animation name to
// file). The game's configuration fills it; the main scene drops those files from the cache
// when it is entered again after the game. Absent until a game has filled it.
#include <map>
#include <optional>
#include <string>

namespace app {

std::optional<std::map<std::string, std::string>>& gameArmatureFileInfoCfg();

}  // namespace app
