/*
 * Builds the window from a fixed title and a fixed coming-soon notice.
 */
#include "app/hall/friendRoom/FriendRoomCreate_HongZhong.h"

namespace app {

FriendRoomCreate_HongZhong::FriendRoomCreate_HongZhong(const engine::Json* data) : StandInWnd("创建房间", "即将开放，敬请期待", data) {}

}  // namespace app
