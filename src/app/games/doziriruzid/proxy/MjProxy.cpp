#include "app/games/doziriruzid/proxy/MjProxy.h"

#include "app/hall/data/SettingInfo.h"

namespace app::doziriruzid {

void MjProxy::setDialectPlaying(bool on) { kSettingInfo().setGameDialectStatus(on); }

}  // namespace app::doziriruzid
