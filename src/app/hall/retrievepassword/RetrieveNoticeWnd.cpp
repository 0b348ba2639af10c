#include "app/hall/retrievepassword/RetrieveNoticeWnd.h"

#include "app/hall/retrievepassword/HallRetrievePassword.h"
#include "engine/ui/Widget.h"

namespace app {

RetrieveNoticeWnd::RetrieveNoticeWnd(std::string layout) : RetrieveWndBase(std::move(layout)) {}

void RetrieveNoticeWnd::onInit() { bindButton("Button_tiaozhuan", [this] { leave(); }); }

void RetrieveNoticeWnd::onShow() {
  if (!getRoot()) return;
  m_countdown.start(*getRoot(), kSeconds, {}, [this] {
    auto self = shared_from_this();
    leave();
  });
}

void RetrieveNoticeWnd::leave() {
  m_countdown.stop();
  if (HallRetrievePassword* recovery = hub()) {
    closeRoad(*recovery);
  } else {
    RetrieveWndBase::keyBack();
  }
}

void RetrieveNoticeWnd::keyBack() {
  m_countdown.stop();
  if (HallRetrievePassword* recovery = hub()) {
    reopenForm(*recovery);
  } else {
    RetrieveWndBase::keyBack();
  }
}

}  // namespace app
