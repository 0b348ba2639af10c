/*
 * Runs the own seat's side of a hand: it fills the own player's tiles from the round record,
 * decides what an own turn opens, and applies the own actions the server reports. Rules and
 * requests live here, while drawing is handed to the view, which works on the same tile list and
 * on the shared waiting drawn tile `_ui->m_newMj`. A turn enters at onJiaoPaiEnd and ends in a
 * pass, an action bar, a delayed discard or a free touch. A reported action enters at
 * handleMyAction, leaves the hand through takeMeldTilesOut, and is then drawn as a meld. The view
 * must exist before the hand is built, and anything that does not fit the hand asks the table for
 * a resync.
 */
#include "app/games/rizirave/mediator/game/model/PlayerMy.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/model/PlayerMyUI.h"
#include "app/games/rizirave/mediator/game/model/Robot.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

namespace app::rizirave {

namespace {

constexpr const char* kTag = "PlayerMy";

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool containsAny(const std::vector<int>& list, std::initializer_list<int> values) {
  return std::any_of(values.begin(), values.end(), [&](int v) { return contains(list, v); });
}

// Looked up afresh at each use and may be null, so callers test it before touching the hand.
Player* ownPlayer(const MjProxy& store) { return store.getPlayer(Define::site_self); }

}  // namespace

PlayerMy::PlayerMy(MjProxy& store, std::weak_ptr<SeatPlayLayer> playLayer, std::weak_ptr<SeatTableRoot> table)
    : m_store(&store), m_playLayer(std::move(playLayer)), m_table(std::move(table)) {
  setName(kName);
}

// Built in two steps because makeView needs shared_from_this and both hooks are virtual: neither
// works as needed while the constructor runs.
std::shared_ptr<PlayerMy> PlayerMy::create(MjProxy& store, bool isResume, const std::shared_ptr<SeatPlayLayer>& playLayer,
                                           const std::shared_ptr<SeatTableRoot>& table) {
  auto seat = std::make_shared<PlayerMy>(store, playLayer, table);
  seat->init(isResume);
  return seat;
}

// The view receives the seat as a weak pointer. The seat owns the view, so a strong pointer back
// would keep both alive for good.
std::shared_ptr<PlayerMyUI> PlayerMy::makeView() {
  return std::make_shared<PlayerMyUI>(*m_store, std::static_pointer_cast<PlayerMy>(shared_from_this()), m_playLayer,
                                      m_table);
}

bool PlayerMy::isPlayingVideo() { return VideotapeManager::getInstance().isPlayingVideo(); }

void PlayerMy::askResume(const char* why) {
  Log::i(kTag, why, "- asking for a resync");
  if (auto table = m_table.lock()) table->requestResumeGame();
}

void PlayerMy::init(bool isResume) {
  // The view comes before everything else: pickDrawnTile writes to `_ui->m_newMj` while the hand
  // is being built, and the forwards dereference `_ui` without a test.
  _ui = makeView();
  addChild(_ui);
  _m_bIsAutoPlay = false;
  _isDispenseCard = false;

  MjProxy* store = m_store;
  Player* own = ownPlayer(*m_store);
  // On this exit the seat still has its view but no hand, so later calls find a usable object
  // until the resync arrives.
  if (store == nullptr || !store->_gameStartData || own == nullptr) {
    askResume("own seat made without a round record or an own player");
    return;
  }
  GameStartData& record = *store->_gameStartData;
  std::vector<int>& values = record.t_closeCards;
  std::sort(values.begin(), values.end());
  std::vector<MjPtr> hand;
  // One spare slot leaves room for the first drawn tile.
  hand.reserve(values.size() + 1);
  bool skipped = false;
  for (int value : values) {
    MjPtr tile = PlayerMyUI::newHandTile(value);
    if (!tile) {
      skipped = true;
      continue;
    }
    pickDrawnTile(tile, isResume, record);
    hand.push_back(std::move(tile));
  }
  // The values were sorted before, and a stable sort keeps that order among tiles of equal key.
  // Two copies of one value therefore stay in the order they were made, the later one on the
  // right.
  std::stable_sort(hand.begin(), hand.end(),
                   [](const MjPtr& a, const MjPtr& b) { return a->getSortValue() < b->getSortValue(); });
  own->cards = std::move(hand);
  // The flower display already shows the resume record's flowers: later ones come after them.
  if (isResume) _ui->_flower = own->m_flowerCardsTwo;
  // Asked only after the hand is stored, so the readable tiles are in place whatever the request
  // leads to.
  if (skipped) askResume("own tiles hold a value that is no tile; it was left out");
}

void PlayerMy::pickDrawnTile(const MjPtr& tile, bool isResume, const GameStartData& record) {
  // A `dispenseCard` of 0 means that no tile waits. With 15 in the record and 13, 15, 15, 22 in
  // the hand, the second 15 ends up as the waiting tile; the view's redraw later moves it to the
  // end of the row.
  if (isResume && record.dispenseCard != 0 && record.dispenseCard == tile->getValue()) _ui->m_newMj = tile;
}

// --- forwards to the view ------------------------------------------------------------------------

void PlayerMy::distrMj() { _ui->ui_distrMj(); }
void PlayerMy::getTheNewMj(int tile) { _ui->ui_getTheNewMj(tile); }
void PlayerMy::playMjAction(int tile) { _ui->ui_playMjAction(tile); }
void PlayerMy::autoPlayMj(int tile) { _ui->ui_autoPlayMj(tile); }
void PlayerMy::gameEndMingPai(const std::vector<int>& closeCards, int lastCard) {
  _ui->ui_gameEndMingPai(closeCards, lastCard);
}

// --- the own turn --------------------------------------------------------------------------------

void PlayerMy::sendPass(const PlayCardData& record) const {
  // A door tile takes precedence; the discarded tile is named only when the record has no door
  // tile.
  const int tile = record.doorcard != 0 ? record.doorcard : record.playCard;
  // `actions` must not be empty, since front() on an empty vector is undefined. Both callers have
  // checked this before they get here.
  if (auto table = m_table.lock()) table->sendAction({record.actions.front(), 0, tile, std::nullopt});
}

void PlayerMy::openActionList(std::vector<int> actions, const PlayCardData& record) {
  // In a replay the recorded choice follows by itself, so no bar may wait for a touch.
  if (isPlayingVideo()) return;
  auto playLayer = m_playLayer.lock();
  if (!playLayer) return;
  playLayer->playLayerNode().addChild(ActionList::create(*m_store, std::move(actions), record),
                                      Define::e_zorder_player_layer_action, Define::e_tag_player_layer_action);
}

void PlayerMy::onJiaoPaiEnd(int door, const PlayCardData& record) {
  Player* own = ownPlayer(*m_store);
  if (own == nullptr) {
    askResume("own turn without an own player");
    return;
  }
  // Set before the exits below, so the seat may also play when nothing is offered and no bar
  // opens.
  own->setCanPlay(true);
  // A copy: what the bar or a pass sends must not change under it.
  const std::vector<int> offered = record.actions;
  if (contains(offered, Define::action_buhua)) return;

  // With no offers, a hand before ting is left to the player's touch. After ting the discard is
  // automatic, and it either waits for the draw to be shown or falls due after kAutoPlayDelay.
  if (offered.empty()) {
    if (!own->getHasSendTing()) return;
    if (!mayAutoPlay()) {
      Log::i(kTag, "no automatic discard: the server or the record discards for the seat");
      return;
    }
    if (turnStartsAtDraw()) {
      // Only the door tile is stored here; no timer runs until the draw has been shown.
      m_autoPlayOnDraw = door;
    } else {
      scheduleAutoPlay(door, kAutoPlayDelay);
    }
    return;
  }
  // Under trusteeship the offers stay unanswered here. If it is switched off while they are still
  // open, setAutoPlay passes on them.
  if (_m_bIsAutoPlay) return;

  // After ting the hand is fixed, so only wins and gangs remain a choice. Offers of peng and a
  // discard win leave the win in the bar; an offer of peng alone leaves nothing, and the pass is
  // sent at once.
  if (own->getHasSendTing()) {
    std::vector<int> kept;
    for (int action : offered) {
      if (action == Define::action_dianPaoHu || action == Define::action_ziMoHu || action == Define::action_mingGang ||
          action == Define::action_anGang || action == Define::action_jiaGang) {
        kept.push_back(action);
      }
    }
    if (kept.empty()) {
      sendPass(record);
    } else {
      openActionList(std::move(kept), record);
    }
    return;
  }

  // Touch on the hand is enabled for offers that come with the own draw, where discarding is the
  // alternative. For a chi, a peng, an exposed gang or a win on another seat's discard alone it is
  // switched off.
  if (auto playLayer = m_playLayer.lock()) {
    playLayer->setPlayerTouchEnabled(containsAny(
        offered, {Define::action_ting, Define::action_jiaGang, Define::action_anGang, Define::action_ziMoHu}));
  }
  openActionList(offered, record);
}

bool PlayerMy::mayAutoPlay() const {
  const MjProxy* store = m_store;
  return !_m_bIsAutoPlay && !(store != nullptr && store->getSubstitute()) && !isPlayingVideo();
}

void PlayerMy::scheduleAutoPlay(int door, double delay) {
  // Stops the pending discard first; two timers would discard twice in one turn.
  stopActionByTag(kAutoPlayTag);
  // The callback is stored in an action that this node runs, so it holds the seat weakly and does
  // nothing once the seat is gone.
  std::weak_ptr<PlayerMy> self = std::static_pointer_cast<PlayerMy>(shared_from_this());
  auto due = engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([self, door] {
    auto seat = self.lock();
    if (!seat) return;
    // Trusteeship may have started meanwhile: the server's discard is the turn's one.
    if (!seat->mayAutoPlay()) return;
    // The drawn tile goes; the door tile names it when the view holds none.
    seat->autoPlayMj(seat->_ui->m_newMj ? seat->_ui->m_newMj->getValue() : door);
  }));
  // stopActionByTag finds the timer by this tag, both when it is replaced and when trusteeship
  // starts.
  due->setTag(kAutoPlayTag);
  runAction(due);
}

