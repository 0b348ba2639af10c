#pragma once
// The extra-information table (sync command 1002); a keyed table with nothing of its own.
#include "app/hall/data/UserData_base.h"

namespace app {

class UserData_userExtInfo : public UserData_base {
 public:
  // The sync command that names this table.
  static constexpr int COMMAND = 1002;

  static UserData_userExtInfo& getInstance();
  static void releaseInstance();
};

// Global alias of the table.
UserData_userExtInfo& kUserData_userExtInfo();

}  // namespace app
