#pragma once
// What a processor calls on the object that created it (a window, the mediator, the room
// controller). Every operation defaults to doing nothing, as a delegate without that
// operation does; the window base overrides them with its default reactions.
#include <nlohmann/json_fwd.hpp>

namespace app {

class SocketProcesserDelegate {
 public:
  virtual ~SocketProcesserDelegate() = default;

  // A command the processor took, with its body; the window base looks up the window's own
  // handler for it.
  virtual void handleSocketCmd(int cmd, const nlohmann::json& body) {}

  // Connection events; the socket manager raises them on the newest processor only.
  virtual void onNetWorkConnected() {}
  virtual void onNetWorkReconnected() {}
  virtual void onNetWorkReconnect() {}  // never raised
  virtual void onNetWorkClosed() {}
  virtual void onNetWorkClose() {}  // never raised
  virtual void onNetWorkConnectFail() {}
  virtual void onNetWorkConnectException() {}
  virtual void onNetWorkConnectWeak() {}
};

}  // namespace app
