/*
 * Links the friend-room commands to the socket in both directions: static senders hand a body to
 * the shared socket manager, and the handlers bound in the constructor take the incoming messages.
 * Three of those handlers first write the message to the friend-room model; all of them end in
 * forward, which passes it to the window. The class adds no fields of its own, so what must last
 * between messages lives in the model.
 */
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"

#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/network/JsonBody.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"

namespace app {

using Json = nlohmann::json;
using namespace HallSocketCmd;

FriendRoomSocketProcesser::FriendRoomSocketProcesser(SocketProcesserDelegate* window)
    : SocketProcesser(window) {
  // A command reaches its handler only through this table, so a new one needs a line here besides
  // its method. Create, enter, quit and chat use one constant for request and reply, while start
  // has separate constants for sending and receiving.
  bindCmd(CODE_FRIEND_ROOM_CREATE, &FriendRoomSocketProcesser::recvRoomCreate);
  bindCmd(CODE_FRIEND_ROOM_ENTER, &FriendRoomSocketProcesser::recvRoomEnter);
  bindCmd(CODE_RECV_FRIEND_ROOM_INFO, &FriendRoomSocketProcesser::recvRoomSceneInfo);
  bindCmd(CODE_FRIEND_ROOM_INFO_QUIT, &FriendRoomSocketProcesser::recvRoomQuit);
  bindCmd(CODE_RECV_FRIEND_ROOM_REWARD, &FriendRoomSocketProcesser::recvRoomReward);
  bindCmd(CODE_RECV_FRIEND_ROOM_END, &FriendRoomSocketProcesser::recvRoomEnd);
  bindCmd(CODE_RECV_FRIEND_ROOM_START, &FriendRoomSocketProcesser::recvFriendRoomStartGame);
  bindCmd(CODE_RECV_FRIEND_ROOM_ADDPLAYER, &FriendRoomSocketProcesser::recvAddPlayer);
  bindCmd(CODE_FRIEND_ROOM_LEAVE, &FriendRoomSocketProcesser::recvRoomLeave);
  bindCmd(CODE_FRIEND_ROOM_SAYMSG, &FriendRoomSocketProcesser::recvSayMsg);
}

// Requests go out under the room code type; without an open connection the socket manager drops
// them without notice.
void FriendRoomSocketProcesser::sendRoomCreate(const Json& body) {
  SocketManager::getInstance().send(CODE_TYPE_ROOM, CODE_FRIEND_ROOM_CREATE, body);
}
void FriendRoomSocketProcesser::sendRoomEnter(const Json& body) {
  SocketManager::getInstance().send(CODE_TYPE_ROOM, CODE_FRIEND_ROOM_ENTER, body);
}
void FriendRoomSocketProcesser::sendRoomQuit(const Json& body) {
  SocketManager::getInstance().send(CODE_TYPE_ROOM, CODE_FRIEND_ROOM_INFO_QUIT, body);
}
void FriendRoomSocketProcesser::sendFriendRoomStartGame(const Json& body) {
  SocketManager::getInstance().send(CODE_TYPE_ROOM, CODE_SEND_FRIEND_ROOM_START, body);
}
void FriendRoomSocketProcesser::sendSayMsg(const Json& body) {
  SocketManager::getInstance().send(CODE_TYPE_ROOM, CODE_FRIEND_ROOM_SAYMSG, body);
}

void FriendRoomSocketProcesser::forward(int cmd, const Json& body) {
  // Without a window the message ends here, but a store step in the calling handler has already
  // taken effect.
  if (SocketProcesserDelegate* window = getDelegate()) window->handleSocketCmd(cmd, body);
}

void FriendRoomSocketProcesser::recvRoomCreate(int cmd, const Json& body) {
  const Json& record = asRecord(body);
  // The store comes before forward because the window may read the model from inside its handler;
  // swapped, it would see the previous room's options.
  kFriendRoomInfo().setSelectRoomInfo(record);
  forward(cmd, record);
}

// A refused entry (room full, no such room) replaces the options all the same: the keypad
// shows the result, and the next successful reply replaces them again.
void FriendRoomSocketProcesser::recvRoomEnter(int cmd, const Json& body) {
  const Json& record = asRecord(body);
  kFriendRoomInfo().setSelectRoomInfo(record);
  forward(cmd, record);
}

void FriendRoomSocketProcesser::recvRoomSceneInfo(int cmd, const Json& body) {
  const Json& record = asRecord(body);
  // The whole stored room is replaced, not merged. A body that is no record arrives here as {},
  // and so leaves a room without number, owner or players.
  kFriendRoomInfo().setRoomInfo(record);
  forward(cmd, record);
}

void FriendRoomSocketProcesser::recvRoomQuit(int cmd, const Json& body) { forward(cmd, asRecord(body)); }
void FriendRoomSocketProcesser::recvRoomReward(int cmd, const Json& body) { forward(cmd, asRecord(body)); }
// The room-closed message goes on exactly as it came.
void FriendRoomSocketProcesser::recvRoomEnd(int cmd, const Json& body) { forward(cmd, body); }
// The start body is only passed on; nothing of it is kept in the model, so the window has to use
// it while handling the message.
void FriendRoomSocketProcesser::recvFriendRoomStartGame(int cmd, const Json& body) {
  forward(cmd, asRecord(body));
}
void FriendRoomSocketProcesser::recvAddPlayer(int cmd, const Json& body) { forward(cmd, asRecord(body)); }
void FriendRoomSocketProcesser::recvRoomLeave(int cmd, const Json& body) { forward(cmd, asRecord(body)); }
void FriendRoomSocketProcesser::recvSayMsg(int cmd, const Json& body) { forward(cmd, asRecord(body)); }

}  // namespace app
