#include "app/games/rizirave/mediator/game/GameLayer.h"

#include "app/games/common/wnd/RoomChatView.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/init.h"
#include "app/games/rizirave/mediator/MjGameScene.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/MJTricks.h"
#include "app/games/rizirave/mediator/game/PlayLayer.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/PlayerChat.h"
#include "app/games/rizirave/mediator/game/model/PlayerFlowNode.h"
#include "app/games/rizirave/mediator/game/model/PlayerMyUI.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/videotape/VideoControlLayer.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace app::rizirave {

namespace {

constexpr const char* kTag = "GameLayer";


// The opening actions that leave the own hand touchable: ting, added and concealed kong,
// self-drawn hu.
bool keepsTouch(const std::vector<int>& actions) {
  return std::any_of(actions.begin(), actions.end(), [](int id) {
    return id == Define::action_ting || id == Define::action_jiaGang || id == Define::action_anGang ||
           id == Define::action_ziMoHu;
  });
}

}  // namespace

std::shared_ptr<GameLayer> GameLayer::create(MjProxy& store, bool isResume, bool isContinue) {
  auto layer = std::make_shared<GameLayer>(store, isResume, isContinue);
  setUp(layer);
  return layer;
}

void GameLayer::setUp(const std::shared_ptr<GameLayer>& layer) {
  // The back key reaches the newest table root.
  if (MjMediator* mediator = MjMediator::current()) {
    if (MjGameScene* scene = mediator->getScene()) scene->setRunningLayer(layer);
  }
  layer->init();
}

GameLayer::GameLayer(MjProxy& store, bool isResume, bool isContinue)
    : m_store(&store),
      _isResume(isResume),
      m_isContinue(isContinue),
      m_voices(
          [this](std::int64_t userId) {
            // The first seat of the speaker shows the marker.
            const int seat = m_store->getPlayerIndexById(userId);
            if (!isSeat(seat)) return false;
            if (_playerChat) _playerChat->showSpeaking(seat);
            return true;
          },
          [this](std::int64_t userId) {
            const int seat = m_store->getPlayerIndexById(userId);
            if (isSeat(seat) && _playerChat) _playerChat->hideSpeaking(seat);
          }) {
  setName(kName);
  setContentSize({kDefine().visibleWidth, kDefine().visibleHeight});
  m_voices.setHost(this);
}

GameLayer::~GameLayer() {
  // A window still open must not call back a table that is gone.
  if (auto view = m_chatView.lock()) view->setDelegate(nullptr);
  if (auto view = m_setView.lock()) view->setDelegate(nullptr);
  if (auto view = m_gameOverDialogUI.lock()) view->setDelegate(nullptr);
}

void GameLayer::init() {
  if (_isResume) {
    // A snapshot of a hand under way: its discards and melds tell whether play has begun.
    for (const auto& [seat, player] : m_store->_players) {
      if (player && (!player->m_disCards.empty() || !player->m_openCards.empty())) m_discardShown = true;
    }
  }
  _bgLayer = makeBgLayer(_isResume, m_isContinue);
  addChild(_bgLayer, 0);
  if (m_isContinue) _bgLayer->showContinueReadyUi();
  _playLayer = makePlayLayer(_isResume);
  addChild(_playLayer, 1);
  _playerChat = PlayerChat::create(*m_store);
  _playerChat->setPhraseSource([this](int sex) { return phrasesOf(sex); });
  addChild(_playerChat, kChatZ);
  if (isReplaying()) addChild(VideoControlLayer::create(), VideoControlLayer::kZOrder);

  // Observes the start of touches; never claims one, so the play layer still gets them.
  _m_pListener = engine::EventListenerTouchOneByOne::create();
  _m_pListener->onTouchBegan = [this](const engine::Touch&, engine::Event&) { return onTouchBegan(); };
  engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(_m_pListener, this);
}

std::shared_ptr<BgLayer> GameLayer::makeBgLayer(bool isResume, bool isContinue) const {
  return BgLayer::create(*m_store, isResume, isContinue);
}

std::shared_ptr<PlayLayer> GameLayer::makePlayLayer(bool isResume) const { return PlayLayer::create(*m_store, isResume); }

bool GameLayer::isReplaying() const { return VideotapeManager::getInstance().isPlayingVideo(); }

std::size_t GameLayer::callCount(std::string_view name) const {
  return static_cast<std::size_t>(
      std::count_if(m_calls.begin(), m_calls.end(), [name](const char* call) { return name == call; }));
}

PlayerFlowNode* GameLayer::getFlowLayer(int seat) const {
  return isSeat(seat) ? _flowLayer[static_cast<std::size_t>(seat - 1)].get() : nullptr;
}

