#pragma once
// The hall processors' store steps, carried out on the records of this folder and on the
// friend-room model.
//
// The processors reach the records only through `HallRecordHooks`; `RecordHooks` is the
// implementation that writes the real records. The main scene installs it once, when it
// installs the sync processor:
//
//     RecordHooks::install();
//
// `hideLoadingView` is not a record's business and keeps the base's no-op here: the owner of
// the loading view derives from `RecordHooks`, overrides it and installs its own instance.
#include "app/hall/socket/HallRecordHooks.h"

namespace app {

class RecordHooks : public HallRecordHooks {
 public:
  // The process's instance of this class, installed as the hooks in force.
  static void install();
  static RecordHooks& instance();

  void setServerInfo(const nlohmann::json& body) override;
  void releaseUserTables() override;
  // An id that is not a whole number (absent included) is stored as 0.
  void setUserId(const nlohmann::json& usI) override;
  void setSystemConfigList(const nlohmann::json& li) override;
  void setRoomBaseInfo(const nlohmann::json& body) override;
  void setRoomInfo(const nlohmann::json& body) override;
  void setMoneyInfo(const nlohmann::json& body) override;
  void setSelectRoomInfo(const nlohmann::json& body) override;
  void syncData(UserDataTable table, int code, const nlohmann::json& list) override;
};

}  // namespace app
