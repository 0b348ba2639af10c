#pragma once
// Stand-in for the create window of the "rerovazizid" rules: a plain titled panel with a close button until the window itself is
// built (it then replaces this file).
#include "app/hall/main/StandInWnd.h"

namespace app {

class FriendRoomCreate_HongZhong : public StandInWnd {
 public:
  static constexpr const char* kClassName = "FriendRoomCreate_HongZhong";
  const char* getClassName() const override { return kClassName; }

  explicit FriendRoomCreate_HongZhong(const engine::Json* data = nullptr);
  explicit FriendRoomCreate_HongZhong(const engine::Json& data) : FriendRoomCreate_HongZhong(&data) {}
};

}  // namespace app
