#pragma once
// What the friend room's controller (OpenRoomGame) asks of the table it runs at. The game scene
// that makes the controller hands it one; each call reaches the table in force at the time, so a
// call after the table went does nothing (the connection dialog still opens).
#include <cstdint>
#include <string_view>

#include "engine/util/JsonFwd.h"

namespace app {

class RoomTable {
 public:
  virtual ~RoomTable() = default;

  // The player has a seat at the running table.
  virtual bool isSeated(std::int64_t userId) const = 0;
  // A seated player's voice message (23000 ty 1).
  virtual void onSpeaking(const engine::Json& body) = 0;
  // Leaving through the server (20014, then the table goes), or without telling it.
  virtual void requestExitRoom() = 0;
  virtual void exitGame() = 0;
  // The hand result's continue button: the room's next hand.
  virtual void continueGame(int type) = 0;
  virtual void onNetWorkReconnected() = 0;
  // The network dialog of the table; closing it closes the socket and leaves the table.
  virtual void showConnectionDialog(std::string_view text) = 0;
};

}  // namespace app
