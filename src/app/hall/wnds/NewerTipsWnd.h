#pragma once
// The newcomer tips, opened once per device by the main hall: how friend rooms work, in one
// panel that pops in like a message dialog. Its close button (with the click effect) and the
// back key close it.
#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class ImageView;
class Text;
}  // namespace engine::ui

namespace app {

class NewerTipsWnd : public UIWndBase {
 public:
  static constexpr const char* kClassName = "NewerTipsWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/newer_dialog";
  static constexpr const char* kTitleImage = "hall/main/txt_xinshoutishi.png";
  static constexpr const char* kContent =
      "您需要邀请3个好友，创建房间，好友按照房间号加入房间，就可以在一起打麻将了！就等于手机上有了棋牌室！"
      "建个好友麻将群，组局更迅速！";

  explicit NewerTipsWnd(const engine::Json* data = nullptr);

  void onInit() override;
  // The pop-in: 0.9 over 0.1 s and back to 1 over 0.1 s, during which no touch reaches it.
  void onShow() override;

 private:
  engine::ui::Widget* m_content = nullptr;
};

}  // namespace app
