/*
 * Seats the players at the table, starts or resumes the deal, shows discards and turns touches on
 * the own hand into a discard. initPlayers builds the seats once and goes on to distrMj or
 * resumePlayers; when the own deal ends, onMjDistrubuteEnd turns touch on and shows the messages
 * held back until then. The touch handlers share a weakly held selected tile and an optional drag
 * copy, and a drag as well as a tap finishes in discard. Records from the store are copied before
 * use where calls in between could replace them.
 */
#include "app/games/rizirave/mediator/game/PlayLayer.h"

#include <algorithm>
#include <utility>

#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/MJTricks.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/model/ActionBtn.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/PlayerMy.h"
#include "app/games/rizirave/mediator/game/model/PlayerMyUI.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/data/PlaybackInfo.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Menu.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

namespace app::rizirave {

namespace {

constexpr const char* kTag = "PlayLayer";


engine::Ticks now() { return engine::Director::getInstance().getTotalTicks(); }

}  // namespace

// No seat stands yet on return: the seats need the parent table and a shared pointer to this
// layer, neither of which the constructor could give them, so initPlayers makes them later.
std::shared_ptr<PlayLayer> PlayLayer::create(MjProxy& store, bool isResume) {
  auto layer = std::make_shared<PlayLayer>(store, isResume);
  layer->init();
  return layer;
}

PlayLayer::PlayLayer(MjProxy& store, bool isResume) : m_store(&store), _isResume(isResume) { setName(kName); }

PlayLayer::~PlayLayer() {
  // Covers a layer destroyed with its listener still registered; cleanup and gameEnd reset the
  // handle, so it is not removed twice.
  if (distrEndHandle) kVAViroru().removeEventListener(distrEndHandle);
}

void PlayLayer::init() {
  // One listener, off until the own deal ends. It does not swallow: the table root sees the
  // same touches.
  _m_pListener = engine::EventListenerTouchOneByOne::create();
  _m_pListener->setSwallowTouches(false);
  _m_pListener->onTouchBegan = [this](const engine::Touch& t, engine::Event& e) { return onTouchBegan(t, e); };
  _m_pListener->onTouchMoved = [this](const engine::Touch& t, engine::Event& e) { onTouchMoved(t, e); };
  _m_pListener->onTouchEnded = [this](const engine::Touch& t, engine::Event& e) { onTouchEnd(t, e); };
  _m_pListener->onTouchCancelled = [this](const engine::Touch& t, engine::Event& e) { onTouchCancelled(t, e); };
  engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(_m_pListener, this);
  _m_pListener->setEnabled(false);
}

void PlayLayer::cleanup() {
  // The replay listener goes with the layer.
  if (distrEndHandle) {
    kVAViroru().removeEventListener(distrEndHandle);
    distrEndHandle.reset();
  }
  engine::Node::cleanup();
}

// --- the seat table -----------------------------------------------------------------------------

PlayerSeat* PlayLayer::getSeat(int seat) const {
  // Null for a number outside the seats and for a seat not built yet, so callers have to test the
  // result.
  return isSeat(seat) ? _allPlayers[static_cast<std::size_t>(seat)].get() : nullptr;
}

OtherSeat* PlayLayer::getOtherSeat(int seat) const {
  // Number 1 gives null, which keeps the own seat from ever being handled as another player's;
  // playMj relies on this.
  return seat >= 2 && seat <= kSeats ? m_others[static_cast<std::size_t>(seat)].get() : nullptr;
}

std::shared_ptr<SeatTableRoot> PlayLayer::tableRoot() const {
  // Looked up on each call and not stored. The result is null while the layer has no parent or its
  // parent is not a SeatTableRoot.
  engine::Node* parent = getParent();
  return parent != nullptr ? std::dynamic_pointer_cast<SeatTableRoot>(parent->shared_from_this()) : nullptr;
}

Player* PlayLayer::ownPlayer() const {
  MjProxy* store = m_store;
  return store != nullptr ? store->getPlayer(Define::site_self) : nullptr;
}

bool PlayLayer::isPlayingVideo() { return VideotapeManager::getInstance().isPlayingVideo(); }

std::shared_ptr<OwnSeat> PlayLayer::makeOwnSeat(bool isResume, const std::shared_ptr<SeatTableRoot>& table) {
  return PlayerMy::create(*m_store, isResume, std::static_pointer_cast<PlayLayer>(shared_from_this()), table);
}

std::shared_ptr<OtherSeat> PlayLayer::makeOtherSeat(int seat, const std::shared_ptr<SeatTableRoot>& table) {
  // The namespace has to be written out: inside the class the bare name finds this member, which
  // hides the free function.
  return rizirave::makeOtherSeat(*m_store, seat, std::static_pointer_cast<PlayLayer>(shared_from_this()), table);
}

// --- seat orchestration -------------------------------------------------------------------------

void PlayLayer::initPlayers() {
  // A second run would add another set of seat nodes and start another deal.
  if (m_seated) {
    Log::i(kTag, "initPlayers again; the seats stand already");
    return;
  }
  m_seated = true;
  const std::shared_ptr<SeatTableRoot> table = tableRoot();
  _my = makeOwnSeat(_isResume, table);
  _allPlayers[Define::site_self] = _my;
  for (int seat = 2; seat <= kSeats; ++seat) {
    auto other = makeOtherSeat(seat, table);
    m_others[static_cast<std::size_t>(seat)] = other;
    _allPlayers[static_cast<std::size_t>(seat)] = other;
  }
  for (const auto& seat : _allPlayers) {
    // The list has a place for number 0 that stays empty, hence the test.
    if (seat) addChild(seat->seatNode().shared_from_this(), 0);
  }

  const MjProxy* store = m_store;
  // A resumed table is still dealt afresh while getNeedXiaPao holds and getXiaPaoFinished does
  // not; with both true, or with no such need, the seats are rebuilt in place.
  if (!_isResume || (store != nullptr && store->getNeedXiaPao() && !store->getXiaPaoFinished())) {
    distrMj();
  } else {
    resumePlayers();
  }

  if (followsReplay() && isPlayingVideo()) {
    // An earlier handle goes first, or one event would run distrubuteEnd twice.
    if (distrEndHandle) kVAViroru().removeEventListener(distrEndHandle);
    // Held weakly, so the registered callback does not keep the layer alive and does nothing once
    // it is gone.
    std::weak_ptr<PlayLayer> self = std::static_pointer_cast<PlayLayer>(shared_from_this());
    distrEndHandle = kVAViroru().addCustomEventListener(MJ_EVENT::GAME_distrubuteEnd, [self](const MjCustomEvent&) {
      if (auto layer = self.lock()) layer->distrubuteEnd();
    });
  }
}

// Turns the dice sum into a wall side using the banker's position, or seat 1 without a store: sum
// 5 with position 2 gives side 4.
int PlayLayer::quickTriacks(int diceSum) const {
  const MjProxy* store = m_store;
  return MJTricks::startSide(diceSum, store != nullptr ? store->getBanPosition() : 1);
}

void PlayLayer::distrMj() {
  const MjProxy* store = m_store;
  if (store == nullptr || !store->_gameStartData) {
    Log::i(kTag, "deal without a start record");
    // Without the record there is nothing to deal from, so the table is asked to resume and no
    // seat is scheduled.
    if (auto table = tableRoot()) table->requestResumeGame();
    return;
  }
  // Fewer than two dice count as the sum 0 (the wall's first side).
  const std::vector<int>& dice = store->_gameStartData->dice;
  const int sum = dice.size() >= 2 ? dice[0] + dice[1] : 0;
  if (auto table = tableRoot()) {
    // The sum serves twice: dice 3 and 4 give 7, which picks the side through quickTriacks and is
    // also the stack number.
    if (MJTricks* wall = table->getMJTricks()) wall->initTriacksCard(quickTriacks(sum), sum);
  }
  std::weak_ptr<PlayLayer> self = std::static_pointer_cast<PlayLayer>(shared_from_this());
  for (int seat = 1; seat <= kSeats; ++seat) {
    // Seats are dealt one after another, seat 2 after twice the delay of seat 1. The seat is
    // looked up when its timer fires, so a layer or seat gone by then is skipped.
    scheduleOnce(
        [self, seat] {
          auto layer = self.lock();
          if (PlayerSeat* player = layer ? layer->getSeat(seat) : nullptr) player->distrMj();
        },
        kDealStep * seat);
  }
}

// Points the table's clock at the user's seat. An unknown user leaves the clock as it was, so the
// earlier player stays marked.
void PlayLayer::pointClockAt(std::int64_t userId, bool action) {
  const MjProxy* store = m_store;
  const int seat = store != nullptr ? store->getPlayerIndexById(userId) : 0;
  if (!isSeat(seat)) {
    Log::i(kTag, "the clock stays: the user is not seated", userId);
    return;
  }
  auto table = tableRoot();
  if (Clock* clock = table ? table->getClock() : nullptr) {
    clock->setThePoint(seat, action ? Clock::e_type_action : Clock::e_type_play);
  }
}

void PlayLayer::onMjDistrubuteEnd() {
  // The count is compared before it is raised: the first call sees 0 and goes on, later ones see 1
  // or more and stop. A repeat would show the held messages and enable touch again.
  if (m_distrubuteEnds++ > 0) {
    Log::i(kTag, "onMjDistrubuteEnd again; ignored");
    return;
  }
  // Touch goes on before the held messages are shown, so one that turns it off has the last word.
  _m_pListener->setEnabled(true);
  MjProxy* store = m_store;
  if (store == nullptr) return;
  if (store->_gameStartData) {
    pointClockAt(store->_gameStartData->bankPlay, !store->_gameStartData->actions.empty());
  }
  showHeldRecords();
}

void PlayLayer::showHeldRecords() {
  // The own seat is dealt: the messages held back meanwhile are shown now, in order.
  m_store->popAllMsgCache();
}

// Shows the choices as a tagged child. The earlier node is removed first, so that one list stands
// at a time and removeActionNode finds it by the tag; a replay gets none.
void PlayLayer::addActionList(std::vector<int> actions, const GameStartData& record) {
  if (isPlayingVideo()) return;
  removeActionNode();
  addChild(ActionList::create(*m_store, std::move(actions), ActionListParam::ofGameStart(record)), Define::e_zorder_player_layer_action,
           Define::e_tag_player_layer_action);
}

// Rebuilds a running hand from the start record, own seat first. Afterwards the record decides
// between three outcomes: wait for another player, let the own seat discard, or offer it actions.
void PlayLayer::resumePlayers() {
  MjProxy* store = m_store;
  Player* own = ownPlayer();
  if (store == nullptr || !store->_gameStartData || own == nullptr || !_my) {
    Log::i(kTag, "resume without a start record or an own seat");
    if (auto table = tableRoot()) table->requestResumeGame();
    return;
  }
  // Set before the rebuild, because the handling that runs inside ui_recoveryMj may already depend
  // on the flag and the locked tiles.
  if (own->getTingStatus() == 1) {
    own->setHasSendTing(true);
    for (const MjPtr& tile : own->cards) tile->setMjState(Mj::e_state_touch_invalid);
  }
  // The own rebuild raises the deal's end, whose handling (touch, clock, held messages, flowers,
  // opening actions) runs inside this call, before the other seats are rebuilt.
  _my->ui().ui_recoveryMj();
  for (int seat = 2; seat <= kSeats; ++seat) {
    if (OtherSeat* other = getOtherSeat(seat)) other->recoveryMj();
  }

  // The held messages may have replaced the record: read it again.
  if (!store->_gameStartData) return;
  // A copy, so the calls below keep working on one record even if the store takes a new one.
  const GameStartData record = *store->_gameStartData;
  const bool ownFirst = record.firstplay == PlayerMyUI::ownUserId(*store);
  // The action mark needs both conditions; when another seat is first, the clock shows plain play
  // even if the record holds actions.
  pointClockAt(record.firstplay, ownFirst && !record.actions.empty());

  // With no actions touch is enabled for either player's turn, but only an own first turn also
  // sets the right to discard, which isOwnTurn asks for.
  if (record.actions.empty()) {
    setPlayerTouchEnabled(true);
    if (!ownFirst) return;
    own->setCanPlay(true);
    // A replay's record holds the echo of that discard: it shows it.
    if (own->getHasSendTing() && record.dispenseCard != 0 && !isPlayingVideo()) {
      // After ting the tile is played without a touch: a dispenseCard of 25 goes straight out,
      // while 0 means there is none to play.
      _my->ui().ui_playSomeMj(record.dispenseCard);
    }
    return;
  }
  own->setCanPlay(true);
  offerResumeActions(record.actions, record, *own);
}

// Narrows the recorded actions to what can still be chosen. After ting a win found in the list is
// offered alone: ting and ziMoHu together shrink to ziMoHu. Without a win the whole list is shown
// with touch off.
void PlayLayer::offerResumeActions(std::vector<int> actions, const GameStartData& record, Player& own) {
  const auto hu = std::find_if(actions.begin(), actions.end(), [](int id) {
    return id == Define::action_dianPaoHu || id == Define::action_ziMoHu;
  });
  if (own.getHasSendTing()) {
    if (hu == actions.end()) {
      setPlayerTouchEnabled(false);
      addActionList(std::move(actions), record);
    } else {
      addActionList({*hu}, record);
    }
    return;
  }
  // Touch stays on if at least one of these four is in the list: anGang beside dianPaoHu enables
  // it, dianPaoHu alone turns it off.
  const bool needsTouch = std::any_of(actions.begin(), actions.end(), [](int id) {
    return id == Define::action_ting || id == Define::action_jiaGang || id == Define::action_anGang ||
           id == Define::action_ziMoHu;
  });
  actions.erase(std::remove(actions.begin(), actions.end(), Define::action_xiaPao), actions.end());
  // A list that held nothing but action_xiaPao ends here, before the touch state is changed.
  if (actions.empty()) return;
  setPlayerTouchEnabled(needsTouch);
  addActionList(std::move(actions), record);
}

void PlayLayer::playMj() {
  const MjProxy* store = m_store;
  if (store == nullptr || !store->_playCardData) return;
  // Copied because showing the discard calls into seats and table, during which the store's record
  // could be replaced.
  const PlayCardData record = *store->_playCardData;
  playMj(record);
}

// Otherwise the own discard was already put on the table by discard when the tile was let go, and
// showing the echo would draw it a second time.
bool PlayLayer::showsOwnEcho() const { return (_my && _my->isAutoPlay()) || isPlayingVideo(); }

void PlayLayer::afterOwnEcho() { checkHandSize(); }

void PlayLayer::checkHandSize() {
  const Player* own = ownPlayer();
  if (own == nullptr) return;
  const int t = own->getThreeCardActionTimes();
  const int f = own->getFourCardActionTimes();
  const int n = static_cast<int>(own->cards.size());
  // Each four-card action counts as three, since f stands on both sides. With t = 1 and f = 1 the
  // left side is 7 + n and the right 14, so 7 tiles must remain in the hand; 8 would ask the table
  // to resume, except in a replay.
  if (3 * t + 4 * f + n == 13 + f) return;
  Log::i(kTag, "own hand size after the echo does not add up:", t, f, n);
  if (isPlayingVideo()) return;
  if (auto table = tableRoot()) table->requestResumeGame();
}

// Shows one discard echo. The own branch clears the action list, stops the clock and checks the
// hand even when the tile is not drawn; another seat's branch just voices and shows the tile.
// afterEcho runs on every path, also for an empty record.
void PlayLayer::playMj(const PlayCardData& record) {
  MjProxy* store = m_store;
  if (store == nullptr || record.playCard == 0) {
    afterEcho(record);
    return;
  }
  // A value outside the tile set shows nothing; the own hand is still checked.
  const bool tile = isTile(record.playCard);
  if (!tile) Log::i(kTag, "discard echo of a value that is no tile", record.playCard);
  if (record.playedbyID == PlayerMyUI::ownUserId(*store)) {
    removeActionNode();
    if (tile && _my && showsOwnEcho()) {
      if (const Player* own = ownPlayer()) playerSound(own->getSex(), record.playCard);
      _my->playMjAction(record.playCard);
    }
    auto table = tableRoot();
    if (Clock* clock = table ? table->getClock() : nullptr) clock->clockStop();
    afterOwnEcho();
  } else if (record.repeatt == 0 && tile) {
    // Reached only with repeatt at 0; the own branch above does not look at that field. An unknown
    // user finds no seat and is just logged.
    const int seat = store->getPlayerIndexById(record.playedbyID);
    if (OtherSeat* other = getOtherSeat(seat)) {
      if (const Player* player = store->getPlayer(seat)) playerSound(player->getSex(), record.playCard);
      other->playMj(record.playCard);
    } else {
      Log::i(kTag, "discard echo of a user at no other seat", record.playedbyID);
    }
  }
  afterEcho(record);
}

void PlayLayer::gameEndMingPai(int seat, const std::vector<int>& closeCards, int lastCard) {
  // Called per seat, so the first call removes the node and the reset lets later ones pass over
  // it.
  if (m_RobotNode) {
    m_RobotNode->removeFromParent();
    m_RobotNode.reset();
  }
  if (PlayerSeat* player = getSeat(seat)) player->gameEndMingPai(closeCards, lastCard);
}

// In a replay, lays open the other players' hands from their recorded starts, looked up by user
// id. A seat without such a record is skipped and the rest still go on.
void PlayLayer::distrubuteEnd() {
  const MjProxy* store = m_store;
  if (store == nullptr) return;
  for (int seat = 2; seat <= kSeats; ++seat) {
    OtherSeat* other = getOtherSeat(seat);
    const Player* player = store->getPlayer(seat);
    if (other == nullptr || player == nullptr) continue;
    const engine::Json* start = kPlaybackInfo().getStartGameContentByid(player->getUserId());
    if (start == nullptr) {
      Log::i(kTag, "replay: no recorded start of seat", seat, "user", player->getUserId(), "- skipped");
      continue;
    }
    other->gameVideoMingPai(readTiles(*start, "clC"), 0);
  }
}

void PlayLayer::gameEnd() {
  // The selection and the copy go first, so a touch still under way finds nothing left to discard.
  _m_lastSelectMj.reset();
  removeDragCopy();
  if (distrEndHandle) {
    kVAViroru().removeEventListener(distrEndHandle);
    distrEndHandle.reset();
  }
}

// --- what the seats call ------------------------------------------------------------------------

engine::Node* PlayLayer::getActionNode() const { return getChildByTag(Define::e_tag_player_layer_action); }

void PlayLayer::removeActionNode() { removeChildByTag(Define::e_tag_player_layer_action); }

bool PlayLayer::isPlayerTouchEnabled() const { return _m_pListener && _m_pListener->isEnabled(); }

void PlayLayer::setPlayerTouchEnabled(bool on) {
  // Setting the same state again returns at once, so a selection in progress survives a repeated
  // enable.
  if (!_m_pListener || _m_pListener->isEnabled() == on) return;
  _m_pListener->setEnabled(on);
  if (on) return;
  // Touch may be turned off in the middle of a drag. The copy and the lifted tile are put back
  // here, since the handlers that would do so may no longer run.
  removeDragCopy();
  if (MjPtr selected = _m_lastSelectMj.lock()) {
    selected->setMjState(Mj::e_state_touch_valid);
    selected->setMjState(Mj::e_state_normal);
  }
  _m_lastSelectMj.reset();
  // Forgetting the first tap means that a tile needs both taps again once touch returns.
  _m_hasClickOnceMj.reset();
}

void PlayLayer::setLastMjNormal() {
  if (MjPtr selected = _m_lastSelectMj.lock()) selected->setMjState(Mj::e_state_normal);
  _m_lastSelectMj.reset();
}

// Unlike setLastMjNormal this keeps the selection, so the same tile can still be tapped out
// afterwards.
void PlayLayer::deleteDragingMj() {
  removeDragCopy();
  if (MjPtr selected = _m_lastSelectMj.lock()) selected->setMjState(Mj::e_state_touch_valid);
}

std::shared_ptr<engine::MenuItem> PlayLayer::makeBuTingItem() {
  return ActionBtn::createWithType(Define::action_buTing, 0);
}

void PlayLayer::showBuTing(float x) {
  // One button at a time: buting holds a single item, and an older one would lose its handle.
  removeBuTing();
  std::shared_ptr<engine::MenuItem> item = makeBuTingItem();
  if (!item) return;
  item->setName(kBuTingName);
  item->setAnchorPoint(engine::Vec2(0, 0.5f));
  item->setPosition(x, kBuTingY);
  std::weak_ptr<PlayLayer> self = std::static_pointer_cast<PlayLayer>(shared_from_this());
  item->setCallback([self](engine::MenuItem&) {
    auto layer = self.lock();
    if (!layer) return;
    // Only a ting that was clicked but not yet sent can be taken back; then the tiles become
    // touchable again. In other cases the button just goes away.
    if (Player* own = layer->ownPlayer(); own != nullptr && own->getHasClickTing() && !own->getHasSendTing()) {
      own->setHasClickTing(false);
      for (const MjPtr& tile : own->cards) tile->setMjState(Mj::e_state_touch_valid);
    }
    layer->removeBuTing();
  });
  auto menu = engine::Menu::create();
  menu->setPosition(0, 0);
  menu->addChild(item);
  addChild(menu, Define::e_zorder_player_layer_action);
  // Moved only after the menu has taken the item; buting then serves removeBuTing as its handle.
  buting = std::move(item);
}

void PlayLayer::removeBuTing() {
  if (!buting) return;
  // The empty menu stays on the layer.
  buting->removeFromParent();
  buting.reset();
}

void PlayLayer::playerSound(int sex, int tile) {
  // The last digit is the rank and the tens choose the suit: 23 plays tiao 3, 45 plays feng 5.
  // Values between the ranges, such as 20 or 30, make no sound.
  const int rank = tile % 10;
  if (tile >= 11 && tile <= 19) {
    Sound::effect_wan(sex, rank);
  } else if (tile >= 21 && tile <= 29) {
    Sound::effect_tiao(sex, rank);
  } else if (tile >= 31 && tile <= 39) {
    Sound::effect_tong(sex, rank);
  } else if (tile >= 41 && tile <= 47) {
    Sound::effect_feng(sex, rank);
  }
}

// --- touch --------------------------------------------------------------------------------------

bool PlayLayer::refusesTouch() const {
  const MjProxy* store = m_store;
  if (store == nullptr) return true;
  // A replay's own hand is the record's: it is played, never touched.
  if (isPlayingVideo()) return true;
  return store->getSubstitute() || (store->getNeedXiaPao() && !store->getAllPlayerHasXiaPao()) || store->getBuHua();
}

bool PlayLayer::isOwnTurn() const {
  auto table = tableRoot();
  const Clock* clock = table ? table->getClock() : nullptr;
  const Player* own = ownPlayer();
  // Both the clock and the player's flag must agree. discard clears the flag, so a further release
  // sends nothing until it is set again.
  return clock != nullptr && clock->_point == Define::site_self && own != nullptr && own->getCanPlay();
}

MjPtr PlayLayer::tileAt(engine::Vec2 point, int* index) const {
  const Player* own = ownPlayer();
  if (own == nullptr) return nullptr;
  // The first tile in hand order that contains the point wins; index is written only on a hit.
  for (std::size_t i = 0; i < own->cards.size(); ++i) {
    const MjPtr& tile = own->cards[i];
    // A tile hidden while a copy of it flies into the row is not there to touch.
    if (tile && tile->isVisible() && tile->isContainsTouch(point.x, point.y)) {
      if (index != nullptr) *index = static_cast<int>(i);
      return tile;
    }
  }
  return nullptr;
}

// Marks the tile as chosen and stores its place in the hand as the tag. The place may go out of
// date when the row is redrawn, which is why discard searches by identity.
void PlayLayer::select(const MjPtr& tile, int index) {
  tile->setMjState(Mj::e_state_selected);
  _m_lastSelectMj = tile;
  tile->setTag(index);
}

void PlayLayer::removeDragCopy() {
  if (!_m_dragingMj) return;
  _m_dragingMj->removeFromParent();
  _m_dragingMj.reset();
}

bool PlayLayer::onTouchBegan(const engine::Touch& touch, engine::Event&) {
  if (refusesTouch()) return false;
  const engine::Ticks at = now();
  // Measured from the last accepted touch, as a refused one does not move the time: with a gap of
  // 1, touches at 0, 0.6 and 1.2 are accepted, refused and accepted.
  if (m_lastTouchStart && at - *m_lastTouchStart < engine::secondsToTicks(kTouchGap)) return false;
  m_lastTouchStart = at;
  removeDragCopy();

  Player* own = ownPlayer();
  if (own == nullptr) return false;
  const engine::Vec2 point = touch.getLocation();
  bool hit = false;
  // A copy: a lowered tile may leave the hand list while it is walked.
  const std::vector<MjPtr> hand = own->cards;
  // The walk does not stop at the first hit. If tiles 3 and 4 both contain the point, 3 is
  // selected, then lowered again when 4 takes its place.
  for (std::size_t i = 0; i < hand.size(); ++i) {
    const MjPtr& tile = hand[i];
    if (!tile || !tile->isVisible() || !tile->isContainsTouch(point.x, point.y)) continue;
    hit = true;
    if (own->getHasSendTing()) return false;
    MjPtr selected = _m_lastSelectMj.lock();
    if (selected && selected != tile) selected->setMjState(Mj::e_state_normal);
    // The earlier selection has been lowered by now, so touching a locked tile still puts the old
    // one down.
    if (tile->_state == Mj::e_state_touch_invalid) return false;
    select(tile, static_cast<int>(i));
  }
  if (!hit) {
    // A touch beside the hand lowers the raised and white tiles. It is still accepted, so a finger
    // that slides onto the row can pick a tile in onTouchMoved.
    bool lowered = false;
    for (const MjPtr& tile : hand) {
      if (tile && (tile->_state == Mj::e_state_selected || tile->_state == Mj::e_state_touch_valid)) {
        tile->setMjState(Mj::e_state_normal);
        lowered = true;
      }
    }
    if (lowered) _m_lastSelectMj.reset();
  }
  return true;
}

void PlayLayer::onTouchMoved(const engine::Touch& touch, engine::Event&) {
  const engine::Vec2 point = touch.getLocation();
  MjPtr selected = _m_lastSelectMj.lock();
  // Once a copy exists it alone follows the finger; other tiles passed on the way are not
  // selected.
  if (selected && _m_dragingMj) {
    _m_dragingMj->setPosition(point);
    selected->_spMjBg->setOpacity(kDragOpacity);
    return;
  }
  // After ting the hand is locked, the drawn tile too: the automatic discard takes it.
  if (const Player* own = ownPlayer(); own != nullptr && own->getHasSendTing()) return;
  int index = 0;
  MjPtr tile = tileAt(point, &index);
  if (!tile || tile->_state == Mj::e_state_touch_invalid) return;
  if (selected && selected != tile) selected->setMjState(Mj::e_state_normal);
  select(tile, index);
  // Below the line a move just shifts the selection from tile to tile; a copy is made only when a
  // tile is hit above it.
  if (point.y <= kDragLine) return;
  removeDragCopy();
  // The copy carries just the value, while the real tile stays in the hand until discard removes
  // it.
  _m_dragingMj = Mj::create(tile->getValue(), Mj::e_type_normal, Mj::e_side_self);
  _m_dragingMj->setName(kDragName);
  _m_dragingMj->setPosition(point);
  addChild(_m_dragingMj, 0);
}

void PlayLayer::onTouchEnd(const engine::Touch& touch, engine::Event&) {
  const bool ownTurn = isOwnTurn();
  const engine::Vec2 point = touch.getLocation();
  MjPtr selected = _m_lastSelectMj.lock();
  if (_m_dragingMj && selected) {
    // Position and value are read before removeDragCopy, which empties the pointer.
    const engine::Vec2 from = _m_dragingMj->getPosition();
    const int value = _m_dragingMj->getValue();
    removeDragCopy();
    selected->setMjState(Mj::e_state_touch_valid);
    // A drag needs no second tap, but it has to end above the line and on the own turn; otherwise
    // the tile stays in the hand.
    if (ownTurn && point.y > kDragLine && value < 50) {
      markOwnDiscard();
      discard(selected, from);
    }
    return;
  }
  if (!ownTurn) return;
  MjPtr tile = tileAt(point);
  if (!tile || tile->_state == Mj::e_state_touch_invalid || tile->getValue() > 50 || !selected || tile != selected) {
    return;
  }
  markOwnDiscard();
  const MjProxy* store = m_store;
  const Player* own = ownPlayer();
  const bool oneTap = store != nullptr && store->getSinglePlaying() && own != nullptr && !own->getHasClickTing();
  // Without one-tap play the first tap is only remembered. Tapping A, then B, then B again
  // discards B on the third tap, because the change of tile starts the count over.
  if (!oneTap && _m_hasClickOnceMj.lock() != tile) {
    _m_hasClickOnceMj = tile;
    return;
  }
  discard(selected, selected->getPosition());
}

void PlayLayer::onTouchCancelled(const engine::Touch&, engine::Event&) {
  // A cancelled touch discards nothing: the copy goes and the lifted tile turns white.
  removeDragCopy();
  if (MjPtr selected = _m_lastSelectMj.lock()) selected->setMjState(Mj::e_state_touch_valid);
}

// Plays a hand tile out: sends its value, shows it flying from start, takes its picture away and
// closes the gap in the row. The caller's shared pointer keeps the tile alive after its node and
// the selection are dropped.
void PlayLayer::discard(const MjPtr& tile, engine::Vec2 start) {
  _m_hasClickOnceMj.reset();
  Player* own = ownPlayer();
  if (own == nullptr || !_my) return;
  // By identity: a redraw since the selection may have moved the tile or taken it away.
  const auto it = std::find(own->cards.begin(), own->cards.end(), tile);
  if (it == own->cards.end()) {
    Log::i(kTag, "the lifted tile left the hand before its discard; nothing sent", tile->getValue());
    _m_lastSelectMj.reset();
    return;
  }
  const int value = tile->getValue();
  // Taken now, because the calls below may move the tile or take it off its parent before
  // setOutMjPositionX needs the value.
  const float x = tile->getPositionX();
  PlayerMyUI& view = _my->ui();

  view.ui_playeMajiang(value);
  if (auto table = tableRoot()) table->putDownMj(Define::site_self, start.x, start.y, value);
  const bool removeFirst = removesTileFirst();
  if (removeFirst) tile->removeFromParent();
  // Ends the own turn for isOwnTurn, whichever order of removal is in force.
  own->setCanPlay(false);
  view.setOutMjPositionX(x);
  if (!removeFirst) tile->removeFromParent();
  _m_lastSelectMj.reset();
  // The index again: the put-down's listeners run inside the call and may have moved the row.
  const auto again = std::find(own->cards.begin(), own->cards.end(), tile);
  if (again != own->cards.end()) {
    // If a listener took out a tile to the left, place 5 has become 4, and the earlier iterator
    // could no longer be trusted.
    view.ui_reflash(static_cast<int>(again - own->cards.begin()));
  } else {
    Log::i(kTag, "the discarded tile left the hand during its discard", value);
  }
  afterOwnDiscard();
}

}  // namespace app::rizirave
