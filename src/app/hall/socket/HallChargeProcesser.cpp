#include "app/hall/socket/HallChargeProcesser.h"

#include "app/hall/network/JsonBody.h"
#include "app/hall/socket/HallSocketCmd.h"

namespace app {

HallChargeProcesser::HallChargeProcesser(SocketProcesserDelegate* delegate)
    : SocketProcesser(delegate) {
  bindCmd(HallSocketCmd::CODE_REC_GETORDER, &HallChargeProcesser::recOrder);
}

void HallChargeProcesser::recOrder(int cmd, const nlohmann::json& body) {
  if (SocketProcesserDelegate* delegate = getDelegate()) {
    delegate->handleSocketCmd(cmd, asRecord(body));
  }
}

}  // namespace app
