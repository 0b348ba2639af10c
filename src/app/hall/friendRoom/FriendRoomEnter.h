#pragma once
// The create-or-join chooser. Nothing in this build opens it; it is kept working: building it
// ends any room on the client side, `closeBtn` or a tap on the shade closes it, and the two
// buttons open the changzhou create window or the keypad once the room configuration is
// marked loaded, else ask the server for the configuration (22012).
#include "app/hall/common/UIWndBase.h"

namespace app {

class FriendRoomEnter : public UIWndBase {
 public:
  static constexpr const char* kClassName = "FriendRoomEnter";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/friendRoomEnter";

  explicit FriendRoomEnter(const engine::Json* data = nullptr);
  explicit FriendRoomEnter(const engine::Json& data) : FriendRoomEnter(&data) {}
  void onInit() override;

 private:
  void open(bool create);
};

}  // namespace app
