#include "app/hall/socket/HallSocketProcesser.h"

#include "app/hall/network/JsonBody.h"
#include "app/hall/socket/HallRecordHooks.h"
#include "app/hall/socket/HallSocketCmd.h"

namespace app {

using Json = nlohmann::json;
using namespace HallSocketCmd;

HallSocketProcesser::HallSocketProcesser(SocketProcesserDelegate* window)
    : SocketProcesser(window) {
  bindCmd(CODE_REC_SERVERINFO, &HallSocketProcesser::repServerInfo);
  bindCmd(CODE_REC_LOGIN, &HallSocketProcesser::repLogin);
  bindCmd(CODE_USERDATA_USERINFO, &HallSocketProcesser::repUserInfo1);
  bindCmd(CODE_USERDATA_EXT, &HallSocketProcesser::repUserInfo2);
  bindCmd(CODE_USERDATA_POINT, &HallSocketProcesser::repUserInfo3);
  bindCmd(CODE_REC_RESUMEGAME, &HallSocketProcesser::repResumeGame);
  bindCmd(CODE_REC_GAMESTART, &HallSocketProcesser::repGameStart);
  bindCmd(CODE_REC_BROCAST, &HallSocketProcesser::repBrocast);
  bindCmd(CODE_REC_AD_TXT, &HallSocketProcesser::repAdTxt);
  bindCmd(CODE_REC_SYSTEM_CONFIG, &HallSocketProcesser::repSystemConfig);
  bindCmd(CODE_RECV_FRIEND_ROOM_CONFIG, &HallSocketProcesser::recvRoomConfig);
  bindCmd(CODE_RECV_FRIEND_ROOM_INFO, &HallSocketProcesser::recvRoomSceneInfo);
  bindCmd(CODE_RECV_FRIEND_ROOM_START, &HallSocketProcesser::recvFriendRoomStartGame);
  bindCmd(CODE_PLAYER_ROOM_STATE, &HallSocketProcesser::recvPlayerGameState);
  bindCmd(CODE_RECV_FRIEND_ROOM_MONENY, &HallSocketProcesser::recvOpenRoomMoney);
  bindCmd(CODE_RECV_RECORD_INFO, &HallSocketProcesser::recordInfo);
  bindCmd(CODE_RECV_MATCH_RECORD_INFO, &HallSocketProcesser::recordDetailedInfo);
  bindCmd(CODE_FRIEND_ROOM_CREATE, &HallSocketProcesser::recvRoomCreate);
  bindCmd(CODE_REC_CHARGERESULT, &HallSocketProcesser::recChargeResult);
}

void HallSocketProcesser::forward(int cmd, const Json& body) {
  if (SocketProcesserDelegate* window = getDelegate()) window->handleSocketCmd(cmd, body);
}

// Server information: the whole body is stored.
void HallSocketProcesser::repServerInfo(int cmd, const Json& body) {
  const Json& record = asRecord(body);
  HallRecordHooks::current().setServerInfo(record);
  forward(cmd, record);
}

// Login reply; reads `usI`. The tables of a previous account are emptied before the id is
// stored and before the login window sees the reply; the sync packets that follow refill them.
void HallSocketProcesser::repLogin(int cmd, const Json& body) {
  const Json& record = asRecord(body);
  HallRecordHooks& hooks = HallRecordHooks::current();
  hooks.releaseUserTables();
  hooks.setUserId(jsonField(record, "usI"));
  forward(cmd, record);
}

// Sync packets: the sync processor has applied the records already; the window gets
// {`code`, `content`} and reads the refreshed values from the records.
void HallSocketProcesser::repUserInfo1(int cmd, const Json& data) { forward(cmd, asRecord(data)); }
void HallSocketProcesser::repUserInfo2(int cmd, const Json& data) { forward(cmd, asRecord(data)); }
void HallSocketProcesser::repUserInfo3(int cmd, const Json& data) { forward(cmd, asRecord(data)); }

void HallSocketProcesser::repResumeGame(int cmd, const Json& body) { forward(cmd, asRecord(body)); }
void HallSocketProcesser::repGameStart(int cmd, const Json& body) { forward(cmd, asRecord(body)); }
void HallSocketProcesser::repBrocast(int cmd, const Json& body) { forward(cmd, asRecord(body)); }
void HallSocketProcesser::repAdTxt(int cmd, const Json& body) { forward(cmd, asRecord(body)); }

// System configuration; reads `li`. Stored only: no window is told.
void HallSocketProcesser::repSystemConfig(int cmd, const Json& body) {
  HallRecordHooks::current().setSystemConfigList(jsonField(body, "li"));
}

// Room configuration: the whole body is stored, then forwarded.
void HallSocketProcesser::recvRoomConfig(int cmd, const Json& body) {
  const Json& record = asRecord(body);
  HallRecordHooks::current().setRoomBaseInfo(record);
  forward(cmd, record);
}

// The room the player sits in: stored and forwarded as received.
void HallSocketProcesser::recvRoomSceneInfo(int cmd, const Json& body) {
  HallRecordHooks::current().setRoomInfo(body);
  forward(cmd, body);
}

void HallSocketProcesser::recvFriendRoomStartGame(int cmd, const Json& body) {
  forward(cmd, asRecord(body));
}

// The player's room state: the loading view of the request goes away first.
void HallSocketProcesser::recvPlayerGameState(int cmd, const Json& body) {
  HallRecordHooks::current().hideLoadingView();
  forward(cmd, asRecord(body));
}

// Room money: forwarded first, then the whole body is stored.
void HallSocketProcesser::recvOpenRoomMoney(int cmd, const Json& body) {
  const Json& record = asRecord(body);
  forward(cmd, record);
  HallRecordHooks::current().setMoneyInfo(record);
}

void HallSocketProcesser::recordInfo(int cmd, const Json& body) { forward(cmd, asRecord(body)); }
void HallSocketProcesser::recordDetailedInfo(int cmd, const Json& body) {
  forward(cmd, asRecord(body));
}

// Create reply with no friend-room window open: stored as received, not forwarded.
void HallSocketProcesser::recvRoomCreate(int cmd, const Json& body) {
  HallRecordHooks::current().setSelectRoomInfo(body);
}

void HallSocketProcesser::recChargeResult(int cmd, const Json& body) {
  forward(cmd, asRecord(body));
}

}  // namespace app
