#include "app/hall/friendRoom/FriendRoomScene.h"

#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/util/Json.h"

namespace app {

FriendRoomScene::FriendRoomScene(const engine::Json* data)
    : StandInWnd("房间", describeRoom(), data),
      m_socketProcesser(std::make_shared<FriendRoomSocketProcesser>(this)) {
  bindSocketCmd(HallSocketCmd::CODE_RECV_FRIEND_ROOM_INFO,
                [this](const engine::Json&) { setContent(describeRoom()); });
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
}

FriendRoomScene::~FriendRoomScene() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void FriendRoomScene::onInit() {
  StandInWnd::onInit();
  setContent(describeRoom());
}

void FriendRoomScene::onClose() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

std::string FriendRoomScene::describeRoom() {
  const FriendRoomSceneInfo& room = kFriendRoomInfo().getRoomInfo();
  std::string text = "房间号：" + std::to_string(room.pa());
  for (const FriendRoomPlayer& player : room.pl()) text += "\n" + player.niN;
  return text;
}

}  // namespace app
