/*
 * Fills the tips panel and plays its pop-in. onInit has to run before onShow, because it finds the
 * content node that the animation scales. onShow blocks touches in two places, the shared capture
 * view and the window root, and one closure lifts both blocks, either as the last step of the
 * sequence or at once when the layout has no content node.
 */
#include "app/hall/wnds/NewerTipsWnd.h"

#include "app/hall/common/SoundManager.h"
#include "app/hall/common/TouchCaptureView.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

NewerTipsWnd::NewerTipsWnd(const engine::Json* data) : UIWndBase(kLayout, data) {}

void NewerTipsWnd::onInit() {
  using engine::ui::Widget;
  if (auto* title = bindWidget<engine::ui::ImageView>("title")) title->loadTexture(kTitleImage);
  if (auto* text = bindWidget<engine::ui::Text>("txt_content")) text->setString(kContent);
  m_content = bindWidget<Widget>("content");
  if (auto* close = bindWidget<engine::ui::Button>("btn_close")) {
    close->addTouchEventListener([this](Widget*, Widget::TouchEventType type) {
      if (type != Widget::TouchEventType::ENDED) return;
      SoundManager::playEffect("btn", "hall");
      keyBack();
    });
  }
}

void NewerTipsWnd::onShow() {
  if (!m_pWidget) return;
  TouchCaptureView::getInstance().show();
  m_pWidget->setTouchEnabled(false);
  // The closure holds only a weak pointer, so a pending animation neither prolongs the window's
  // life nor reaches into a destroyed one.
  auto finish = [weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self || !self->getRoot()) return;
    self->getRoot()->setTouchEnabled(true);
    TouchCaptureView::getInstance().hide();
  };
  if (!m_content) {
    finish();
    return;
  }
  m_content->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1, 0.9f),
                                                engine::ScaleTo::create(0.1, 1.0f),
                                                engine::CallFunc::create(finish)));
}

}  // namespace app
