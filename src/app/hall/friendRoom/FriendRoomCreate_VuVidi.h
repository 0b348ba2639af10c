#pragma once
// Stand-in for the create window of the "rizirave" rules: a plain titled panel with a close button until the window itself is
// built (it then replaces this file).
#include "app/hall/main/StandInWnd.h"

namespace app {

class FriendRoomCreate_VuVidi : public StandInWnd {
 public:
  static constexpr const char* kClassName = "FriendRoomCreate_VuVidi";
  const char* getClassName() const override { return kClassName; }

  explicit FriendRoomCreate_VuVidi(const engine::Json* data = nullptr);
  explicit FriendRoomCreate_VuVidi(const engine::Json& data) : FriendRoomCreate_VuVidi(&data) {}
};

}  // namespace app
