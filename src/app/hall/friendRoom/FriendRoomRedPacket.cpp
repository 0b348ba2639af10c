#include "app/hall/friendRoom/FriendRoomRedPacket.h"

namespace app {

FriendRoomRedPacket::FriendRoomRedPacket(const engine::Json* data) : StandInWnd("好友红包", "即将开放，敬请期待", data) {}

}  // namespace app
