/*
 * Switches on the command number and turns a copy of the record into calls on named host classes,
 * first writing the reply entry's name into the copy where an answer is expected. Those calls all
 * end in the virtual callStatic, so a subclass that overrides it sees the complete routing.
 */
#include "app/common/IosNativeHost.h"

#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/common/Log.h"
#include "engine/util/Json.h"

#include <fmt/format.h>

namespace app {
namespace {

constexpr std::string_view kRoot = "RootViewController";
constexpr std::string_view kWeChat = "SendMsgWXRequest";
constexpr std::string_view kApp = "AppController";

}  // namespace

void IosNativeHost::send(const engine::Json& command, bool withReply) {
  using engine::Json;
  const int cmd = engine::jsonInt(command, "cmd");
  // A copy, because the caller's record is const and some routes add fields.
  Json record = command;
  // Returns the same record it changes, so it can stand directly in a call's arguments. The entry
  // is added whether or not a callback waits: withReply is read only for the phone data.
  auto withEntry = [&record]() -> const Json& {
    record["callback"] = std::string(kReplyEntry);
    return record;
  };
  switch (cmd) {
    case NativeCall::CMD_GET_PHONEINFO:
      // The simulated answer still passes through NativeCallReply, so the callback runs after the
      // usual delay and not inside send.
      if (withReply) NativeCall::getInstance().windowsCallReply(command);
      break;
    case NativeCall::CMD_CHANGE_ORIENTAION: {
      const int orient = engine::jsonInt(command, "orient");
      if (orient == 1) {
        callStatic(kRoot, "changeRootViewControllerH", record);
      } else if (orient == 2) {
        // The host turns back to portrait only from its landscape controller.
        callStatic(kRoot, "changeRootViewControllerH", Json{{"orient", 2}});
        callStatic(kRoot, "changeRootViewControllerV", record);
      }
      break;
    }
    case NativeCall::CMD_CHANGE_HEADIMG:
      callStatic(kWeChat, "sendPictureView", record);
      break;
    case NativeCall::CMD_GETBATTERY:
      callStatic(kApp, "deviceLevel", withEntry());
      break;
    case NativeCall::CMD_WECHAT_SHARE:
      callStatic(kWeChat, "sendWXShard", withEntry());
      break;
    case NativeCall::CMD_USER_AGREEMENT:
      callStatic(kApp, "showUserAgreement", record);
      break;
    case NativeCall::CMD_CHARGE:
      callStatic(kWeChat, "recharge", withEntry());
      break;
    case NativeCall::CMD_WECHAT_LOGIN:
      callStatic(kWeChat, "sendWXLogin", withEntry());
      break;
    case NativeCall::CMD_WECHAT_SHARE_SCREEN:
      // Replaces any path the caller gave, and has to be set before the record is handed over in
      // the next call.
      record["path"] = G().CACHEDIR + "screen.jpg";
      callStatic(kWeChat, "sendWXShareScreen", withEntry());
      break;
    case NativeCall::CMD_WECHAT_SIGNAL:
      callStatic(kApp, "getNetWorkState", withEntry());
      break;
    case NativeCall::CMD_LOCATION:
      withEntry();  // no host method answers it
      break;
    default:
      break;  // no such service on iOS
  }
}

// The record is not logged: a payment record carries its signature.
void IosNativeHost::callStatic(std::string_view className, std::string_view method,
                               const engine::Json& /*record*/) {
  // Only the two names are printed, as in "NativeCall: AppController.deviceLevel is not available
  // in this build". No answer is produced here, so a callback registered for the command stays
  // pending.
  Log::print(fmt::format("NativeCall: {}.{} is not available in this build", className, method));
}

}  // namespace app
