#pragma once
// The processor every friend-room window registers while it is open (the room-number keypad,
// the create windows, the waiting room) and the room controller during a friend-room game.
//
// It takes every command of its table, whether or not its window has a handler for it: while
// such a window is open, those commands reach neither the main hall nor any older processor,
// and a command the window lacks is dropped there (the window base logs it).
//
// For each command: the body is made a record (anything else becomes {}; 22010 goes on as it
// came), the store step runs on the friend-room model, then the window's handleSocketCmd. So a
// window's handler always reads the model with its own message already in it.
//
//   command  store step before the window
//   22004    create reply: setSelectRoomInfo
//   22005    enter reply: setSelectRoomInfo, whatever its result
//   22006    room info: setRoomInfo
//   22007, 22009, 22010, 22016, 22017, 22020, 23000: none
//
// The send operations are class functions: callers hand over the body record only. With no
// open connection a request is dropped without notice.
#include <nlohmann/json_fwd.hpp>

#include "app/hall/network/SocketProcesser.h"

namespace app {

class FriendRoomSocketProcesser : public SocketProcesser {
 public:
  explicit FriendRoomSocketProcesser(SocketProcesserDelegate* window);

  // Requests, all under the room code type.
  static void sendRoomCreate(const nlohmann::json& body);           // 22004
  static void sendRoomEnter(const nlohmann::json& body);            // 22005
  static void sendRoomQuit(const nlohmann::json& body);             // 22007
  static void sendFriendRoomStartGame(const nlohmann::json& body);  // 22016
  static void sendSayMsg(const nlohmann::json& body);               // 23000

 private:
  void forward(int cmd, const nlohmann::json& body);

  void recvRoomCreate(int cmd, const nlohmann::json& body);
  void recvRoomEnter(int cmd, const nlohmann::json& body);
  void recvRoomSceneInfo(int cmd, const nlohmann::json& body);
  void recvRoomQuit(int cmd, const nlohmann::json& body);
  void recvRoomReward(int cmd, const nlohmann::json& body);
  void recvRoomEnd(int cmd, const nlohmann::json& body);
  void recvFriendRoomStartGame(int cmd, const nlohmann::json& body);
  void recvAddPlayer(int cmd, const nlohmann::json& body);
  void recvRoomLeave(int cmd, const nlohmann::json& body);
  void recvSayMsg(int cmd, const nlohmann::json& body);
};

}  // namespace app
