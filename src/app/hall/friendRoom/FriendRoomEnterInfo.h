#pragma once
// The owner's room options of the changzhou rules: as the xuzhou window, with the room's base
// score ("%s底") on `boomNumLabel`.
#include "app/hall/friendRoom/FriendRoomEnterInfo_VuVidi.h"

namespace app {

class FriendRoomEnterInfo : public FriendRoomEnterInfo_VuVidi {
 public:
  static constexpr const char* kClassName = "FriendRoomEnterInfo";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/friendRoomEnterInfo";

  explicit FriendRoomEnterInfo(const engine::Json* data = nullptr);
  explicit FriendRoomEnterInfo(const engine::Json& data) : FriendRoomEnterInfo(&data) {}
  void onInit() override;
};

}  // namespace app
