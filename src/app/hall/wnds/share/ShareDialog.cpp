/*
 * Wires the dialog's buttons, sends the configured link and texts to the native host, and turns
 * its reply into a toast. A tap on a share button runs share, whose callback hands the reply to
 * shareResult.
 */
#include "app/hall/wnds/share/ShareDialog.h"

#include <nlohmann/json.hpp>

#include "app/common/NativeCall.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/ui/Button.h"

namespace app {

using engine::ui::Widget;

ShareDialog::ShareDialog(const engine::Json* data) : UIWndBase(kLayout, data) {}

void ShareDialog::onInit() {
  auto wire = [this](const char* name, std::function<void()> action) {
    // A null result leaves this button unwired and the remaining ones are still bound.
    if (auto* btn = bindWidget<engine::ui::Button>(name))
      btn->addClickEventListener([action = std::move(action)](Widget*) {
        SoundManager::playEffect("btn", "hall");
        action();
      });
  };
  wire("close_btn", [this] { UIManager::getInstance().popWnd(*this); });
  wire("weixin_btn", [this] { share(2); });
  wire("friend_group_btn", [this] { share(1); });
}

void ShareDialog::share(int type) {
  const FriendRoomBaseInfo& config = kFriendRoomInfo().getRoomBaseInfo();
  nlohmann::json args{{"cmd", NativeCall::CMD_WECHAT_SHARE},
                      {"url", config.downloadLink()},
                      {"title", config.dwShareTitle()},
                      {"desc", config.dwShareDesc()},
                      {"type", type}};
  // The inner lambda holds a bare `this`, which does not keep the dialog alive, so keep it inside
  // whileOpen.
  NativeCall::getInstance().callNative(
      args, whileOpen(std::function<void(const engine::Json&)>([this](const engine::Json& r) { shareResult(r); })));
}

void ShareDialog::shareResult(const engine::Json& reply) {
  LoadingView::getInstance().hide();
  // With 0 as the default, a reply lacking errCode ends quietly like a success.
  const std::int64_t code = engine::jsonInt64(reply, "errCode", 0);
  if (code == 0) return;
  Toast::getInstance().show(std::string(code == -8 ? "您手机未安装微信" : "分享失败"));
}

}  // namespace app
