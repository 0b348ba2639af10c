// The opponent seat during a replay: the hand face up, sorted, and kept in step with the
// recorded draws, discards and melds. A hand still of backs (a snapshot inside the replay) is
// played as live.
#include <algorithm>

#include "app/games/common/mj/LaiziMark.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/model/MjSort.h"
#include "app/games/rizirave/mediator/game/model/PlayerOpponent.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"

namespace app::rizirave {

namespace {

int currentLaizi(const MjProxy& store) { return store.getLaizi(); }

}  // namespace

// A null list leaves the hand and m_faceUp as they were. An empty one clears the hand and still
// sets m_faceUp, after which videoGetTheNewMj adds nothing, having no last tile to measure from.
void PlayerOpponent::gameVideoMingPai(const std::vector<int>* closeCards, int /*lastCard*/) {
  if (closeCards == nullptr) {
    Log::i(m_table.typeName, "gameVideoMingPai: no recorded hand; the hand stays");
    return;
  }
  CommonSound::playSound("tuipai");
  clearHand();
  const int laizi = currentLaizi(*m_store);
  m_arrMj.reserve(closeCards->size() + 2);
  for (int value : *closeCards) {
    if (!isTile(value)) {
      Log::i(m_table.typeName, "gameVideoMingPai: not a tile; skipped", value);
      continue;
    }
    engine::NodePtr tile = makeFaceTile(value);
    if (value == laizi) markLaizi(*tile, m_table.laiziMark);
    addChild(tile);
    m_arrMj.push_back(std::move(tile));
  }
  m_faceUp = true;
  reSortMjListPosition();
}

// Sorting reorders only the handles, so tiles move on screen once resetCardPosition runs; equal
// tiles keep their order.
void PlayerOpponent::reSortMjListPosition() {
  std::stable_sort(m_arrMj.begin(), m_arrMj.end(), [](const engine::NodePtr& a, const engine::NodePtr& b) {
    return mjSortValue(valueOf(*a)) < mjSortValue(valueOf(*b));
  });
  resetCardPosition();
}

// Places follow from the vector order alone, counted from 1: with two action times the third tile
// lies 3 × facePitch + 2 × meldSpace from the start, along dir. Without a player no meld space is
// added.
void PlayerOpponent::resetCardPosition() {
  const Player* p = player();
  const int m = p != nullptr ? p->getActionTimes() : 0;
  const float start = m_table.meldStart(kDefine());
  for (std::size_t i = 0; i < m_arrMj.size(); ++i) {
    const int j = static_cast<int>(i) + 1;
    m_arrMj[i]->setPosition(at(start + m_table.dir * (m_table.facePitch * static_cast<float>(j) +
                                                      m_table.meldSpace * static_cast<float>(m))));
    if (m_table.replayZStep != 0) m_arrMj[i]->setLocalZOrder(m_table.replayZStep * j);
  }
}

void PlayerOpponent::videoGetTheNewMj(int card) {
  // The live draw lowers the wall counter itself, so returning here keeps one draw from counting
  // twice.
  if (!m_faceUp) {
    getTheNewMj(card);
    return;
  }
  // Comes before the checks below, so the wall count changes even when no tile can be added.
  refreshWallCount();
  if (m_arrMj.empty()) return;
  closeGap();
  if (!isTile(card)) {
    Log::i(m_table.typeName, "videoGetTheNewMj: not a tile; nothing added", card);
    return;
  }
  const engine::Node& last = *m_arrMj.back();
  engine::NodePtr tile = makeFaceTile(card);
  tile->setOpacity(kDrawnOpacity);
  if (card == currentLaizi(*m_store)) markLaizi(*tile, m_table.laiziMark);
  // The drawn tile stands apart, unsorted, until the next reSortMjListPosition takes it into the
  // row.
  tile->setPosition(at(alongOf(last) + m_table.dir * (m_table.pitch + m_table.drawnGap)));
  addChild(tile, m_table.replayZStep != 0 ? last.getLocalZOrder() + m_table.replayZStep : 0);
  m_arrMj.push_back(std::move(tile));
}

void PlayerOpponent::videoPlayMj(int card) {
  m_playMj = card;
  removeOneMjFromHand(card);
  reSortMjListPosition();
  showEnlarged(card);
}

// Takes out the first match only, so a pair needs two calls; false means the hand is unchanged.
bool PlayerOpponent::removeOneMjFromHand(int card) {
  auto it = std::find_if(m_arrMj.begin(), m_arrMj.end(), [card](const engine::NodePtr& t) { return valueOf(*t) == card; });
  if (it == m_arrMj.end()) return false;
  (*it)->removeFromParent();
  m_arrMj.erase(it);
  return true;
}

// Serves all three kongs by removing every copy held, be it one, three or four. Each pass shortens
// the hand, so the loop ends.
void PlayerOpponent::removeActionCard(const ActionData& record) {
  while (removeOneMjFromHand(record.actionCard)) {
  }
}

void PlayerOpponent::handleVideoOtherAction(const ActionData& record) { react(record, m_faceUp); }

void PlayerOpponent::updateFaceUpHand(const ActionData& record) {
  switch (record.actionID) {
    case Define::action_chi:
      // The claimed tile is not taken from the hand: cbCards 3, 4, 5 with actionCard 4 removes 3
      // and 5.
      for (int value : record.cbCards) {
        if (value != record.actionCard) removeOneMjFromHand(value);
      }
      break;
    case Define::action_peng:
      removeOneMjFromHand(record.actionCard);
      removeOneMjFromHand(record.actionCard);
      break;
    case Define::action_mingGang:
    case Define::action_anGang:
    case Define::action_jiaGang: removeActionCard(record); break;
    default: return;
  }
  // Removal keeps the order of the remaining tiles, so they are placed anew without a sort.
  resetCardPosition();
}

}  // namespace app::rizirave
