#pragma once
// The hall processors' store steps, carried out on the records of this folder.
//
// The processors reach the records only through `HallRecordHooks`; `RecordHooks` is the
// implementation that writes the real records of this folder. The friend-room model and the
// loading view live above it: the shell's wiring (MainScene::wireShell) derives from
// `RecordHooks`, carries out the friend-room setters and the loading view's hook, and installs
// its own instance. Tests of this folder's records alone install this one:
//
//     RecordHooks::install();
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
  void syncData(UserDataTable table, int code, const nlohmann::json& list) override;
};

}  // namespace app
