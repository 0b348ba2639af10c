#pragma once
// The owner's room options of the hongzhong rules ("rerovazizid"): the same lines as the xuzhou
// window (owner, round count, one line per rule of the room) on the same layout, under its own name.
#include "app/hall/friendRoom/FriendRoomEnterInfo_VuVidi.h"

namespace app {

class FriendRoomEnterInfo_HongZhong : public FriendRoomEnterInfo_VuVidi {
 public:
  static constexpr const char* kClassName = "FriendRoomEnterInfo_HongZhong";
  const char* getClassName() const override { return kClassName; }

  using FriendRoomEnterInfo_VuVidi::FriendRoomEnterInfo_VuVidi;
  explicit FriendRoomEnterInfo_HongZhong(const engine::Json& data) : FriendRoomEnterInfo_VuVidi(&data) {}
};

}  // namespace app
