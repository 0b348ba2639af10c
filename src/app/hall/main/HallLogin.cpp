#include "app/hall/main/HallLogin.h"

#include "app/AppEntry.h"
#include "app/MyApp.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/UIManager.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

HallLogin::HallLogin(const engine::Json* data) : UIWndBase(kLayout, data) {}

void HallLogin::onInit() {
  m_txtTips = bindWidget<engine::ui::Text>("txt_tips");
  if (m_txtTips) m_txtTips->setString(mayLogInByItself() ? "欢迎进入游戏" : "请重新登录");
}

void HallLogin::keyBack() {
  CommonDialogData data;
  data.type = 2;
  data.title = "提示";
  data.content = "确定要退出游戏吗？";
  data.yesTitle = "退出";
  data.cancelTitle = "取消";
  data.yesCallback = [] {
    if (MyApp* myApp = MyAppInstance()) myApp->exit();
  };
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(data));
}

bool HallLogin::mayLogInByItself() const { return !engine::jsonBool(getData(), "isExit", false); }

}  // namespace app
