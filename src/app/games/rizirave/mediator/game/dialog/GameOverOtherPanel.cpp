/*
 * Links one opponent's summary to the result dialog through the event bus. create loads the layout
 * and wires the button, onShow stores the seat and fills the header, and a tap sends that stored
 * seat. onShow has to come before a tap, since the seat is 1 until then.
 */
#include "app/games/rizirave/mediator/game/dialog/GameOverOtherPanel.h"

#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/dialog/ResultHead.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"

namespace app::rizirave {

using engine::ui::Widget;

std::shared_ptr<GameOverOtherPanel> GameOverOtherPanel::create(const MjProxy& store) {
  auto panel = std::make_shared<GameOverOtherPanel>(store);
  panel->build();
  return panel;
}

void GameOverOtherPanel::build() {
  m_root = loadResultPanel(*this, "GameOverOtherPanel", kLayout);
  if (!m_root) return;
  m_btnDetail = engine::ui::findWidget<Widget>(m_root.get(), "btn_detail");
  if (m_btnDetail) {
    m_btnDetail->addTouchEventListener([this](Widget* sender, Widget::TouchEventType type) { onClickDetailButton(sender, type); });
  }
}

void GameOverOtherPanel::onShow(int seat) {
  // The seat is stored even when the layout failed to load, so getSite stays right on an empty
  // panel.
  site = seat;
  if (m_root) showResultHeader(*m_store, *m_root, seat);
}

void GameOverOtherPanel::onClickDetailButton(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || sender != m_btnDetail) return;
  kVAViroru().dispatchCustomEvent(enMjEventUi::GAME_OVER_PANEL_DETAIL_BTN, {MjEventValue{std::int64_t{site}}});
}

bool GameOverOtherPanel::showImgHead(engine::ui::ImageView& image, int seat) const { return showResultHead(*m_store, image, seat); }

}  // namespace app::rizirave
