/*
 * Adds the base score to the lines that the parent window has already filled from the same room
 * options.
 */
#include "app/hall/friendRoom/FriendRoomEnterInfo.h"

#include <nlohmann/json.hpp>

#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/ui/Text.h"

namespace app {

FriendRoomEnterInfo::FriendRoomEnterInfo(const engine::Json* data) : FriendRoomEnterInfo_VuVidi(kLayout, data) {}

void FriendRoomEnterInfo::onInit() {
  FriendRoomEnterInfo_VuVidi::onInit();
  if (auto* base = bindWidget<engine::ui::Text>("boomNumLabel")) {
    const auto& select = kFriendRoomInfo().getSelectRoomInfo();
    std::string ji;
    if (select) {
      // The score may arrive as text or as a number: "5" and 5 both show "5底". Any other type, or
      // no room options, leaves just "底".
      const auto& value = select->ji();
      if (value.is_string()) ji = value.get<std::string>();
      else if (value.is_number()) ji = value.dump();
    }
    base->setString(ji + "底");
  }
}

}  // namespace app
