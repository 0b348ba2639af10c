#include "app/hall/HallConfig.h"

#include "app/common/Singletons.h"
#include "app/common/config.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/data/ServerInfo.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/data/SystemConfig.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"

namespace app {
namespace {

bool& loaded() {
  static ProcessValue<bool> flag(false);
  return flag.get();
}

}  // namespace

void HallConfig::load() {
  if (loaded()) return;
  loaded() = true;
  G().hall_version = 1;
  // The records with a global alias, in the order of the hall's modules (server information,
  // user, charge list, system configuration, settings, friend room); each exists from here on.
  kServerInfo();
  kUserInfo();
  kChargeListInfo();
  kSystemConfig();
  kSettingInfo();
  kFriendRoomInfo();
  kGameManager();
}

bool HallConfig::isLoaded() { return loaded(); }


}  // namespace app
