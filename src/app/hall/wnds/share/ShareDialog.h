#pragma once
// The share dialog: the app's download page to a WeChat chat (`weixin_btn`, type 2) or to
// WeChat moments (`friend_group_btn`, type 1), with the link, title and text of the room
// configuration. The host's answer: 0 nothing more, -8 "您手机未安装微信", anything else
// "分享失败"; the dialog stays open.
#include "app/hall/common/UIWndBase.h"

namespace app {

class ShareDialog : public UIWndBase {
 public:
  static constexpr const char* kClassName = "ShareDialog";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/shareDialog";

  explicit ShareDialog(const engine::Json* data = nullptr);
  explicit ShareDialog(const engine::Json& data) : ShareDialog(&data) {}
  void onInit() override;

  void share(int type);
  // The host's answer to the share command.
  void shareResult(const engine::Json& reply);
};

}  // namespace app
