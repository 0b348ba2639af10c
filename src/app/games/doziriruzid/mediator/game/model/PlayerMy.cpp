/*
 * Makes the own seat with its view, and times the automatic discard from the delay the view
 * reports for a draw.
 */
#include "app/games/doziriruzid/mediator/game/model/PlayerMy.h"

#include "app/games/doziriruzid/mediator/game/model/PlayerMyUI.h"

namespace app::doziriruzid {

std::shared_ptr<PlayerMy> PlayerMy::create(rizirave::MjProxy& store, bool isResume, const std::shared_ptr<rizirave::SeatPlayLayer>& playLayer,
                                           const std::shared_ptr<rizirave::SeatTableRoot>& table) {
  auto seat = std::make_shared<PlayerMy>(store, playLayer, table);
  seat->init(isResume);
  return seat;
}

std::shared_ptr<rizirave::PlayerMyUI> PlayerMy::makeView() {
  return std::make_shared<PlayerMyUI>(*m_store, std::static_pointer_cast<rizirave::PlayerMy>(shared_from_this()), m_playLayer,
                                      m_table);
}

void PlayerMy::getTheNewMj(int tile) {
  const double joins = static_cast<PlayerMyUI&>(*_ui).ui_drawNewMj(tile);
  if (!m_autoPlayOnDraw) return;
  const int door = *m_autoPlayOnDraw;
  // Cleared before the check, so a request lasts for one draw even when mayAutoPlay refuses it.
  m_autoPlayOnDraw.reset();
  // joins is 0 for a plain draw and 0.3 right after a flower, so the discard then waits 0.3 s
  // longer.
  if (mayAutoPlay()) scheduleAutoPlay(door, joins + kAutoPlayDelay);
}

}  // namespace app::doziriruzid
