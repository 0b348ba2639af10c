#pragma once
// The create window of the hongzhong rules ("rerovazizid", game id 10006). Its room configuration
// offers what the xuzhou one does (round counts with fees, one rule option), so it is the xuzhou
// window and layout under its own name; the request carries the build's game id, 10006 in such a
// build.
#include "app/hall/friendRoom/FriendRoomCreate_VuVidi.h"

namespace app {

class FriendRoomCreate_HongZhong : public FriendRoomCreate_VuVidi {
 public:
  static constexpr const char* kClassName = "FriendRoomCreate_HongZhong";
  const char* getClassName() const override { return kClassName; }

  using FriendRoomCreate_VuVidi::FriendRoomCreate_VuVidi;
  explicit FriendRoomCreate_HongZhong(const engine::Json& data) : FriendRoomCreate_VuVidi(&data) {}
};

}  // namespace app
