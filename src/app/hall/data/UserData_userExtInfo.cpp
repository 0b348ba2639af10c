#include "app/hall/data/UserData_userExtInfo.h"

#include "app/common/Singletons.h"

#include <memory>

namespace app {
namespace {

Singleton<UserData_userExtInfo>& instance() {
  static Singleton<UserData_userExtInfo> table;
  return table;
}

}  // namespace

UserData_userExtInfo& UserData_userExtInfo::getInstance() {
  return instance().get();
}

void UserData_userExtInfo::releaseInstance() { instance().release(); }

UserData_userExtInfo& kUserData_userExtInfo() { return UserData_userExtInfo::getInstance(); }

}  // namespace app
