#include "app/games/doziriruzid/proxy/MjProxy.h"

#include "app/hall/data/SettingInfo.h"

namespace app::doziriruzid {

MjProxy* MjProxy::current() { return dynamic_cast<MjProxy*>(rizirave::MjProxy::current()); }

void MjProxy::setDialectPlaying(bool on) { kSettingInfo().setGameDialectStatus(on); }

void MjProxy::dropPending() {
  rizirave::MjProxy::dropPending();
  // Nothing is on show any more: a resumed hand must take the own discards again.
  setIsOnAction(false);
  setCurrentAction("");
  setIsPlayMahjong(false);
}

}  // namespace app::doziriruzid
