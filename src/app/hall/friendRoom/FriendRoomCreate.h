#pragma once
// Stand-in for the create window of the "doziriruzid" rules: a plain titled panel with a close button until the window itself is
// built (it then replaces this file).
#include "app/hall/main/StandInWnd.h"

namespace app {

class FriendRoomCreate : public StandInWnd {
 public:
  static constexpr const char* kClassName = "FriendRoomCreate";
  const char* getClassName() const override { return kClassName; }

  explicit FriendRoomCreate(const engine::Json* data = nullptr);
  explicit FriendRoomCreate(const engine::Json& data) : FriendRoomCreate(&data) {}
};

}  // namespace app