// --- the hand's start ---------------------------------------------------------------------------

void GameLayer::on_gameStart() {
  record("on_gameStart");
  m_store->get_gameChatTxtCfg();
  if (!_bgLayer) {
    Log::i(kTag, "on_gameStart without a background layer");
    return;
  }
  MjProxy& store = *m_store;
  if (store.getNeedXiaPao() && (!_isResume || !store.getXiaPaoFinished())) {
    _bgLayer->removeMatchLoading();
    _bgLayer->showXiaPaoLayer();
  } else {
    showUi();
    addFlowLayer();
  }
  if (!_isResume) return;
  // A snapshot's flowers, after the seats were restored.
  for (int seat = 1; seat <= 4; ++seat) {
    const Player* player = store.getPlayer(seat);
    if (!player || player->m_flowerCardsTwo.empty()) continue;
    refreshFlower(seat, player->m_flowerCardsTwo);
    if (seat == Define::site_self) showFlowNumber(static_cast<int>(player->m_flowerCardsTwo.size()));
  }
}

void GameLayer::resume() {
  record("resume");
  on_gameStart();
  MjProxy& store = *m_store;
  const Player* own = store.getPlayer(Define::site_self);
  const bool trustee = own && own->getUserStatus() == 1;
  store.setSubstitute(trustee);
  // A seat the snapshot finds in trusteeship stays in it on the new table: the hand locked, the
  // server's discards taken out of the hand, the overlay to end it. Without this the rebuilt
  // seat would wait for a discard of its own, find the server's echo a tile short and ask for
  // a rebuild at every turn, with no overlay to leave trusteeship (the server may have started
  // it while the client was away, so the flag is set as well as kept).
  if (trustee && _playLayer) {
    if (OwnSeat* my = _playLayer->getOwnSeat()) my->setAutoPlay(true);
  }
}

void GameLayer::showUi() {
  // Once per layer: a repeated bet echo must not lay a second wall and deal again.
  if (m_tableBuilt) {
    Log::i(kTag, "showUi again; the table stands already");
    return;
  }
  m_tableBuilt = true;
  MjProxy& store = *m_store;
  // A snapshot taken after the betting (or of a hand without it) is restored without wall and
  // dice; otherwise the hand is dealt afresh.
  const bool deal = !_isResume || (store.getNeedXiaPao() && !store.getXiaPaoFinished());
  if (deal) addMJOfTricks();
  _bgLayer->on_gameStart();
  if (!store._gameStartData) {
    Log::i(kTag, "showUi without a hand record");
    requestResumeGame();
    return;
  }
  const GameStartData& record = *store._gameStartData;
  if (record.firstplay == store.getMyUserId()) {
    if (Player* own = store.getPlayer(Define::site_self)) own->setCanPlay(true);
  }
  showMenu();
  if (!deal) {
    kVAViroru().dispatchCustomEvent(MJ_EVENT::GAME_startAniEnd);
    return;
  }
  const int die1 = record.dice.size() > 0 ? record.dice[0] : 0;
  const int die2 = record.dice.size() > 1 ? record.dice[1] : 0;
  _MJTricks->diceAnimation(die1, die2);
}

void GameLayer::addMJOfTricks() {
  _MJTricks = MJTricks::create();
  _MJTricks->initTriacks();
  addChild(_MJTricks, 0);
}

engine::Vec2 GameLayer::flowerSpot(int seat) const {
  const float w = kDefine().visibleWidth, h = kDefine().visibleHeight;
  switch (seat) {
    case 2: return {w - 150, 350};
    case 3: return {w - 273, h - 130};
    case 4: return {130, h / 2 + 100};
    default: return {120, 190};
  }
}

void GameLayer::addFlowLayer() {
  if (_flowLayer[0]) return;
  for (int seat = 1; seat <= m_store->getPlayerCount() && seat <= 4; ++seat) {
    auto display = PlayerFlowNode::create(seat);
    display->setPosition(flowerSpot(seat));
    addChild(display, 0);
    _flowLayer[static_cast<std::size_t>(seat - 1)] = display;
  }
}

void GameLayer::showXiaPaoNum(const ActionData& echo) {
  record("showXiaPaoNum");
  if (!_bgLayer) return;
  const MjProxy& store = *m_store;
  if (!store.getNeedXiaPao()) return;
  if (store.getAllPlayerHasXiaPao()) {
    _bgLayer->removeXiaPaoLayer();
    showUi();
    addFlowLayer();
    if (_bgLayer->_clock) _bgLayer->_clock->clockTick();
  }
  _bgLayer->showXiaPaoNum(echo);
}

