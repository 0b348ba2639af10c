#pragma once
// The one road from a user-data sync packet to the record tables.
//
// The sync processor calls `applySync` with the packet's command, code type and decoded body
// before the packet goes on to the processor chain, so the chain's handlers always read the
// tables after the change.
#include <nlohmann/json_fwd.hpp>

namespace app {

class UserData_base;

// The table a sync command names (1001 user info, 1002 extra info, 1003 points, 1004
// records), or null for any other command.
UserData_base* userDataTableFor(int command);

// Applies the packet to the table its command names (see `UserData_base::syncData`).
// Answers false, changing nothing, when no table has that command.
bool applySync(int command, int codeType, const nlohmann::json& content);

}  // namespace app
