#include "app/common/AndroidNativeHost.h"

#include "app/common/Log.h"
#include "engine/util/Json.h"

namespace app {

void AndroidNativeHost::send(const engine::Json& command, bool withReply) {
  const std::string text = engine::encodeJson(command);
  if (withReply) {
    appCall(text, kReplyEntry);
  } else {
    appCall1(text);
  }
}

// The command text is not logged: a payment order carries its signature.
void AndroidNativeHost::appCall(const std::string& /*text*/, std::string_view /*replyEntry*/) {
  Log::print("NativeCall: AppActivity.appCall is not available in this build");
}

void AndroidNativeHost::appCall1(const std::string& /*text*/) {
  Log::print("NativeCall: AppActivity.appCall1 is not available in this build");
}

}  // namespace app
