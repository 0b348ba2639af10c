#pragma once
// The app's native host layer as the bridge sees it: one call that hands a command record over.
//
// Three forms exist. The desktop simulation (`DesktopNativeHost`) answers a few commands at
// once with fixed values; the Android transport (`AndroidNativeHost`) writes the record as JSON
// text for the host activity; the iOS transport (`IosNativeHost`) routes a fixed subset of the
// commands to three host classes. The phone transports need their platform's bridging service,
// which this build does not link: their last step only logs that it is not available.
//
// Every form answers through the global entry `NativeCallReply` (NativeCall.h), on the frame
// thread, with a record (iOS) or its JSON text (Android and the simulation).
#include "engine/util/JsonFwd.h"

namespace app {

class NativeHost {
 public:
  virtual ~NativeHost() = default;

  // Hands the command record over. `withReply` is true when a callback waits for the answer:
  // only then does a host hand back a reply entry (Android's appCall, iOS's `callback` field),
  // and only then does the desktop simulate an answer.
  virtual void send(const engine::Json& command, bool withReply) = 0;

  // "desktop", "android" or "ios", for log lines and tests.
  virtual const char* platformName() const = 0;
};

}  // namespace app
