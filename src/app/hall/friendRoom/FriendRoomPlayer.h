#pragma once
// One seated player of a friend room (an entry of the room's `pl` list, message 22006).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace app {

struct FriendRoomPlayer {
  std::int64_t usI = 0;  // user id
  std::string niN;       // nickname
  int we = 0;            // seat number 1 to 4
  int st = 0;            // state; 1 means away
  std::string heI;       // head-picture address
  std::int64_t ra = 0;   // rank (final standings)
  double sc = 0;         // score
  double caCV = 0;       // red-packet cash

  // Reads one `pl` entry; missing fields, or fields of another JSON type, keep the defaults.
  static FriendRoomPlayer fromJson(const nlohmann::json& entry);

  bool isAway() const { return st == 1; }
  // A head address of four characters or fewer stands for "no picture".
  bool hasHeadPicture() const;
};

}  // namespace app
