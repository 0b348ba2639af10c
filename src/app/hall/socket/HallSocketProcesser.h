#pragma once
// The hall's processor, created with its window as delegate by the login window, the main
// hall and the two record windows. It stores a few replies into the records (HallRecordHooks)
// and forwards them to its window's handleSocketCmd. It takes every command of its table even
// when its window has no handler, so while a record window is open above the main hall, its
// processor takes all hall commands: the stores still happen, the forwards reach that window.
//
// A body is first made a record (an absent or non-record body becomes {}), except for 22006
// and 22004, which are stored as they came.
//
//   command  handler                  own effect                         forwarded
//   10005    repServerInfo            server information                 yes
//   10021    repLogin                 empty user tables, then user id    yes
//   1001-3   repUserInfo1..3          none (sync already applied)        yes, {code, content}
//   30005    repResumeGame            none                               yes
//   20011    repGameStart             none                               yes
//   60009    repBrocast               none                               yes
//   60011    repAdTxt                 none                               yes
//   50208    repSystemConfig          system configuration `li`          no
//   22013    recvRoomConfig           room base info                     yes, after storing
//   22006    recvRoomSceneInfo        room info, as received             yes, as received, after
//   22016    recvFriendRoomStartGame  none                               yes
//   20018    recvPlayerGameState      hides the loading view             yes
//   22018    recvOpenRoomMoney        money info, after forwarding       yes, before storing
//   50301    recordInfo               none                               yes
//   50303    recordDetailedInfo       none                               yes
//   22004    recvRoomCreate           selected room info, as received    no
//   90003    recChargeResult          none                               yes
#include <nlohmann/json_fwd.hpp>

#include "app/hall/network/SocketProcesser.h"

namespace app {

class HallSocketProcesser : public SocketProcesser {
 public:
  explicit HallSocketProcesser(SocketProcesserDelegate* window);

 private:
  void forward(int cmd, const nlohmann::json& body);

  void repServerInfo(int cmd, const nlohmann::json& body);
  void repLogin(int cmd, const nlohmann::json& body);
  void repUserInfo1(int cmd, const nlohmann::json& data);
  void repUserInfo2(int cmd, const nlohmann::json& data);
  void repUserInfo3(int cmd, const nlohmann::json& data);
  void repResumeGame(int cmd, const nlohmann::json& body);
  void repGameStart(int cmd, const nlohmann::json& body);
  void repBrocast(int cmd, const nlohmann::json& body);
  void repAdTxt(int cmd, const nlohmann::json& body);
  void repSystemConfig(int cmd, const nlohmann::json& body);
  void recvRoomConfig(int cmd, const nlohmann::json& body);
  void recvRoomSceneInfo(int cmd, const nlohmann::json& body);
  void recvFriendRoomStartGame(int cmd, const nlohmann::json& body);
  void recvPlayerGameState(int cmd, const nlohmann::json& body);
  void recvOpenRoomMoney(int cmd, const nlohmann::json& body);
  void recordInfo(int cmd, const nlohmann::json& body);
  void recordDetailedInfo(int cmd, const nlohmann::json& body);
  void recvRoomCreate(int cmd, const nlohmann::json& body);
  void recChargeResult(int cmd, const nlohmann::json& body);
};

}  // namespace app
