#pragma once
// Joins the hall's services that were written apart and meet through narrow interfaces: the
// socket manager behind the shell's ISocketManager, the login service's links (LoginLinks:
// connection, overlays, dialogs, the application's exit, the download broadcasts), the socket
// manager's re-login after a reconnection and its game-entry query, and the game manager's
// sending and hold release.
//
// The main scene installs them once, in its constructor, before anything talks to the server.
namespace app {

class HallLinks {
 public:
  // Idempotent.
  static void install();
  // Restores the services' stand-ins (tests).
  static void uninstall();
};

}  // namespace app
