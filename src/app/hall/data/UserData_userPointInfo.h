#pragma once
// The points table (sync command 1003): beans, bag money, diamonds, points and the cards.
// A keyed table with nothing of its own; `UserInfo` reads the own record.
#include "app/hall/data/UserData_base.h"

namespace app {

class UserData_userPointInfo : public UserData_base {
 public:
  // The sync command that names this table.
  static constexpr int COMMAND = 1003;

  static UserData_userPointInfo& getInstance();
  static void releaseInstance();
};

// Global alias of the table.
UserData_userPointInfo& kUserData_userPointInfo();

}  // namespace app
