#pragma once
// The WeChat-binding instructions (layout "hall/wxBind"): the picture "hall/playerInfo/wx_bind.png"
// in the list `list_content`; `btn_back` and the back key close it.
//
// While it is open it stands first in the processor chain with a user-service processor of its
// own; it handles none of the routed commands, so those that arrive meanwhile are logged and
// dropped (the window base's handleSocketCmd).
#include <memory>

#include "app/hall/playerInfo/AccountWndBase.h"

namespace app {

class PlayInfoSocketProcesser;

class WeiXinBindWnd : public AccountWndBase {
 public:
  static constexpr const char* kClassName = "WeiXinBindWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/wxBind";
  static constexpr const char* kPicture = "hall/playerInfo/wx_bind.png";

  explicit WeiXinBindWnd(SocketProcesserDelegate* centre = nullptr);
  ~WeiXinBindWnd() override;

  void onInit() override;
  void onShow() override;
  void onClose() override;

 private:
  std::shared_ptr<PlayInfoSocketProcesser> m_socketProcesser;
};

}  // namespace app
