#include "app/hall/data/UserData_userPointInfo.h"

#include <memory>

namespace app {
namespace {

std::unique_ptr<UserData_userPointInfo>& instance() {
  static std::unique_ptr<UserData_userPointInfo> table;
  return table;
}

}  // namespace

UserData_userPointInfo& UserData_userPointInfo::getInstance() {
  if (!instance()) instance() = std::make_unique<UserData_userPointInfo>();
  return *instance();
}

void UserData_userPointInfo::releaseInstance() { instance().reset(); }

UserData_userPointInfo& kUserData_userPointInfo() { return UserData_userPointInfo::getInstance(); }

}  // namespace app
