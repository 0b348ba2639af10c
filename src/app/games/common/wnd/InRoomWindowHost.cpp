/*
 * Keeps the one host pointer in a function-local static, null until first installed; install
 * overwrites it without taking ownership, so the installer must clear it before dying.
 */
#include "app/games/common/wnd/InRoomWindowHost.h"

#include "app/common/Log.h"

namespace app {
namespace {

InRoomWindowHost*& slot() {
  static InRoomWindowHost* host = nullptr;
  return host;
}

}  // namespace

InRoomWindowHost* InRoomWindowHost::current() { return slot(); }

void InRoomWindowHost::install(InRoomWindowHost* host) { slot() = host; }

InRoomWindowHost* InRoomWindowHost::forCall(std::string_view caller) {
  if (!slot()) Log::i("InRoomWindowHost", "no game is on, dropped:", caller);
  return slot();
}

}  // namespace app
