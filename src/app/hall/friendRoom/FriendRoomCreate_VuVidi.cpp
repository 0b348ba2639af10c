#include "app/hall/friendRoom/FriendRoomCreate_VuVidi.h"

namespace app {

FriendRoomCreate_VuVidi::FriendRoomCreate_VuVidi(const engine::Json* data) : StandInWnd("创建房间", "即将开放，敬请期待", data) {}

}  // namespace app
