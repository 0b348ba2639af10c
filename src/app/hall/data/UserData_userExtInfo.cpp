#include "app/hall/data/UserData_userExtInfo.h"

#include <memory>

namespace app {
namespace {

std::unique_ptr<UserData_userExtInfo>& instance() {
  static std::unique_ptr<UserData_userExtInfo> table;
  return table;
}

}  // namespace

UserData_userExtInfo& UserData_userExtInfo::getInstance() {
  if (!instance()) instance() = std::make_unique<UserData_userExtInfo>();
  return *instance();
}

void UserData_userExtInfo::releaseInstance() { instance().reset(); }

UserData_userExtInfo& kUserData_userExtInfo() { return UserData_userExtInfo::getInstance(); }

}  // namespace app
