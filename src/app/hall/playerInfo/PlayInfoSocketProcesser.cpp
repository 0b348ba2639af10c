/*
 * Routes twelve user-service commands to the delegate window. The handlers all end in forward,
 * which passes the command number on unchanged, so the meaning of a packet is decided by the
 * window's own handler table and not here.
 */
#include "app/hall/playerInfo/PlayInfoSocketProcesser.h"

#include <nlohmann/json.hpp>

#include "app/hall/network/JsonBody.h"
#include "app/hall/socket/HallSocketCmd.h"

namespace app {

using Json = nlohmann::json;
using namespace HallSocketCmd;

// A command needs a binding here as well as one in the window, otherwise this processor does not
// deliver it.
PlayInfoSocketProcesser::PlayInfoSocketProcesser(SocketProcesserDelegate* window) : SocketProcesser(window) {
  bindCmd(CODE_USERDATA_USERINFO, &PlayInfoSocketProcesser::repUserInfo1);
  bindCmd(CODE_REC_USERINFO, &PlayInfoSocketProcesser::repUserInfo);
  bindCmd(CODE_REC_WINRATE, &PlayInfoSocketProcesser::repWinRate);
  bindCmd(CODE_REC_GRADE, &PlayInfoSocketProcesser::repGrade);
  bindCmd(CODE_REC_MODIFYUSERINFO, &PlayInfoSocketProcesser::reqModifyUserInfo);
  bindCmd(CODE_REC_MOSTPOKERTYPE, &PlayInfoSocketProcesser::repMostPokerType);
  bindCmd(CODE_REC_FORTUNERANK, &PlayInfoSocketProcesser::repFortuneRank);
  bindCmd(CODE_REC_BROKEOTHER, &PlayInfoSocketProcesser::repBrokeOther);
  bindCmd(CODE_REC_BROKESELF, &PlayInfoSocketProcesser::repBrokeSelf);
  bindCmd(CODE_REC_CHANGE_DEFAULT_HEAD, &PlayInfoSocketProcesser::repChangeDefaultHead);
  bindCmd(CODE_REC_VERIFYBACK, &PlayInfoSocketProcesser::repVerifyNumber);
  bindCmd(CODE_REC_VERIFYCODE, &PlayInfoSocketProcesser::repVerifyIsYes);
}

// The delegate test and the conversion by asRecord sit here once for all handlers. Without a
// delegate the packet is dropped. Window handlers can therefore look up keys without first testing
// the type of the body.
void PlayInfoSocketProcesser::forward(int cmd, const Json& body) {
  if (SocketProcesserDelegate* window = getDelegate()) window->handleSocketCmd(cmd, asRecord(body));
}

// The wrapper goes on whole; the window itself reads `code` and `content` from it.
void PlayInfoSocketProcesser::repUserInfo1(int cmd, const Json& data) { forward(cmd, data); }
void PlayInfoSocketProcesser::repUserInfo(int cmd, const Json& body) { forward(cmd, body); }
void PlayInfoSocketProcesser::repWinRate(int cmd, const Json& body) { forward(cmd, body); }
void PlayInfoSocketProcesser::repGrade(int cmd, const Json& body) { forward(cmd, body); }
// Handles a reply like its neighbours, despite the req in its name.
void PlayInfoSocketProcesser::reqModifyUserInfo(int cmd, const Json& body) { forward(cmd, body); }
void PlayInfoSocketProcesser::repMostPokerType(int cmd, const Json& body) { forward(cmd, body); }
void PlayInfoSocketProcesser::repFortuneRank(int cmd, const Json& body) { forward(cmd, body); }
void PlayInfoSocketProcesser::repBrokeOther(int cmd, const Json& body) { forward(cmd, body); }
void PlayInfoSocketProcesser::repBrokeSelf(int cmd, const Json& body) { forward(cmd, body); }
void PlayInfoSocketProcesser::repChangeDefaultHead(int cmd, const Json& body) { forward(cmd, body); }
void PlayInfoSocketProcesser::repVerifyNumber(int cmd, const Json& body) { forward(cmd, body); }
void PlayInfoSocketProcesser::repVerifyIsYes(int cmd, const Json& body) { forward(cmd, body); }

}  // namespace app
