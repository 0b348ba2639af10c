#pragma once
// The owner's room options, shown once to a player who joined through the keypad (xuzhou
// rules): the owner's name, the round count and one line per rule of the room, all from the
// room's options (the enter reply). `btn_sure` closes it.
#include "app/hall/common/UIWndBase.h"

namespace app {

class FriendRoomEnterInfo_VuVidi : public UIWndBase {
 public:
  static constexpr const char* kClassName = "FriendRoomEnterInfo_VuVidi";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/FriendRoomEnterInfo_VuVidi";

  explicit FriendRoomEnterInfo_VuVidi(const engine::Json* data = nullptr);
  explicit FriendRoomEnterInfo_VuVidi(const engine::Json& data) : FriendRoomEnterInfo_VuVidi(&data) {}
  void onInit() override;

 protected:
  FriendRoomEnterInfo_VuVidi(std::string layout, const engine::Json* data);
};

}  // namespace app