// --- flowers and trusteeship ---------------------------------------------------------------------

void PlayerMy::showHuaReflash(const FlowActionData& entry) {
  // When the view drops the entry, neither the clip nor the flower count may follow.
  if (!_ui->ui_getHuaMjAction(entry.actionCard, entry.plyerCard)) return;
  if (auto table = m_table.lock()) {
    const Define& define = kDefine();
    if (engine::NodePtr clip = table->on_payerAction("AnimationBUHUA", 1, Define::site_self)) {
      clip->setPosition(define.visibleWidth / 2, define.mj_myCards_position_y + 10);
    }
    table->on_showFlowerNumber(1);
  }
}

void PlayerMy::setAutoPlay(bool on) {
  auto playLayer = m_playLayer.lock();
  Player* own = ownPlayer(*m_store);
  if (!playLayer || own == nullptr) {
    Log::i(kTag, "trusteeship change without a play layer or an own player; ignored", on);
    return;
  }
  // A repeated switch to the same state changes nothing, so a second robot is not added and a
  // second pass is not sent.
  if (_m_bIsAutoPlay == on) return;
  _m_bIsAutoPlay = on;
  if (on) {
    // The server discards for the seat from now on.
    stopActionByTag(kAutoPlayTag);
    // Otherwise the next draw shown would still trigger a discard of the seat's own beside the
    // server's.
    m_autoPlayOnDraw.reset();
  }

  if (on) {
    playLayer->setPlayerTouchEnabled(false);
    playLayer->removeActionNode();
    // A ting that was chosen but not yet sent is withdrawn and its locked tiles can be touched
    // again. Once sent, it stands.
    if (own->getHasClickTing() && !own->getHasSendTing()) {
      own->setHasClickTing(false);
      for (const MjPtr& tile : own->cards) tile->setMjState(Mj::e_state_touch_valid);
      playLayer->removeBuTing();
    }
    if (engine::NodePtr shown = playLayer->getRobotNode()) shown->removeFromParent();
    auto robot = Robot::create();
    robot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    playLayer->playLayerNode().addChild(robot, Define::e_zorder_player_layer_substitute);
    playLayer->setRobotNode(robot);
    return;
  }

  const MjProxy* store = m_store;
  // While trusteeship was on, onJiaoPaiEnd opened no bar for these offers. If they are still open
  // and addressed to the own player, they are passed, because no bar will appear for them now.
  if (store != nullptr && store->_playCardData && !store->getDiscardOfferOver() &&
      store->_playCardData->nextplayerID == PlayerMyUI::ownUserId(*store) && !store->_playCardData->actions.empty()) {
    sendPass(*store->_playCardData);
  }
  playLayer->setPlayerTouchEnabled(true);
  if (engine::NodePtr shown = playLayer->getRobotNode()) {
    shown->removeFromParent();
    playLayer->setRobotNode(nullptr);
  }
}

