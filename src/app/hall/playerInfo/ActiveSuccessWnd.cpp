#include "app/hall/playerInfo/ActiveSuccessWnd.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"

namespace app {

ActiveSuccessWnd::ActiveSuccessWnd(const engine::Json& data) : AccountWndBase(kLayout, &data, nullptr) {}

void ActiveSuccessWnd::onInit() {
  if (auto* id = bindWidget<engine::ui::Text>("lab_id")) id->setString("账号为：" + dataText("account"));
  if (auto* pwd = bindWidget<engine::ui::Text>("lab_pwd")) pwd->setString("密码为：" + masked(dataText("pwd")));
  bindBack();
}

std::string ActiveSuccessWnd::masked(std::string_view password) {
  std::string out;
  for (char c : password) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) out += '*';
  }
  return out;
}

}  // namespace app
