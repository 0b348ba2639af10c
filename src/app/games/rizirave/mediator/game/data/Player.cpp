#include "app/games/rizirave/mediator/game/data/Player.h"

#include "app/games/rizirave/mediator/game/data/Define.h"

#include <utility>

namespace app::rizirave {

void Player::addMeld(std::vector<int> tiles, int actionId, int giverSeat) {
  m_arrMyActionMj.push_back(std::move(tiles));
  m_arrMyActionType.push_back(actionId);
  m_arrLastPlayerIndexs.push_back(giverSeat);
}

bool Player::addJiaGang(int tile) {
  // The three lists stay parallel, so the giver entry of the peng is kept as it was.
  for (std::size_t i = 0; i < m_arrMyActionMj.size() && i < m_arrMyActionType.size(); ++i) {
    auto& meld = m_arrMyActionMj[i];
    if (m_arrMyActionType[i] == Define::action_peng && !meld.empty() && meld.front() == tile) {
      m_arrMyActionType[i] = Define::action_jiaGang;
      meld.assign(4, tile);
      return true;
    }
  }
  return false;
}

void Player::resetForRound() {
  hasClickTing = false;
  hasSendTing = false;
  canPlay = false;
  actionTimes = 0;
  gangTimes = 0;
  m_threeCardActionTimes = 0;
  m_fourCardActionTimes = 0;
  fapaiFished = false;
  taskFinished = false;
  taskMultiple = 0;
  // The giver list is emptied with the other two so that the three stay parallel.
  m_arrMyActionMj.clear();
  m_arrMyActionType.clear();
  m_arrLastPlayerIndexs.clear();
  cards.clear();
  gameInfo.clear();
}

}  // namespace app::rizirave
