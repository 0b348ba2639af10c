#pragma once
// The module-wide record of the game, `gm().mj`, made anew at each entry to a table (initMj):
// the signed-in user's id of that moment and the game's message-id tables, which the game
// processor builds its command table from. Null before the first entry and after leaving.
#include <cstdint>
#include <memory>
#include <string>

namespace app::rizirave {

// The game subcodes the client sends.
struct MjMsgSendId {
  int msgSend_turnOut = 31002;
  int msgSend_mjAction = 31004;
  int msgSend_substitute = 30008;
  int msgSend_user_chat = 30009;
  int msgSend_default_char = 30010;
  int msgSend_xiapao = 31012;  // declared only: pao bets travel as 31004 with action 29
};

// The game subcodes the server sends.
struct MjMsgReadId {
  int msgRead_gameStart = 31001;
  int msgRead_playCard = 31003;
  int msgRead_mjAction = 31004;
  int msgRead_gameOver = 31006;
  int msgRead_flower = 31008;
  int msgRead_gameResume = 31009;
  int msgRead_dispenseCard = 31011;
  int msgRead_xiapao = 31012;  // declared only
  int msgRead_update_taken_cash = 30002;
  int msgRead_continue = 30006;
  int msgRead_substitute = 30008;
  int msgRead_user_chat = 30009;
  int msgRead_default_char = 30010;
  int msgRead_dismissDesk = 30012;
  int msgRead_leaveStatus = 30017;
};

struct MjRecord {
  std::string gender;    // nothing sets it
  std::string nickName;  // nothing reads it
  std::string zoBean;
  std::int64_t userId = 0;  // the signed-in user's id when the record was made
  struct {
    int gameId = 1016;
  } config;
  MjMsgSendId msgSendId;
  MjMsgReadId msgReadId;
};

struct Gm {
  std::shared_ptr<MjRecord> mj;
};

Gm& gm();
// A new `gm().mj` with the signed-in user's id of now.
MjRecord& initMj();
void releaseMj();

}  // namespace app::rizirave
