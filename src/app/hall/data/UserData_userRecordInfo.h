#pragma once
// The game-record table (sync command 1004); a keyed table with nothing of its own.
#include "app/hall/data/UserData_base.h"

namespace app {

class UserData_userRecordInfo : public UserData_base {
 public:
  // The sync command that names this table.
  static constexpr int COMMAND = 1004;

  static UserData_userRecordInfo& getInstance();
  static void releaseInstance();
};

// Global alias of the table.
UserData_userRecordInfo& kUserData_userRecordInfo();

}  // namespace app
