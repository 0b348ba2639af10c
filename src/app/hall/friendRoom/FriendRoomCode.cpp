#include "app/hall/friendRoom/FriendRoomCode.h"

namespace app {

FriendRoomCode::FriendRoomCode(const engine::Json* data) : StandInWnd("加入房间", "即将开放，敬请期待", data) {}

}  // namespace app
