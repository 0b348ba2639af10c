/*
 * Connects the login service, the socket manager and the game manager through interfaces and
 * callbacks that are set in one place. Two adapters without state turn calls on ISocketManager and
 * LoginLinks into calls on the hall's singletons; install() registers them and then gives the
 * socket manager and the game manager their callbacks. Adapters and callbacks look up their target
 * at each call, so none of them keeps a pointer to a manager.
 */
#include "app/hall/HallLinks.h"

#include <utility>

#include "app/AppEntry.h"
#include "app/MyApp.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/data/LoginLinks.h"
#include "app/hall/network/ISocketManager.h"
#include "app/hall/network/SocketManager.h"
#include "engine/util/Json.h"

namespace app {
namespace {

class SocketManagerLink : public ISocketManager {
 public:
  int getNetWorkStatus() override { return SocketManager::getInstance().getNetWorkStatus(); }
  void closeSocket() override { SocketManager::getInstance().closeSocket(); }
  void setUserDataProcesser(std::shared_ptr<SocketProcesser> processer) override {
    SocketManager::getInstance().setUserDataProcesser(std::move(processer));
  }
};

class ShellLoginLinks : public LoginLinks {
 public:
  void openSocket() override { SocketManager::getInstance().openSocket(); }
  void send(int code, int cmd, const engine::Json& body) override {
    SocketManager::getInstance().send(code, cmd, body);
  }
  void showLoadingView(std::string_view text, std::optional<double> seconds) override {
    LoadingView::getInstance().show(std::string(text), seconds);
  }
  void hideLoadingView() override { LoadingView::getInstance().hide(); }
  void showToast(std::string_view text) override { Toast::getInstance().show(std::string(text)); }
  // Turns a JSON record into the dialog's own data. A field is set only when the record has it, so
  // an absent one stays nullopt and CommonDialog applies its own rule: without "type" it shows
  // just the close button, with "type" 2 it shows yes and cancel. No closeCallback is set here, so
  // the close button closes the dialog and runs nothing more.
  void pushCommonDialog(const engine::Json& record, std::function<void()> yesCallback,
                        std::function<void()> cancalCallback) override {
    CommonDialogData data;
    if (engine::jsonHas(record, "type")) data.type = engine::jsonInt(record, "type", 1);
    if (engine::jsonHas(record, "contentType")) data.contentType = engine::jsonInt(record, "contentType", 0);
    // A value that is not a string counts as absent: a number under "title" gives nullopt and
    // never reaches get<std::string>().
    auto text = [&](const char* key) -> std::optional<std::string> {
      if (!engine::jsonHas(record, key) || !record[key].is_string()) return std::nullopt;
      return record[key].get<std::string>();
    };
    data.title = text("title");
    data.content = text("content");
    data.yesTitle = text("yesTitle");
    data.cancelTitle = text("cancelTitle");
    data.closeTitle = text("closeTitle");
    data.yesCallback = std::move(yesCallback);
    data.cancalCallback = std::move(cancalCallback);
    UIManager::getInstance().pushWnd<CommonDialog>(std::move(data));
  }
  void exit() override {
    if (MyApp* app = MyAppInstance()) app->exit();
  }
  void onResponseNetImg(const std::string& fileName) override { UIManager::getInstance().onResponseNetImg(fileName); }
  void onResponseNetJson(const std::string& fileName) override {
    UIManager::getInstance().onResponseNetJson(fileName);
  }
};

// Built on first use and kept until the program ends, so the raw pointer that install() registers
// stays valid.
SocketManagerLink& socketLink() {
  static SocketManagerLink link;
  return link;
}

ShellLoginLinks& loginLinks() {
  static ShellLoginLinks links;
  return links;
}

}  // namespace

// A repeated call registers the same two static adapters and equivalent callbacks again, so
// nothing piles up.
void HallLinks::install() {
  ISocketManager::install(&socketLink());
  LoginLinks::install(&loginLinks());
  // A successful reconnection logs in again with the identity of the last login.
  SocketManager& socket = SocketManager::getInstance();
  socket.setRequestLogin([] { kLoginInfo().requestLogin(); });
  // Game-start and game-resume packets wait until the game scene is ready for them.
  socket.setEntryCompleteQuery([] { return kGameManager().isEntryComplete(); });
  kGameManager().setSocketLink(GameManager::SocketLink{
      [](int code, int cmd, const engine::Json& body) { SocketManager::getInstance().send(code, cmd, body); },
      [] { SocketManager::getInstance().releaseHold(); }});
}

// The adapters live on as statics, so install() can register them again afterwards.
void HallLinks::uninstall() {
  ISocketManager::install(nullptr);
  LoginLinks::install(nullptr);
  kGameManager().setSocketLink({});
}

}  // namespace app
