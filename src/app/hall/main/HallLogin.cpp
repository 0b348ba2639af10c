#include "app/hall/main/HallLogin.h"

#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

HallLogin::HallLogin(const engine::Json* data) : UIWndBase(kLayout, data) {}

void HallLogin::onInit() {
  m_txtTips = bindWidget<engine::ui::Text>("txt_tips");
  if (m_txtTips) m_txtTips->setString(mayLogInByItself() ? "欢迎进入游戏" : "请重新登录");
}

bool HallLogin::mayLogInByItself() const { return !engine::jsonBool(getData(), "isExit", false); }

}  // namespace app
