#include "app/games/doziriruzid/mediator/game/PlayLayer.h"

#include <algorithm>

#include "app/games/doziriruzid/mediator/RecordPacer.h"
#include "app/games/doziriruzid/mediator/game/model/PlayerMy.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/Player.h"

namespace app::doziriruzid {

std::shared_ptr<PlayLayer> PlayLayer::create(rizirave::MjProxy& store, RecordPacer& pacer, bool isResume) {
  auto layer = std::make_shared<PlayLayer>(store, pacer, isResume);
  layer->init();
  return layer;
}

PlayLayer::PlayLayer(rizirave::MjProxy& store, RecordPacer& pacer, bool isResume)
    : rizirave::PlayLayer(store, isResume), m_pacer(pacer) {}

void PlayLayer::showHeldRecords() {
  m_pacer.ownDealt(*m_store);
}

std::shared_ptr<rizirave::OwnSeat> PlayLayer::makeOwnSeat(bool isResume,
                                                         const std::shared_ptr<rizirave::SeatTableRoot>& table) {
  return PlayerMy::create(*m_store, isResume, std::static_pointer_cast<PlayLayer>(shared_from_this()), table);
}

bool PlayLayer::refusesTouch() const {
  const rizirave::MjProxy* store = m_store;
  if (store == nullptr) return true;
  return store->getSubstitute() || store->getBuHua();
}

bool PlayLayer::isOwnTurn() const {
  const MjProxy* store = MjProxy::of(*m_store);
  return rizirave::PlayLayer::isOwnTurn() && !(store && store->getIsOnAction());
}

void PlayLayer::afterOwnDiscard() {
  // The mark goes with a discard made, not with a first tap of two: a server discard after a
  // mere selection must still take its tile out of the hand.
  if (MjProxy* store = MjProxy::of(*m_store)) {
    store->setIsPlayMahjong(true);
    store->setIsOnAction(true);
  }
}

void PlayLayer::offerResumeActions(std::vector<int> actions, const rizirave::GameStartData& record,
                                   rizirave::Player& own) {
  using rizirave::Define;
  const bool hu = std::any_of(actions.begin(), actions.end(), [](int id) {
    return id == Define::action_dianPaoHu || id == Define::action_ziMoHu;
  });
  if (own.getHasSendTing() && !hu) {
    // After ting only a hu is worth a question: the rest is passed at once.
    if (auto table = tableRoot()) table->sendAction({actions.front(), 0, record.playCard, std::nullopt});
    return;
  }
  if (own.getHasSendTing()) {
    rizirave::PlayLayer::offerResumeActions(std::move(actions), record, own);
    return;
  }
  const bool needsTouch = std::any_of(actions.begin(), actions.end(), [](int id) {
    return id == Define::action_ting || id == Define::action_jiaGang || id == Define::action_anGang ||
           id == Define::action_ziMoHu;
  });
  setPlayerTouchEnabled(needsTouch);
  addActionList(std::move(actions), record);
}

void PlayLayer::playMj(const rizirave::PlayCardData& record) {
  // Nothing to show: the turn only passes on, or the server repeats a discard already shown.
  // The table root moves the queue on after every discard record, shown or not.
  if (record.playCard == 0 || record.repeatt != 0) return;
  rizirave::PlayLayer::playMj(record);
}

bool PlayLayer::showsOwnEcho() const {
  const MjProxy* store = MjProxy::of(*m_store);
  return !(store && store->getIsPlayMahjong());
}

void PlayLayer::afterOwnEcho() {
  if (MjProxy* store = MjProxy::of(*m_store)) store->setIsPlayMahjong(false);
}

}  // namespace app::doziriruzid
