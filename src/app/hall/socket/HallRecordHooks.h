#pragma once
// The effects of the hall processors beyond forwarding: the stores into the server, system
// configuration, user and friend-room records, and the loading view. Those records live
// elsewhere; this narrow interface is where they plug in. The installed hooks default to doing
// nothing, so the processors route correctly before the records exist.
#include <nlohmann/json_fwd.hpp>

namespace app {

// The user-data record tables that sync packets keep in step with the server.
enum class UserDataTable { userInfo, userExtInfo, userPointInfo, userRecordInfo };

class HallRecordHooks {
 public:
  virtual ~HallRecordHooks() = default;

  // 10005: `setData` of kServerInfo with the whole body.
  virtual void setServerInfo(const nlohmann::json& body) {}
  // 10021, first: `release` of the user-info, extra-info and points tables (the record table
  // is kept), so no record of a previous account survives the login.
  virtual void releaseUserTables() {}
  // 10021, then: `setUserId` of kUserInfo with `usI` (null when absent).
  virtual void setUserId(const nlohmann::json& usI) {}
  // 50208: `setSystemConfigList` of kSystemConfig with `li`.
  virtual void setSystemConfigList(const nlohmann::json& li) {}
  // 22013, 22006, 22018, 22004: the friend-room record's setters.
  virtual void setRoomBaseInfo(const nlohmann::json& body) {}
  virtual void setRoomInfo(const nlohmann::json& body) {}
  virtual void setMoneyInfo(const nlohmann::json& body) {}
  virtual void setSelectRoomInfo(const nlohmann::json& body) {}
  // 20018: hides the loading view.
  virtual void hideLoadingView() {}
  // Sync packets 1001-1004: `syncData` (code type, list) of one record table.
  virtual void syncData(UserDataTable table, int code, const nlohmann::json& list) {}

  // The hooks in force; never null.
  static HallRecordHooks& current();
  // Installs hooks (not owned; they must outlive their use); null restores the no-op hooks.
  static void install(HallRecordHooks* hooks);
};

}  // namespace app
