#include "app/hall/data/UserData_userInfo.h"

#include "app/common/Singletons.h"

#include <memory>

namespace app {
namespace {

Singleton<UserData_userInfo>& instance() {
  static Singleton<UserData_userInfo> table;
  return table;
}

}  // namespace

UserData_userInfo& UserData_userInfo::getInstance() {
  return instance().get();
}

void UserData_userInfo::releaseInstance() { instance().release(); }

UserData_userInfo& kUserData_userInfo() { return UserData_userInfo::getInstance(); }

}  // namespace app
