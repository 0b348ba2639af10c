/*
 * Picks the record table by the packet's command and hands it the code type and content. The
 * tables are singletons, so the pointer is borrowed and must not be deleted.
 */
#include "app/hall/data/UserDataSync.h"

#include "app/common/Log.h"
#include "app/hall/data/UserData_userExtInfo.h"
#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/data/UserData_userRecordInfo.h"

namespace app {

UserData_base* userDataTableFor(int command) {
  switch (command) {
    case UserData_userInfo::COMMAND:
      return &kUserData_userInfo();
    case UserData_userExtInfo::COMMAND:
      return &kUserData_userExtInfo();
    case UserData_userPointInfo::COMMAND:
      return &kUserData_userPointInfo();
    case UserData_userRecordInfo::COMMAND:
      return &kUserData_userRecordInfo();
    default:
      return nullptr;
  }
}

bool applySync(int command, int codeType, const nlohmann::json& content) {
  UserData_base* table = userDataTableFor(command);
  if (table == nullptr) {
    Log::i("UserDataSync", "no table for sync command", command);
    return false;
  }
  table->syncData(codeType, content);
  // True means that a table was found, not that it changed: `syncData` ignores a body that is not
  // a list or an unknown code type without reporting it back.
  return true;
}

}  // namespace app
