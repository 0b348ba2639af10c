#pragma once
// The iOS transport: a fixed subset of the commands goes, as the record itself, to static
// methods of three host classes; the rest are dropped (iOS has no voice, clipboard or edit-box
// service, and takes its device data from the build settings).
//
//   1001  answered here with the desktop's simulated phone data (only when a callback waits)
//   1002  RootViewController: orient 1 changeRootViewControllerH (record); orient 2 first
//         changeRootViewControllerH ({orient 2}), then changeRootViewControllerV (record)
//   1003  SendMsgWXRequest sendPictureView
//   1005  AppController deviceLevel                       (reply entry)
//   1007  SendMsgWXRequest sendWXShard                    (reply entry)
//   1008  AppController showUserAgreement
//   1010  SendMsgWXRequest recharge                       (reply entry)
//   1012  SendMsgWXRequest sendWXLogin                    (reply entry)
//   1013  SendMsgWXRequest sendWXShareScreen              (reply entry, `path` = CACHEDIR + "screen.jpg")
//   1014  AppController getNetWorkState                   (reply entry)
//   1020  the reply entry is added; no host method is called
//   other nothing
//
// "Reply entry": the record's `callback` field names the global entry "NativeCallReply",
// which the host calls with the answer record.
//
// This build does not link the Objective-C bridge: callStatic only logs that it is not
// available. The routing above it is complete, and a subclass can stand in for the host classes.
#include "app/common/NativeHost.h"

#include <string_view>

namespace app {

class IosNativeHost : public NativeHost {
 public:
  static constexpr std::string_view kReplyEntry = "NativeCallReply";

  void send(const engine::Json& command, bool withReply) override;
  const char* platformName() const override { return "ios"; }

 protected:
  // One static method of a host class, given the command record.
  virtual void callStatic(std::string_view className, std::string_view method,
                          const engine::Json& record);
};

}  // namespace app
