#pragma once
// Stand-in for the waiting room, until the room itself is built (it then replaces this file):
// a plain panel with the room number and the seated players' names, redrawn on each 22006.
//
// Like the waiting room it registers its own friend-room processor while it is open, so the
// friend-room messages stop at it and do not reach the main hall below.
#include <memory>
#include <string>

#include "app/hall/main/StandInWnd.h"

namespace app {

class FriendRoomSocketProcesser;

class FriendRoomScene : public StandInWnd {
 public:
  static constexpr const char* kClassName = "FriendRoomScene";
  const char* getClassName() const override { return kClassName; }

  explicit FriendRoomScene(const engine::Json* data = nullptr);
  explicit FriendRoomScene(const engine::Json& data) : FriendRoomScene(&data) {}
  ~FriendRoomScene() override;

  void onInit() override;
  void onClose() override;

  // The panel's text from the room in the friend-room model.
  static std::string describeRoom();

 private:
  std::shared_ptr<FriendRoomSocketProcesser> m_socketProcesser;
};

}  // namespace app
