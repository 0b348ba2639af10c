/*
 * Turns one tap on the drop-down menu into one pick. onInit gives the backdrop and the button and
 * label of each entry the same handler, and onClickButton has pickOf translate the tapped widget
 * into a Pick. The menu is popped first and the pick runs afterwards, so whatever the delegate
 * does or opens finds this menu already closed.
 */
#include "app/games/common/wnd/RoomMenuView.h"

#include "app/games/common/wnd/RoomSettingView.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

using engine::ui::Widget;

RoomMenuView::RoomMenuView() : UIWndBase(kLayout) {}

void RoomMenuView::onInit() {
  m_panMenu = bindWidget<Widget>("pan_menu");
  m_setting[0] = bindWidget<engine::ui::Button>("btn_setting");
  m_setting[1] = bindWidget<engine::ui::Text>("lab_setting");
  m_tuoguan[0] = bindWidget<engine::ui::Button>("btn_tuoguan");
  m_tuoguan[1] = bindWidget<engine::ui::Text>("lab_tuoguan");
  m_back[0] = bindWidget<engine::ui::Button>("btn_back");
  m_back[1] = bindWidget<engine::ui::Text>("lab_back");
  auto click = [this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); };
  for (Widget* w : {m_panMenu, m_setting[0], m_setting[1], m_tuoguan[0], m_tuoguan[1], m_back[0], m_back[1]}) {
    if (!w) continue;
    w->setTouchEnabled(true);
    w->addTouchEventListener(click);
  }
}

// A null member would match a null sender, which onClickButton turns away beforehand. The backdrop
// matches no pair and so falls through to Close.
RoomMenuView::Pick RoomMenuView::pickOf(const Widget* sender) const {
  auto is = [sender](Widget* const (&pair)[2]) { return sender == pair[0] || sender == pair[1]; };
  if (is(m_setting)) return Pick::Setting;
  if (is(m_tuoguan)) return Pick::Tuoguan;
  if (is(m_back)) return Pick::Back;
  return Pick::Close;
}

void RoomMenuView::onClickButton(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || !isOpen() || !sender) return;
  SoundManager::playEffect("btn");
  const Pick pick = pickOf(sender);
  // What the pick needs is read before the menu goes: closing may free the window.
  SocketProcesserDelegate* delegate = getDelegate();
  auto* target = dynamic_cast<RoomMenuTarget*>(delegate);
  // This reference keeps the window object alive until the method returns, even when popWnd drops
  // the manager's own.
  auto keep = shared_from_this();
  UIManager::getInstance().popWnd(*this);
  switch (pick) {
    case Pick::Setting: UIManager::getInstance().pushWnd<RoomSettingView>()->setDelegate(delegate); break;
    case Pick::Tuoguan:
      if (target) target->requestTuoguan(1);
      break;
    case Pick::Back:
      if (target) target->keyBack();
      break;
    case Pick::Close: break;
  }
}

}  // namespace app
