#pragma once
// The picture announcement, opened from the main hall's picture button and the waiting room's
// red-packet button: one picture by game type, and a close button.
#include "app/hall/common/UIWndBase.h"

namespace app {

class FriendRoomRedPacket : public UIWndBase {
 public:
  static constexpr const char* kClassName = "FriendRoomRedPacket";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/redPacket";

  explicit FriendRoomRedPacket(const engine::Json* data = nullptr);
  explicit FriendRoomRedPacket(const engine::Json& data) : FriendRoomRedPacket(&data) {}
  void onInit() override;

  // The picture of a game type; absent for a type that keeps the layout's own.
  static std::optional<std::string> pictureOf(const std::optional<std::string>& gameType);
};

}  // namespace app
