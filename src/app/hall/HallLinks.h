#pragma once
// Joins the game manager and the socket manager, which were written apart and meet through
// narrow hooks: the socket manager asks the game manager whether the game scene is ready for
// the game-start and game-resume packets, and the game manager sends through the socket manager
// and releases its hold when a game entry fails.
//
// The main scene installs them once, in its constructor, before anything talks to the server.
namespace app {

class HallLinks {
 public:
  // Idempotent.
  static void install();
  // Unhooks them (tests).
  static void uninstall();
};

}  // namespace app
