#pragma once
// The development desktop's host: nothing leaves the client. A command sent with a callback
// gets the simulated answer of NativeCall::simulatedReply at once (1001 the build's device
// settings, 1005 a battery of 80, 1007 a successful share, 1014 Wi-Fi with no bars, 1020 the
// position 0, 0); every other command, and every command without a callback, has no effect.
#include "app/common/NativeHost.h"

namespace app {

class DesktopNativeHost : public NativeHost {
 public:
  void send(const engine::Json& command, bool withReply) override;
  const char* platformName() const override { return "desktop"; }
};

}  // namespace app
