#include "app/hall/data/UserData_userRecordInfo.h"

#include "app/common/Singletons.h"

#include <memory>

namespace app {
namespace {

Singleton<UserData_userRecordInfo>& instance() {
  static Singleton<UserData_userRecordInfo> table;
  return table;
}

}  // namespace

UserData_userRecordInfo& UserData_userRecordInfo::getInstance() {
  return instance().get();
}

void UserData_userRecordInfo::releaseInstance() { instance().release(); }

UserData_userRecordInfo& kUserData_userRecordInfo() {
  return UserData_userRecordInfo::getInstance();
}

}  // namespace app
