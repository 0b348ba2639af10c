#include "app/games/rizirave/mediator/game/PlayLayer.h"

#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/MJTricks.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/Log.h"

namespace app::rizirave {

std::shared_ptr<PlayLayer> PlayLayer::create(bool isResume) { return std::make_shared<PlayLayer>(isResume); }

PlayLayer::PlayLayer(bool isResume) : m_isResume(isResume) { setName(kName); }

void PlayLayer::initPlayers() {
  // The deal starts from the wall, which then leaves the table.
  auto* root = dynamic_cast<GameLayer*>(getParent());
  MJTricks* wall = root ? root->getMJTricks() : nullptr;
  const MjProxy* store = MjProxy::current();
  if (wall && wall->getParent() && store && store->_gameStartData) {
    const std::vector<int>& dice = store->_gameStartData->dice;
    const int sum = (dice.size() > 0 ? dice[0] : 0) + (dice.size() > 1 ? dice[1] : 0);
    wall->initTriacksCard(MJTricks::startSide(sum, store->getBanPosition()), sum);
  }
  kVAViroru().dispatchCustomEvent(MJ_EVENT::GAME_distrubuteEnd);
}

void PlayLayer::onMjDistrubuteEnd() {
  if (m_distrubuteEnds++ > 0) {
    Log::i(kName, "onMjDistrubuteEnd again; ignored");
    return;
  }
  m_touchEnabled = true;
  // The own seat is dealt: the messages held back meanwhile are shown now, in order.
  if (MjProxy* store = MjProxy::current()) store->popAllMsgCache();
}

engine::Node* PlayLayer::getActionNode() const { return getChildByTag(Define::e_tag_player_layer_action); }

void PlayLayer::removeActionNode() { removeChildByTag(Define::e_tag_player_layer_action); }

}  // namespace app::rizirave
