#include "app/hall/retrievepassword/RetrieveWndBase.h"

#include <utility>

#include "app/hall/common/ReleaseAction.h"
#include "app/hall/common/Toast.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "app/hall/retrievepassword/HallRetrievePassword.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace app {

HallRetrievePassword* RetrieveWndBase::hub() const { return dynamic_cast<HallRetrievePassword*>(getDelegate()); }

HallReticeveSocketProcesser* RetrieveWndBase::requests() const {
  HallRetrievePassword* recovery = hub();
  return recovery ? recovery->getSocketProcesser().get() : nullptr;
}

engine::ui::Button* RetrieveWndBase::bindButton(const std::string& name, std::function<void()> action) {
  auto* button = bindWidget<engine::ui::Button>(name);
  onRelease(*this, button, std::move(action));
  return button;
}

void RetrieveWndBase::showOffline() { Toast::getInstance().show(std::string(UserServiceRequest::kOfflineText)); }

}  // namespace app
