/*
 * Lets the player choose between creating and joining a room. Both buttons go through `open`,
 * which either pushes the matching window or, while the configuration is not marked loaded,
 * requests it instead.
 */
#include "app/hall/friendRoom/FriendRoomEnter.h"

#include <nlohmann/json.hpp>

#include "app/hall/common/UIManager.h"
#include "app/hall/friendRoom/FriendRoomCode.h"
#include "app/hall/friendRoom/FriendRoomCreate.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Button.h"

namespace app {

using engine::ui::Widget;

FriendRoomEnter::FriendRoomEnter(const engine::Json* data) : UIWndBase(kLayout, data) {
  // Runs at construction, before `onInit`, so the old room is gone even if no button is ever
  // tapped.
  kFriendRoomInfo().clearData();
}

void FriendRoomEnter::onInit() {
  auto close = [this](Widget*) { UIManager::getInstance().popWnd(*this); };
  if (auto* btn = bindWidget<engine::ui::Button>("closeBtn")) btn->addClickEventListener(close);
  if (auto* shade = bindWidget<Widget>("bgPanel")) {
    shade->setTouchEnabled(true);
    shade->addClickEventListener(close);
  }
  if (auto* create = bindWidget<engine::ui::Button>("createRoomBtn"))
    create->addClickEventListener([this](Widget*) { open(true); });
  if (auto* enter = bindWidget<engine::ui::Button>("enterRoom"))
    enter->addClickEventListener([this](Widget*) { open(false); });
}

void FriendRoomEnter::open(bool create) {
  if (!kFriendRoomInfo().getRoomConfigSucess()) {
    nlohmann::json body = nlohmann::json::object();
    // `gaI` is left out when the build's game id is not in the game table.
    if (auto id = kFriendRoomInfo().getGameID()) body["gaI"] = *id;
    SocketManager::getInstance().send(CODE_TYPE_ROOM, HallSocketCmd::CODE_SEND_FRIEND_ROOM_CONFIG, body);
    // This tap ends with the request; no window is pushed by it.
    return;
  }
  if (create) {
    UIManager::getInstance().pushWnd<FriendRoomCreate>();
  } else {
    UIManager::getInstance().pushWnd<FriendRoomCode>();
  }
}

}  // namespace app
