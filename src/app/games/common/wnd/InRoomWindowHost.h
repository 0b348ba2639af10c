#pragma once
// What the in-room windows ask of the running game: the friend-room controller's result cache
// and flags, and the mediator's next hand and leave.
//
// The game installs its implementation when a friend-room game is entered and removes it when
// the game is left (`install(nullptr)`). With none installed (no game on, or a window opened on
// its own in a test) a window's call does nothing but log, so a late tap never reaches a game
// that has gone.
//
//   continueGame(type)     the mediator rebuilds the table for the next hand and sends the
//                          continue request (20011 {gaI, roI, ty})
//   exitGame()             the mediator leaves the table for the hall
//   gameOverUICallBack()   the controller runs its cached end-of-room results (the final
//                          standings open from the ranking it holds)
//   setShowGameOverUI(on)  the controller opens the standings at once when the ranking arrives
//   onDismissDeskClosed()  the vote window has closed: the controller forgets it, so the next
//                          vote's first broadcast opens a new one
#include <string_view>

namespace app {

class InRoomWindowHost {
 public:
  virtual ~InRoomWindowHost() = default;

  virtual void continueGame(int type) = 0;
  virtual void exitGame() = 0;
  virtual void gameOverUICallBack() = 0;
  virtual void setShowGameOverUI(bool on) = 0;
  virtual void onDismissDeskClosed() = 0;

  // The installed host, or null.
  static InRoomWindowHost* current();
  static void install(InRoomWindowHost* host);
  // The installed host, or null after a log line naming what `caller` wanted of it.
  static InRoomWindowHost* forCall(std::string_view caller);
};

}  // namespace app
