/*
 * Hands commands back to NativeCall, which registers the callback before calling send, so the
 * simulated answer finds its entry.
 */
#include "app/common/DesktopNativeHost.h"

#include "app/common/NativeCall.h"

namespace app {

void DesktopNativeHost::send(const engine::Json& command, bool withReply) {
  if (withReply) NativeCall::getInstance().windowsCallReply(command);
}

}  // namespace app
