#pragma once
// What the player card's delegate may offer (RoomPlayerInfoView); the seat's head badge does.
#include <cstdint>

namespace app {

class RoomPlayerInfoTarget {
 public:
  virtual ~RoomPlayerInfoTarget() = default;
  // Throws magic prop `prop` (1..5) at user `targetUserId`.
  virtual void sendMagicFace(std::int64_t targetUserId, int prop) = 0;
};

}  // namespace app
