#include "app/hall/data/UserData_userInfo.h"

#include <memory>

namespace app {
namespace {

std::unique_ptr<UserData_userInfo>& instance() {
  static std::unique_ptr<UserData_userInfo> table;
  return table;
}

}  // namespace

UserData_userInfo& UserData_userInfo::getInstance() {
  if (!instance()) instance() = std::make_unique<UserData_userInfo>();
  return *instance();
}

void UserData_userInfo::releaseInstance() { instance().reset(); }

UserData_userInfo& kUserData_userInfo() { return UserData_userInfo::getInstance(); }

}  // namespace app
