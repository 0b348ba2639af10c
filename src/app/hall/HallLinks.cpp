#include "app/hall/HallLinks.h"

#include "app/hall/common/GameManager.h"
#include "app/hall/network/SocketManager.h"
#include "engine/util/Json.h"

namespace app {

void HallLinks::install() {
  // Both hooks find the services afresh each time, so they outlive a release of either.
  SocketManager::getInstance().setEntryCompleteQuery([] { return kGameManager().isEntryComplete(); });
  kGameManager().setSocketLink(GameManager::SocketLink{
      [](int code, int cmd, const engine::Json& body) { SocketManager::getInstance().send(code, cmd, body); },
      [] { SocketManager::getInstance().releaseHold(); }});
}

void HallLinks::uninstall() { kGameManager().setSocketLink({}); }

}  // namespace app
