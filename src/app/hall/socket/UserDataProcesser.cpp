#include "app/hall/socket/UserDataProcesser.h"

#include <nlohmann/json.hpp>

#include "app/hall/socket/HallRecordHooks.h"
#include "app/hall/socket/HallSocketCmd.h"

namespace app {

using Json = nlohmann::json;
using namespace HallSocketCmd;

UserDataProcesser::UserDataProcesser() {
  bindCmd(CODE_USERDATA_USERINFO, &UserDataProcesser::repUserInfo);
  bindCmd(CODE_USERDATA_EXT, &UserDataProcesser::repUserExtInfo);
  bindCmd(CODE_USERDATA_POINT, &UserDataProcesser::repUserPointInfo);
  bindCmd(CODE_USERDATA_RECORD_CODE, &UserDataProcesser::repUserRecordInfo);
}

// Each handler gets the code type and the decoded list (null when the body was absent or not
// JSON; the table then changes nothing).
void UserDataProcesser::repUserInfo(int code, const Json& list) {
  HallRecordHooks::current().syncData(UserDataTable::userInfo, code, list);
}
void UserDataProcesser::repUserExtInfo(int code, const Json& list) {
  HallRecordHooks::current().syncData(UserDataTable::userExtInfo, code, list);
}
void UserDataProcesser::repUserPointInfo(int code, const Json& list) {
  HallRecordHooks::current().syncData(UserDataTable::userPointInfo, code, list);
}
void UserDataProcesser::repUserRecordInfo(int code, const Json& list) {
  HallRecordHooks::current().syncData(UserDataTable::userRecordInfo, code, list);
}

}  // namespace app
