#include "app/hall/data/UserData_userPointInfo.h"

#include "app/common/Singletons.h"

#include <memory>

namespace app {
namespace {

Singleton<UserData_userPointInfo>& instance() {
  static Singleton<UserData_userPointInfo> table;
  return table;
}

}  // namespace

UserData_userPointInfo& UserData_userPointInfo::getInstance() {
  return instance().get();
}

void UserData_userPointInfo::releaseInstance() { instance().release(); }

UserData_userPointInfo& kUserData_userPointInfo() { return UserData_userPointInfo::getInstance(); }

}  // namespace app
