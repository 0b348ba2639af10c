// The table root's hand end: every hand laid open, the totals written, the table dimmed, the
// clips of a drawn hand and of several winners, the winning-hand show, then the result window.
#include "app/games/rizirave/mediator/game/dialog/FriendOverView.h"
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/PlayLayer.h"
#include "app/games/rizirave/mediator/game/TableWidgets.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/dialog/GameOverDialog.h"
#include "app/games/rizirave/mediator/game/dialog/PaoPeiAnimLayer.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/anim/Armature.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace app::rizirave {

namespace {

constexpr const char* kTag = "GameLayer";

// The winner's hand for the show, from the result row and the seat's meld record.
PaoPeiHand showOf(const MjProxy& store, const ScoreItem& row, const Player* winner, int winType) {
  PaoPeiHand hand;
  if (winner) {
    const std::size_t n = std::min(winner->m_arrMyActionMj.size(), winner->m_arrMyActionType.size());
    for (std::size_t i = 0; i < n; ++i) {
      PaoPeiHand::Meld meld;
      meld.tiles = winner->m_arrMyActionMj[i];
      meld.actionId = winner->m_arrMyActionType[i];
      meld.giver = i < winner->m_arrLastPlayerIndexs.size() ? winner->m_arrLastPlayerIndexs[i] : 0;
      hand.melds.push_back(std::move(meld));
    }
  }
  hand.closeCards = row.closeCards;
  hand.winType = winType;
  hand.huMj = row.getLastCard() > 0 ? row.getLastCard() : store.getHuMj();
  hand.laizi = store.getLaizi();
  return hand;
}

}  // namespace

bool GameLayer::opensFriendResult() const { return kFriendRoomInfo().isFriendRoom(); }

void GameLayer::playCentreClip(const char* file, const char* armature, const char* picture) {
  auto clip = makeClip({file, armature, "Animation1", picture}, kCentreClipSeconds);
  clip->setPosition(kDefine().visibleWidth / 2, kDefine().visibleHeight / 2);
  addChild(clip, kClipZ);
}

void GameLayer::on_msgGameOver() {
  record("on_msgGameOver");
  MjProxy& store = *m_store;
  if (!store._gameOverData) {
    Log::i(kTag, "a hand end without its record");
    return;
  }
  const MjGameOverData over = *store._gameOverData;
  engine::AudioEngine::getInstance().stopBackgroundMusic();
  if (_bgLayer && _bgLayer->_clock) _bgLayer->_clock->clockStop();
  if (_playLayer) {
    _playLayer->setPlayerTouchEnabled(false);
    _playLayer->removeActionNode();
  }
  const int winner = store.getPlayerIndexById(over.winnerId);

  for (int seat = 1; seat <= store.getPlayerCount() && seat <= 4; ++seat) {
    auto row = over.scoreItems.find(seat);
    if (row == over.scoreItems.end()) continue;
    if (_playLayer) _playLayer->gameEndMingPai(seat, row->second.closeCards, seat == winner ? row->second.getLastCard() : 0);
  }
  for (const auto& [rowSeat, row] : over.scoreItems) {
    for (int seat = 1; seat <= 4; ++seat) {
      Player* player = store.getPlayer(seat);
      if (!player || player->getUserId() != row.getUserId()) continue;
      const auto total = static_cast<std::int64_t>(std::llround(row.getTotalCash()));
      if (_bgLayer) _bgLayer->setMoney(seat, total);
      player->setFortune(std::to_string(total));
    }
  }

  auto dim = engine::LayerColor::create({0, 0, 0, kDimAlpha}, kDefine().visibleWidth, kDefine().visibleHeight);
  dim->setName("hand_end_dim");
  addChild(dim, 0);
  m_dim = dim;

  // The pao-pei show is the own win's alone.
  const auto own = over.scoreItems.find(Define::site_self);
  const bool paoPei = winner == Define::site_self && own != over.scoreItems.end() &&
                      PaoPeiAnimLayer::shows(winner, own->second.policyName, TableRules::current());
  if (over.huCount > 1) playCentreClip(kSeveralWinnersFile, "yipaoduoxiang", kSeveralWinnersWord);
  if (over.winType == 3) {
    CommonSound::playSound("liuju");
    playCentreClip(kDrawnHandFile, "liuju", kDrawnHandWord);
    if (_bgLayer) _bgLayer->setRemainPaiCount();
  }

  std::optional<PaoPeiHand> show;
  if (paoPei) show = showOf(store, own->second, store.getPlayer(Define::site_self), over.winType);
  FriendOverView::HandResult result{over.scoreItems, over.winType, store.getBankerId(), store.getHuMj(), &store};
  PaoPeiAnimLayer::afterHandResult(*this, std::move(show), [this, result] { openResult(result); });
}

void GameLayer::openResult(const FriendHandResult& result) {
  if (m_dim) {
    m_dim->removeFromParent();
    m_dim.reset();
  }
  // A replay ends with its own dialog; the result window would stand over it.
  if (isReplaying()) return;
  if (!opensFriendResult()) {
    // A bean room (no road of this client enters one). No relief is offered to a player left
    // below the room's least: this client has no relief service.
    auto dialog = GameOverDialog::create(*m_store);
    if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) scene->addChild(dialog);
    m_gameOverLayer = dialog;
    return;
  }
  auto view = UIManager::getInstance().pushWnd<FriendOverView>(result);
  view->setDelegate(this);
  m_gameOverDialogUI = view;
}

}  // namespace app::rizirave
