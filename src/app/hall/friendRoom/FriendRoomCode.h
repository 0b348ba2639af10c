#pragma once
// Stand-in for the room-number keypad: a plain titled panel with a close button until the window itself is
// built (it then replaces this file).
#include "app/hall/main/StandInWnd.h"

namespace app {

class FriendRoomCode : public StandInWnd {
 public:
  static constexpr const char* kClassName = "FriendRoomCode";
  const char* getClassName() const override { return kClassName; }

  explicit FriendRoomCode(const engine::Json* data = nullptr);
  explicit FriendRoomCode(const engine::Json& data) : FriendRoomCode(&data) {}
};

}  // namespace app
