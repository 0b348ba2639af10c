#include "app/hall/friendRoom/FriendRoomCreate.h"

namespace app {

FriendRoomCreate::FriendRoomCreate(const engine::Json* data) : StandInWnd("创建房间", "即将开放，敬请期待", data) {}

}  // namespace app
