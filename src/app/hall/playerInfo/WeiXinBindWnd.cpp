#include "app/hall/playerInfo/WeiXinBindWnd.h"

#include "app/hall/network/SocketManager.h"
#include "app/hall/playerInfo/PlayInfoSocketProcesser.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

WeiXinBindWnd::WeiXinBindWnd(SocketProcesserDelegate* centre)
    : AccountWndBase(kLayout, nullptr, centre), m_socketProcesser(std::make_shared<PlayInfoSocketProcesser>(this)) {
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
}

WeiXinBindWnd::~WeiXinBindWnd() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void WeiXinBindWnd::onInit() { bindBack(); }

void WeiXinBindWnd::onShow() {
  auto* list = bindWidget<engine::ui::ListView>("list_content");
  if (!list) return;
  auto picture = engine::ui::ImageView::create(kPicture);
  list->pushBackCustomItem(picture);
}

void WeiXinBindWnd::onClose() { SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get()); }

}  // namespace app
