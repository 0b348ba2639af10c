/*
 * Holds the title and text as strings and copies them to the labels once onInit has bound them, so
 * the texts can be set before the panel exists.
 */
#include "app/hall/main/StandInWnd.h"

#include "app/hall/common/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

StandInWnd::StandInWnd(std::string title, std::string content, const engine::Json* data)
    : UIWndBase(kLayout, data), m_title(std::move(title)), m_content(std::move(content)) {}

void StandInWnd::onInit() {
  using engine::ui::Widget;
  m_txtTitle = bindWidget<engine::ui::Text>("title");
  m_txtContent = bindWidget<engine::ui::Text>("txt_content");
  if (m_txtTitle) m_txtTitle->setString(m_title);
  if (m_txtContent) m_txtContent->setString(m_content);
  if (auto* close = bindWidget<engine::ui::Button>("btn_close")) {
    // Acts on the release only and takes the same path as the back key.
    close->addTouchEventListener([this](Widget*, Widget::TouchEventType type) {
      if (type != Widget::TouchEventType::ENDED) return;
      SoundManager::playEffect("btn", "hall");
      keyBack();
    });
  }
}

void StandInWnd::setContent(std::string content) {
  m_content = std::move(content);
  // Before onInit the label is null; the stored text is then shown by onInit.
  if (m_txtContent) m_txtContent->setString(m_content);
}

}  // namespace app
