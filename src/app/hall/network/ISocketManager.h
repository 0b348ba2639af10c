#pragma once
// What the shell asks of the socket manager: its status, the client's own close, and the
// install of the sync processor. The socket manager implements this and installs itself;
// until it does, an offline stand-in answers (status NETWORK_EXCEPTION, nothing to close).
//
//   ISocketManager::current().getNetWorkStatus()
#include <memory>

namespace app {

class SocketProcesser;

class ISocketManager {
 public:
  virtual ~ISocketManager() = default;

  // NETWORK_NORMAL (1) while connected, NETWORK_EXCEPTION (0) otherwise.
  virtual int getNetWorkStatus() = 0;
  // The close by the client: timers stopped, the connection dropped, the status
  // NETWORK_EXCEPTION (a return from a game then leads to the login window).
  virtual void closeSocket() = 0;
  // Installs the one sync processor (not part of the processor chain).
  virtual void setUserDataProcesser(std::shared_ptr<SocketProcesser> processer) = 0;

  // The manager in force; never null.
  static ISocketManager& current();
  // Installs a manager (not owned; it must outlive its use); null restores the stand-in.
  static void install(ISocketManager* manager);
  // Whether a manager other than the offline stand-in is installed.
  static bool isInstalled();
};

}  // namespace app
