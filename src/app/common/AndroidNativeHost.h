#pragma once
// The Android transport: every command goes to the host activity `AppActivity` as JSON text,
// through its static method `appCall` (text and the reply entry "NativeCallReply") when a
// callback waits, else through `appCall1` (text alone). The host answers a command received
// through appCall by calling the reply entry with the answer's JSON text.
//
// This build does not link the Java bridge: appCall and appCall1 only log that they are not
// available. The routing above them is complete, and a subclass can stand in for the activity.
#include "app/common/NativeHost.h"

#include <string>
#include <string_view>

namespace app {

class AndroidNativeHost : public NativeHost {
 public:
  // The name of the global entry the host answers through.
  static constexpr std::string_view kReplyEntry = "NativeCallReply";

  void send(const engine::Json& command, bool withReply) override;
  const char* platformName() const override { return "android"; }

 protected:
  // AppActivity's two static methods.
  virtual void appCall(const std::string& text, std::string_view replyEntry);
  virtual void appCall1(const std::string& text);
};

}  // namespace app
