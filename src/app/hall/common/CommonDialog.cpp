/*
 * Shows a message with either a close button or a yes and cancel pair. The constructor keeps the
 * caller's data in m_info, onInit() binds the widgets and picks the buttons, and onShow() blocks
 * touches while the panel pops in. Buttons and the back key both close through keyBack(), which
 * takes the dialog off the UIManager's stack; a button then runs its callback.
 */
#include "app/hall/common/CommonDialog.h"

#include "app/hall/common/GameConst.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/TouchCaptureView.h"
#include "app/hall/common/UIManager.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {
namespace {

// The plain fields of the record, for the base's data record.
engine::Json plainFields(const CommonDialogData& data) {
  // Callbacks cannot be stored in JSON and stay in m_info only. An absent field leaves its key
  // out, so readers can tell it from a set one.
  engine::Json record = engine::Json::object();
  if (data.type) record["type"] = *data.type;
  if (data.content) record["content"] = *data.content;
  if (data.contentType) record["contentType"] = *data.contentType;
  if (data.canKeyBack) record["canKeyBack"] = *data.canKeyBack;
  if (data.title) record["title"] = *data.title;
  return record;
}

}  // namespace

// The base's record is filled from m_info, not from data, which has already been moved from.
CommonDialog::CommonDialog(CommonDialogData data)
    : UIWndBase(kLayout, nullptr, WND_ZORDER_COMMONDDIALOG), m_info(std::move(data)) {
  *m_data = plainFields(m_info);
}

void CommonDialog::onInit() {
  using engine::ui::Widget;
  m_btnClose = bindWidget<engine::ui::Button>("btn_close");
  m_btnCancal = bindWidget<engine::ui::Button>("btn_cancal");
  m_btnYes = bindWidget<engine::ui::Button>("btn_yes");
  m_txtContent = bindWidget<engine::ui::Text>("txt_content");
  m_content = bindWidget<Widget>("content");

  for (engine::ui::Button* button : {m_btnClose, m_btnCancal, m_btnYes}) {
    if (!button) continue;
    button->addTouchEventListener(
        [this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); });
  }
  // Just the value 1 or no type means close only; 0, 2 or any other number shows yes and cancel
  // and hides close.
  const bool closeOnly = !m_info.type || *m_info.type == 1;
  if (closeOnly) {
    if (m_btnCancal) m_btnCancal->setVisible(false);
    if (m_btnYes) m_btnYes->setVisible(false);
  } else if (m_btnClose) {
    m_btnClose->setVisible(false);
  }
  if (m_txtContent) m_txtContent->setString(m_info.content.value_or(kDefaultContent));
}

void CommonDialog::onShow() {
  if (!m_pWidget) return;
  TouchCaptureView::getInstance().show();
  m_pWidget->setTouchEnabled(false);
  // Without a panel there is no animation whose end could lift the block, so it is lifted at once.
  if (!m_content) {
    m_pWidget->setTouchEnabled(true);
    TouchCaptureView::getInstance().hide();
    return;
  }
  // The layout places the panel by its centre already; the anchor makes the pop-in scale
  // about the centre whatever the layout said.
  const engine::Vec2 anchor = m_content->getAnchorPoint();
  const engine::Size size = m_content->getContentSize();
  m_content->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  // Moving the anchor alone would shift the panel, so its position is corrected: for a 400 by 300
  // panel with anchor (0, 0) that adds (200, 150).
  m_content->setPosition(m_content->getPosition() +
                         engine::Vec2{(0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height});
  // A weak pointer, so the pending animation does not keep a closed dialog alive.
  std::weak_ptr<UIWndBase> weak = weak_from_this();
  m_content->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.1, 0.9f), engine::ScaleTo::create(0.1, 1.0f),
      engine::CallFunc::create([weak] {
        auto self = weak.lock();
        if (!self || !self->getRoot()) return;
        self->getRoot()->setTouchEnabled(true);
        TouchCaptureView::getInstance().hide();
      })));
}

void CommonDialog::onClickButton(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED) return;
  // The stack lets go of the dialog in keyBack; it must live until its action has run.
  auto self = shared_from_this();
  SoundManager::playEffect("btn", "hall");
  // canKeyBack = false is meant to stop the back key, but buttons close through keyBack() too;
  // without this line they would leave such a dialog open.
  m_info.canKeyBack = true;
  std::function<void()> action;
  // The callback is copied out before the dialog closes. One that was not set stays empty, and the
  // button then only closes.
  if (button == m_btnClose) action = m_info.closeCallback;
  else if (button == m_btnYes) action = m_info.yesCallback;
  else if (button == m_btnCancal) action = m_info.cancalCallback;
  keyBack();
  if (action) action();
}

void CommonDialog::keyBack() {
  // An absent canKeyBack counts as true.
  if (m_info.canKeyBack.value_or(true)) UIManager::getInstance().popWnd(*this);
}

void CommonDialog::askToQuit(std::function<void()> onQuit) {
  CommonDialogData dialog;
  // Any type but 1 brings up yes and cancel. Cancel gets no callback, so it just closes the
  // dialog.
  dialog.type = 2;
  dialog.title = "提示";
  dialog.content = "确定要退出游戏吗？";
  dialog.yesTitle = "退出";
  dialog.cancelTitle = "取消";
  dialog.yesCallback = std::move(onQuit);
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
}

}  // namespace app
