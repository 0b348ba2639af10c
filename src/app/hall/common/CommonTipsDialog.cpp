/*
 * Shows a titled text in a list, with a close button. The constructor keeps the caller's data and
 * mirrors it as JSON into the record of the window base. onInit binds the layout's widgets, and
 * onShow then fills or hides the list through the pointer bound there, so onInit has to run first.
 */
#include "app/hall/common/CommonTipsDialog.h"

#include "app/hall/common/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

CommonTipsDialog::CommonTipsDialog(CommonTipsDialogData data)
    : UIWndBase(kLayout), m_info(std::move(data)) {
  engine::Json record = engine::Json::object();
  // An absent title or content leaves its key out of the record; the defaults are filled in only
  // where the text is displayed.
  if (m_info.title) record["title"] = *m_info.title;
  if (m_info.content) record["content"] = *m_info.content;
  record["isUserAgreement"] = m_info.isUserAgreement;
  *m_data = std::move(record);
}

void CommonTipsDialog::onInit() {
  using engine::ui::Widget;
  m_title = bindWidget<engine::ui::Text>("title");
  if (m_title) {
    m_title->setString(m_info.title.value_or(kDefaultTitle));
    m_title->enableShadow(true);
  }
  m_btnClose = bindWidget<engine::ui::Button>("btn_close");
  if (m_btnClose) {
    m_btnClose->addTouchEventListener(
        [this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); });
  }
  m_lisContent = bindWidget<engine::ui::ListView>("lis_content");
}

void CommonTipsDialog::onShow() {
  if (!m_lisContent) return;
  if (m_info.isUserAgreement) {
    m_lisContent->setVisible(false);
    return;
  }
  auto text = engine::ui::Text::create(m_info.content.value_or(kDefaultContent), kFont, kFontSize);
  text->enableShadow(true);
  text->setTextAreaSize(engine::Size{kTextWidth, 0});
  m_lisContent->pushBackCustomItem(text);
  m_lisContent->doLayout();
}

void CommonTipsDialog::onClickButton(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED) return;
  // This extra reference keeps the window alive until the handler returns, even if keyBack drops
  // the last other owner.
  auto self = shared_from_this();
  SoundManager::playEffect("btn", "hall");
  if (button == m_btnClose) keyBack();
}

}  // namespace app