// --- own action results --------------------------------------------------------------------------

void PlayerMy::handleMyAction(const ActionData& action) {
  // A replay shows an own action by the same steps; its form stays apart for the trees that
  // show it otherwise.
  handleVideoMyAction(action);
}

// Works in two passes, first counting and then removing, so that a refusal leaves the hand and the
// view as they were.
bool PlayerMy::takeMeldTilesOut(int actionId, int tile, const std::vector<int>& meld) {
  Player* own = ownPlayer(*m_store);
  if (own == nullptr) return false;
  std::vector<MjPtr>& hand = own->cards;
  // How many tiles of which value leave the hand.
  std::map<int, int> wanted;
  switch (actionId) {
    case Define::action_chi:
      for (int value : meld) {
        // The taken tile comes from another seat and is not looked for in the hand. Taking 13 for
        // the run 12, 13, 14 asks for one 12 and one 14.
        if (value != tile) wanted[value] = 1;
      }
      break;
    case Define::action_peng: wanted[tile] = 2; break;
    case Define::action_mingGang: wanted[tile] = 3; break;
    case Define::action_anGang: wanted[tile] = 4; break;
    case Define::action_jiaGang: wanted[tile] = 1; break;
    default: return false;
  }
  for (const auto& [value, count] : wanted) {
    // The value is captured by copy under a new name because a structured binding cannot be
    // captured directly before C++20.
    const auto held = std::count_if(hand.begin(), hand.end(), [v = value](const MjPtr& t) { return t->getValue() == v; });
    // An exposed gang takes exactly the three held copies; the others need at least theirs.
    if (held < count || (actionId == Define::action_mingGang && held != count)) return false;
  }
  // `count` is a reference and runs down to 0, so further copies of the value stay in the hand.
  for (auto& [value, count] : wanted) {
    for (auto it = hand.begin(); it != hand.end() && count > 0;) {
      if ((*it)->getValue() != value) {
        ++it;
        continue;
      }
      // A drawn tile that goes into the meld must stop waiting, or a later discard would try to
      // file a tile the hand no longer holds.
      if (*it == _ui->m_newMj) _ui->m_newMj.reset();
      (*it)->removeFromParent();
      it = hand.erase(it);
      --count;
    }
  }
  return true;
}

