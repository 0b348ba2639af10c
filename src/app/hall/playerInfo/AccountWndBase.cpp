#include "app/hall/playerInfo/AccountWndBase.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/hall/common/ReleaseAction.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/Toast.h"
#include "app/hall/playerInfo/PlayerInfoWnd.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "engine/ui/Button.h"

namespace app {

AccountWndBase::AccountWndBase(std::string layout, const engine::Json* data, SocketProcesserDelegate* centre)
    : FormWnd(std::move(layout), data, 0, centre) {}

PlayerInfoWnd* AccountWndBase::centre() const { return dynamic_cast<PlayerInfoWnd*>(getDelegate()); }

void AccountWndBase::keyBack() {
  playClick();
  UIWndBase::keyBack();
}

void AccountWndBase::playClick() { SoundManager::playEffect("btn", SoundManager::kHallScope); }

engine::ui::Button* AccountWndBase::bindButton(const std::string& name, std::function<void()> action) {
  auto* button = bindWidget<engine::ui::Button>(name);
  onRelease(*this, button, [action = std::move(action)] {
    playClick();
    if (action) action();
  });
  return button;
}

void AccountWndBase::bindBack() {
  auto* button = bindWidget<engine::ui::Button>("btn_back");
  // keyBack plays the sound itself.
  onRelease(*this, button, [this] { keyBack(); });
}

bool AccountWndBase::sendRequest(int cmd, const engine::Json& body) {
  if (UserServiceRequest::send(cmd, body)) return true;
  Toast::getInstance().show(std::string(UserServiceRequest::kOfflineText));
  return false;
}

std::string AccountWndBase::dataText(const char* key) const {
  const engine::Json& data = getData();
  if (!data.is_object()) return {};
  auto it = data.find(key);
  if (it == data.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
  if (it->is_number()) return it->dump();
  return {};
}

}  // namespace app
