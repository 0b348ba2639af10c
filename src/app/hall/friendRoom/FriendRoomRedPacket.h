#pragma once
// Stand-in for the red-packet announcement: a plain titled panel with a close button until the window itself is
// built (it then replaces this file).
#include "app/hall/main/StandInWnd.h"

namespace app {

class FriendRoomRedPacket : public StandInWnd {
 public:
  static constexpr const char* kClassName = "FriendRoomRedPacket";
  const char* getClassName() const override { return kClassName; }

  explicit FriendRoomRedPacket(const engine::Json* data = nullptr);
  explicit FriendRoomRedPacket(const engine::Json& data) : FriendRoomRedPacket(&data) {}
};

}  // namespace app
