#include "app/hall/data/UserData_userRecordInfo.h"

#include <memory>

namespace app {
namespace {

std::unique_ptr<UserData_userRecordInfo>& instance() {
  static std::unique_ptr<UserData_userRecordInfo> table;
  return table;
}

}  // namespace

UserData_userRecordInfo& UserData_userRecordInfo::getInstance() {
  if (!instance()) instance() = std::make_unique<UserData_userRecordInfo>();
  return *instance();
}

void UserData_userRecordInfo::releaseInstance() { instance().reset(); }

UserData_userRecordInfo& kUserData_userRecordInfo() {
  return UserData_userRecordInfo::getInstance();
}

}  // namespace app
