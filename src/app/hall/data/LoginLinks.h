#pragma once
// What the login services need of the shell and of the connection: the socket manager's
// `openSocket` and `send`, the loading view, the toast, the message dialog on the window
// stack, the application's `exit`, and the window stack's download broadcasts
// `onResponseNetImg` and `onResponseNetJson`.
//
// Those services are written beside this one; until they are in, this narrow interface is
// where they plug in, each call named as the service names it. The installed links default
// to doing nothing, so the login services run (and are tested) before the windows exist;
// the main scene installs the links that reach the real services.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/JsonFwd.h"

namespace app {

class LoginLinks {
 public:
  virtual ~LoginLinks() = default;

  // `openSocket` of SocketManager: starts a connection attempt.
  virtual void openSocket() {}
  // `send` of SocketManager: one message with its code type and command number.
  virtual void send(int code, int cmd, const engine::Json& body) {}

  // `show` of LoadingView; no seconds means the view's own default (10 s).
  virtual void showLoadingView(std::string_view text, std::optional<double> seconds) {}
  // `hide` of LoadingView.
  virtual void hideLoadingView() {}
  // `show` of Toast.
  virtual void showToast(std::string_view text) {}
  // `pushWnd` of UIManager with CommonDialog and this data record; the yes and cancel actions
  // are the record's `yesCallback` and `cancalCallback`.
  virtual void pushCommonDialog(const engine::Json& record, std::function<void()> yesCallback,
                                std::function<void()> cancalCallback) {}
  // `exit` of MyAppInstance: ends the application.
  virtual void exit() {}

  // `onResponseNetImg` / `onResponseNetJson` of UIManager: hands a finished download's file
  // name to every open window, bottom to top.
  virtual void onResponseNetImg(const std::string& fileName) {}
  virtual void onResponseNetJson(const std::string& fileName) {}

  // The links in force; never null.
  static LoginLinks& current();
  // Installs links (not owned; they must outlive their use); null restores the no-op links.
  static void install(LoginLinks* links);
};

}  // namespace app
