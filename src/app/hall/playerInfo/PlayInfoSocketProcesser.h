#pragma once
// The user-service processor: it takes the account-service replies and the user-info sync
// packet out of the processor chain and hands each to its window's handleSocketCmd.
//
// A window that talks to the user services (the player-info centre, the WeChat binding window)
// creates one with itself as delegate, registers it with the socket manager in its constructor
// (so it stands first in the chain) and removes it in onClose. Every command of the table counts
// as taken whatever the window does with it: while such a window is open, processors registered
// before it never see these commands, and a window without a handler for one logs and drops it.
//
//   command  constant                        handler
//   1001     CODE_USERDATA_USERINFO          repUserInfo1    the sync wrapper {code, content};
//                                                            the records are already updated
//   50002    CODE_REC_USERINFO               repUserInfo
//   50004    CODE_REC_WINRATE                repWinRate
//   50006    CODE_REC_GRADE                  repGrade
//   50007    CODE_REC_MODIFYUSERINFO         reqModifyUserInfo
//   50010    CODE_REC_MOSTPOKERTYPE          repMostPokerType
//   50012    CODE_REC_FORTUNERANK            repFortuneRank
//   50202    CODE_REC_BROKEOTHER             repBrokeOther
//   50204    CODE_REC_BROKESELF              repBrokeSelf
//   50206    CODE_REC_CHANGE_DEFAULT_HEAD    repChangeDefaultHead
//   50035    CODE_REC_VERIFYBACK             repVerifyNumber
//   50036    CODE_REC_VERIFYCODE             repVerifyIsYes
//
// Each handler passes the body as a record: an absent body, or one that is not a record,
// reaches the window as {}.
#include <nlohmann/json_fwd.hpp>

#include "app/hall/network/SocketProcesser.h"

namespace app {

class PlayInfoSocketProcesser : public SocketProcesser {
 public:
  explicit PlayInfoSocketProcesser(SocketProcesserDelegate* window);

 private:
  void forward(int cmd, const nlohmann::json& body);

  void repUserInfo1(int cmd, const nlohmann::json& data);
  void repUserInfo(int cmd, const nlohmann::json& body);
  void repWinRate(int cmd, const nlohmann::json& body);
  void repGrade(int cmd, const nlohmann::json& body);
  void reqModifyUserInfo(int cmd, const nlohmann::json& body);
  void repMostPokerType(int cmd, const nlohmann::json& body);
  void repFortuneRank(int cmd, const nlohmann::json& body);
  void repBrokeOther(int cmd, const nlohmann::json& body);
  void repBrokeSelf(int cmd, const nlohmann::json& body);
  void repChangeDefaultHead(int cmd, const nlohmann::json& body);
  void repVerifyNumber(int cmd, const nlohmann::json& body);
  void repVerifyIsYes(int cmd, const nlohmann::json& body);
};

}  // namespace app
