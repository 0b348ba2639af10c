#pragma once
// The user-information table (sync command 1001): nickname, sex, city, head image, bag
// password and its time, account name, account state, phone number, id card. A keyed table
// with nothing of its own; `UserInfo` reads the own record.
#include "app/hall/data/UserData_base.h"

namespace app {

class UserData_userInfo : public UserData_base {
 public:
  // The sync command that names this table.
  static constexpr int COMMAND = 1001;

  static UserData_userInfo& getInstance();
  static void releaseInstance();
};

// Global alias of the table.
UserData_userInfo& kUserData_userInfo();

}  // namespace app