void PlayerMy::handleVideoMyAction(const ActionData& action) {
  Player* own = ownPlayer(*m_store);
  if (own == nullptr) {
    askResume("own action without an own player");
    return;
  }
  const int sex = own->getSex();
  const int t = action.actionCard;
  const std::vector<int>& c = action.cbCards;
  auto table = m_table.lock();
  auto clip = [&table](const char* name) {
    if (table) table->on_payerAction(name, 1, Define::site_self);
  };
  // Tests run before any change: first the length and values of the list, then the hand itself.
  // The meld is drawn only after its tiles are out, and the redraw closes the gaps they left.
  auto meld = [&](int id) {
    // A chi or peng names three tiles, a gang four, each a tile.
    const std::size_t length = id == Define::action_chi || id == Define::action_peng ? 3 : 4;
    if (c.size() != length || !std::all_of(c.begin(), c.end(), PlayerMyUI::isTileValue)) {
      askResume("own meld's tile list is no meld; nothing taken");
      return;
    }
    if (!takeMeldTilesOut(id, t, c)) {
      askResume("own meld's tiles are not all in the hand; nothing taken");
      return;
    }
    _ui->ui_drawActionMj(id, c);
    _ui->ui_drawAllMajiangAgain();
  };
  const Define& define = kDefine();
  const float spotX = define.visibleWidth / 2;
  const float spotY = define.mj_myCards_position_y + 10;

  switch (action.actionID) {
    case Define::action_ting:
      clip("AnimationTING");
      Sound::effect_ting(sex);
      break;
    case Define::action_chi:
      Sound::effect_chi(sex);
      clip("AnimationCHI");
      meld(Define::action_chi);
      break;
    case Define::action_peng:
      Sound::effect_peng(sex);
      CommonSound::playSound("peng");
      clip("AnimationPENG");
      meld(Define::action_peng);
      break;
    case Define::action_mingGang:
    case Define::action_jiaGang:
    case Define::action_anGang:
      Sound::effect_gang(sex);
      CommonSound::playSound("gang");
      clip("AnimationGANG");
      meld(action.actionID);
      break;
    case Define::action_dianPaoHu: {
      Sound::effect_hu(Define::action_dianPaoHu, sex);
      CommonSound::playSound("fangpao");
      const MjProxy* store = m_store;
      if (table) {
        // The table is given the discarder's seat, not the user id.
        table->on_dianpaoAction(store != nullptr ? store->getPlayerIndexById(action.lastPlayUserId) : 0);
      }
      clip("AnimationHU");
      if (table) table->on_playerHU(spotX, spotY);
      break;
    }
    case Define::action_ziMoHu:
      clip("AnimationHU");
      if (table) table->on_playerHU(spotX, spotY);
      Sound::effect_hu(Define::action_ziMoHu, sex);
      CommonSound::playSound("hupai");
      break;
    // Other action ids change nothing on the own seat.
    default:
      break;
  }
}

}  // namespace app::rizirave
