#pragma once
// The table as the friend room's controller reaches it: the running mediator and its store,
// looked up at each call (the scene hands one to the controller it makes).
#include "app/games/common/wnd/RoomTable.h"

namespace app::rizirave {

class MjRoomTable : public RoomTable {
 public:
  bool isSeated(std::int64_t userId) const override;
  void onSpeaking(const engine::Json& body) override;
  void requestExitRoom() override;
  void exitGame() override;
  void continueGame(int type) override;
  void onNetWorkReconnected() override;
  void showConnectionDialog(std::string_view text) override;
};

}  // namespace app::rizirave