void GameLayer::on_startAniEnd() {
  record("on_startAniEnd");
  if (!_playLayer) {
    Log::i(kTag, "on_startAniEnd without a play layer");
    return;
  }
  _playLayer->initPlayers();
}

bool GameLayer::markDealt() {
  if (!_playLayer) {
    Log::i(kTag, "on_distrubuteEnd without a play layer");
    return false;
  }
  for (int seat = 1; seat <= 4; ++seat) {
    if (Player* player = m_store->getPlayer(seat)) player->setFapaiFished(true);
  }
  _playLayer->onMjDistrubuteEnd();
  return true;
}

void GameLayer::on_distrubuteEnd() {
  record("on_distrubuteEnd");
  if (!markDealt()) return;
  on_flower();
  gameStartAction();
}

void GameLayer::gameStartAction() {
  MjProxy& store = *m_store;
  if (!store._gameStartData || !_playLayer) return;
  GameStartData& record = *store._gameStartData;
  record.isGameStart = !_isResume;
  // Whatever opens, the own view counts its honour triplets and wild tiles again.
  struct Recount {
    PlayLayer* layer;
    ~Recount() {
      if (OwnSeat* my = layer->getOwnSeat()) my->ui().isKeZiCard();
    }
  } recount{_playLayer.get()};
  if (record.actions.empty() || record.firstplay != store.getMyUserId() || _isResume) return;
  _playLayer->setPlayerTouchEnabled(keepsTouch(record.actions));
  if (isReplaying()) return;
  _playLayer->removeActionNode();
  // The hand record names no tile: hu and ting are offered without one.
  _playLayer->addChild(ActionList::create(*m_store, record.actions, ActionListParam::ofGameStart(record)),
                       Define::e_zorder_player_layer_action,
                       Define::e_tag_player_layer_action);
}

void GameLayer::showLaiziMj() {
  const MjProxy& store = *m_store;
  MJTurnLaizigou::reveal(*this, store.getLaizi(), TableRules::current(), revealRules());
}

void GameLayer::refreshRemainPaiCount() {
  if (_bgLayer) _bgLayer->refreshRemainPaiCount();
}

void GameLayer::refreshRemainBareCount() {
  if (_bgLayer) _bgLayer->refreshRemainBareCount();
}



void GameLayer::requestResumeGame() {
  record("requestResumeGame");
  if (MjMediator* mediator = MjMediator::current()) mediator->requestResumeGame();
}

// The table's requests leave by the one event the mediator sends from (it sends nothing in a
// replay); the message ids and the numbers stay integers as the server reads them.
void GameLayer::sendDiscard(int tile) {
  kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND,
                                  {std::int64_t{MjMsgSendId{}.msgSend_turnOut}, std::int64_t{tile}});
}

void GameLayer::sendAction(const ActionAnswer& answer) {
  // A missing tile (an empty slot) leaves `acC0` out of the message.
  std::vector<MjEventValue> args(answer.tiles ? 5 : 4);
  args[0] = std::int64_t{MjMsgSendId{}.msgSend_mjAction};
  args[1] = std::int64_t{answer.actionId};
  args[2] = std::int64_t{answer.result};
  if (answer.tile) args[3] = std::int64_t{*answer.tile};
  if (answer.tiles) args[4] = *answer.tiles;
  kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND, std::move(args));
}

void GameLayer::sendTrusteeship(int flag) {
  kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND,
                                  {std::int64_t{MjMsgSendId{}.msgSend_substitute}, std::int64_t{flag}});
}

// The mediator's listener runs on_distrubuteEnd first; in a replay the play layer's then turns
// the opponents' hands face up.
void GameLayer::ownDealEnded() { kVAViroru().dispatchCustomEvent(MJ_EVENT::GAME_distrubuteEnd); }

Clock* GameLayer::getClock() const { return _bgLayer ? _bgLayer->_clock.get() : nullptr; }

// --- the play loop ------------------------------------------------------------------------------

void GameLayer::on_putDownMj(const MjCustomEvent& event) {
  record("on_putDownMj");
  if (!_bgLayer) {
    Log::i(kTag, "on_putDownMj without a background layer");
    return;
  }
  _bgLayer->on_putDownMj(event);
}

void GameLayer::putDownMj(int seat, float x, float y, int tile) {
  // Counted under the bus handler's name: either road lands the tile the same way.
  record("on_putDownMj");
  if (!_bgLayer) {
    Log::i(kTag, "putDownMj without a background layer");
    return;
  }
  _bgLayer->putDownMj(seat, x, y, tile);
}


}  // namespace app::rizirave
