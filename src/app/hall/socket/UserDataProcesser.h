#pragma once
// The one sync processor, installed by the main scene and never part of the chain: it keeps
// the user-data record tables in step with the server's sync packets (code types 20 insert,
// 21 update, 22 delete), before the chain sees them.
//
//   command  handler            table
//   1001     repUserInfo        user info
//   1002     repUserExtInfo     extra info
//   1003     repUserPointInfo   points
//   1004     repUserRecordInfo  records
//
// A sync packet with another command changes no table; it still goes on to the chain.
#include <nlohmann/json_fwd.hpp>

#include "app/hall/network/SocketProcesser.h"

namespace app {

class UserDataProcesser : public SocketProcesser {
 public:
  UserDataProcesser();

 private:
  void repUserInfo(int code, const nlohmann::json& list);
  void repUserExtInfo(int code, const nlohmann::json& list);
  void repUserPointInfo(int code, const nlohmann::json& list);
  void repUserRecordInfo(int code, const nlohmann::json& list);
};

}  // namespace app
