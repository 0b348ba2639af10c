/*
 * Forwards each store step to the record singleton that owns the data, keeping no state of its
 * own. The records are fetched through their alias functions on each call, so a record that was
 * released and created again is still the one written.
 */
#include "app/hall/data/RecordHooks.h"

#include "app/hall/data/ServerInfo.h"
#include "app/hall/data/SystemConfig.h"
#include "app/hall/data/UserData_userExtInfo.h"
#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/data/UserData_userRecordInfo.h"
#include "app/hall/data/UserInfo.h"
#include "engine/util/Json.h"

namespace app {

// The base class name is needed here: this function hides the base `install`, which takes the
// pointer. The instance is a function-local static, so the installed pointer holds until the
// process shuts down.
void RecordHooks::install() { HallRecordHooks::install(&instance()); }

RecordHooks& RecordHooks::instance() {
  static RecordHooks hooks;
  return hooks;
}

void RecordHooks::setServerInfo(const nlohmann::json& body) { kServerInfo().setData(body); }

// The record table (1004) is kept across logins.
void RecordHooks::releaseUserTables() {
  kUserData_userInfo().release();
  kUserData_userExtInfo().release();
  kUserData_userPointInfo().release();
}

void RecordHooks::setUserId(const nlohmann::json& usI) {
  kUserInfo().setUserId(engine::jsonAsInt64(usI).value_or(0));
}

void RecordHooks::setSystemConfigList(const nlohmann::json& li) {
  kSystemConfig().setSystemConfigList(li);
}

void RecordHooks::syncData(UserDataTable table, int code, const nlohmann::json& list) {
  // The table is chosen here, but `code` is passed on untouched; `UserData_base::syncData` decides
  // whether it means insert, update or delete.
  switch (table) {
    case UserDataTable::userInfo:
      kUserData_userInfo().syncData(code, list);
      break;
    case UserDataTable::userExtInfo:
      kUserData_userExtInfo().syncData(code, list);
      break;
    case UserDataTable::userPointInfo:
      kUserData_userPointInfo().syncData(code, list);
      break;
    case UserDataTable::userRecordInfo:
      kUserData_userRecordInfo().syncData(code, list);
      break;
  }
}

}  // namespace app
