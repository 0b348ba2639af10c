// The table root's play loop: draws, discards and claims, and the action results.
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/MJTricks.h"
#include "app/games/rizirave/mediator/game/PlayLayer.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/model/ActionList.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"

#include <algorithm>
#include <optional>

namespace app::rizirave {

namespace {

// Turns draws, discards and action results into turn state, clock moves and calls on the seats. A
// draw gives its seat the turn, a discard closes the own turn unless the record hands it back and
// may open the list of claims, and an action result points the clock at the seat that acted.
// Whether the own player may act rests on two switches, the player's canPlay flag and the play
// layer's touch. The store's discard-offer flag goes to false with a discard and to true with the
// next draw or action result.
constexpr const char* kTag = "GameLayer";

// True when the two lists share at least one id; an empty offer gives false.
bool has(const std::vector<int>& actions, std::initializer_list<int> ids) {
  return std::any_of(actions.begin(), actions.end(),
                     [&](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
}

// Wins, ting and flower replacements are left out, so on_action does not count them as melds.
bool isMeld(int id) {
  return id == Define::action_chi || id == Define::action_peng || id == Define::action_anGang ||
         id == Define::action_mingGang || id == Define::action_jiaGang;
}
bool isGang(int id) {
  return id == Define::action_anGang || id == Define::action_mingGang || id == Define::action_jiaGang;
}
// The melds that take a tile off the discarder's area.
bool takesDiscard(int id) {
  // The other two kongs are missing on purpose: on_action must not remove a tile from the discards
  // for them.
  return id == Define::action_chi || id == Define::action_peng || id == Define::action_mingGang;
}

}  // namespace

// --- shared steps -------------------------------------------------------------------------------

void GameLayer::pointClock(int seat, int type) {
  // Does nothing until the background layer and its clock exist, so callers need no test of their
  // own.
  if (_bgLayer && _bgLayer->_clock) _bgLayer->_clock->setThePoint(seat, static_cast<Clock::_EType>(type));
}

void GameLayer::openActionList(const std::vector<int>& actions, const ActionListParam& record) {
  // A replay never asks the player anything, so no list is opened there.
  if (!_playLayer || isReplaying()) return;
  // The old list goes first, so that only one stands under the tag.
  _playLayer->removeActionNode();
  _playLayer->addChild(ActionList::create(*m_store, actions, record), Define::e_zorder_player_layer_action,
                       Define::e_tag_player_layer_action);
}

// --- draws --------------------------------------------------------------------------------------

void GameLayer::on_dispenseCard(const MjDispenseData& draw) {
  record("on_dispenseCard");
  MjProxy& store = *m_store;
  // Set before the seat is checked, so even a draw that is ignored below ends the offer on the
  // last discard.
  store.setDiscardOfferOver(true);
  const int seat = store.getPlayerIndexById(draw.userId);
  if (seat < 1 || seat > 4) {
    Log::i(kTag, "a draw of a user at no seat; ignored", draw.userId);
    // Both ways out of this method run afterDraw.
    afterDraw();
    return;
  }
  CommonSound::playSound("fapai");
  Player* own = store.getPlayer(Define::site_self);
  if (seat != Define::site_self) {
    pointClock(seat, Clock::e_type_play);
    if (OtherSeat* other = _playLayer ? _playLayer->getOtherSeat(seat) : nullptr) {
      // A replay hands the drawn tile to the other seat; in live play the tile is not passed on.
      if (isReplaying()) {
        other->videoGetTheNewMj(draw.card);
      } else {
        other->getTheNewMj(1);
      }
      other->_isDispenseCard = true;
    }
    // Another seat's draw closes the own turn, even when that seat could not be drawn.
    if (own) own->setCanPlay(false);
  } else {
    if (own) own->setCanPlay(true);
    if (_playLayer) _playLayer->setPlayerTouchEnabled(true);
    pointClock(Define::site_self, Clock::e_type_play);
    if (OwnSeat* my = _playLayer ? _playLayer->getOwnSeat() : nullptr) {
      my->getTheNewMj(draw.card);
      my->_isDispenseCard = true;
    }
  }
  afterDraw();
}

// --- discards -----------------------------------------------------------------------------------

void GameLayer::on_playCard(const PlayCardData& shown) {
  record("on_playCard");
  MjProxy& store = *m_store;
  // Set before the layers are checked, so the flag is right even when nothing can be shown.
  store.setDiscardOfferOver(false);
  if (!_playLayer || !_bgLayer) {
    Log::i(kTag, "on_playCard without a play layer or background layer");
    return;
  }
  // A copy, because handlePlayCardAction may strip offers from the record it is given.
  PlayCardData discard = shown;
  // A record with playCard 0 shows no tile and does not count as the first discard. Once set, the
  // flag stops pointClockAfterFlower from moving the clock.
  if (discard.playCard > 0) m_discardShown = true;
  CommonSound::playSound("dapai");
  _playLayer->removeActionNode();
  _playLayer->playMj(discard);

  Player* own = store.getPlayer(Define::site_self);
  const bool seated = _playLayer->getSeat(Define::site_self) != nullptr;
  if (discard.nextplayerID != store.getMyUserId()) {
    if (!discard.actions.empty()) {
      // Someone other than the next in turn may claim: the clock waits with its spinner.
      const int from = store.getPlayerIndexById(discard.playedbyID);
      const int next = store.getPlayerIndexById(discard.nextplayerID);
      // The turn wraps from seat 4 to seat 1. From 2 to 3 and from 4 to 1 are in turn and leave
      // the clock alone; from 2 to 4 is a claim out of turn and shows the spinner.
      const bool inTurn = next == from + 1 || (from == 4 && next == 1);
      if (!inTurn && _bgLayer->_clock) _bgLayer->_clock->showLoading(true);
    }
    if (seated && own) own->setCanPlay(false);
    return;
  }
  if (!seated || !own) return;
  // Closed first, then opened again in two cases only: a door card, or a record without a tile
  // while auto play is off.
  own->setCanPlay(false);
  OwnSeat* my = _playLayer->getOwnSeat();
  // A door card ends the method here: offers in the same record are not opened as a list, but
  // travel with the record to onJiaoPaiEnd.
  if (discard.doorcard != 0) {
    own->setCanPlay(true);
    if (discard.playCard < 50 && my) my->onJiaoPaiEnd(discard.doorcard, discard);
    return;
  }
  const bool autoPlay = my && my->isAutoPlay();
  if (!autoPlay && discard.playCard == 0) own->setCanPlay(true);
  // On auto play the offers are not put before the player.
  if (discard.actions.empty() || autoPlay) return;
  pointClock(Define::site_self, Clock::e_type_action);
  handlePlayCardAction(discard);
}

void GameLayer::handlePlayCardAction(PlayCardData& discard) {
  // The tile an automatic pass refers to: the door card when there is one, else the discard. A
  // door card of 0 and a playCard of 23 give 23.
  const int answer = discard.doorcard != 0 ? discard.doorcard : discard.playCard;
  if (discard.actions.empty()) return;
  const Player* own = m_store->getPlayer(Define::site_self);
  const std::initializer_list<int> strong = {Define::action_dianPaoHu, Define::action_ziMoHu, Define::action_mingGang,
                                             Define::action_anGang, Define::action_jiaGang};
  if (own && own->getHasSendTing()) {
    if (!has(discard.actions, strong)) {
      // After ting only a win or a kong is worth asking: the rest passes at once.
      sendAction({discard.actions.front(), 0, answer, std::nullopt});
      return;
    }
    // This list cannot end up empty, as the test above found at least one strong offer. Of peng
    // and mingGang only mingGang is kept. The record passed along still holds the full offer.
    std::vector<int> kept;
    for (int id : discard.actions) {
      if (std::find(strong.begin(), strong.end(), id) != strong.end()) kept.push_back(id);
    }
    openActionList(kept, ActionListParam::ofDiscard(discard));
    return;
  }
  // Tiles stay touchable when the offer holds ting, a self-drawn win or one of these two kongs;
  // with only chi or peng on offer, touch is switched off.
  const bool touch = has(discard.actions, {Define::action_ting, Define::action_jiaGang, Define::action_anGang,
                                           Define::action_ziMoHu});
  // The stored record loses the pao offers too, so every later reader sees the list without them.
  if (!keepsPaoOffers()) {
    std::erase(discard.actions, Define::action_xiaPao);
    // The stored record is changed only if it is still the same discard, matched by player, tile
    // and next player, so that a newer one keeps its offers.
    std::optional<PlayCardData>& stored = m_store->_playCardData;
    if (stored && stored->playedbyID == discard.playedbyID && stored->playCard == discard.playCard &&
        stored->nextplayerID == discard.nextplayerID) {
      stored->actions = discard.actions;
    }
  }
  // Tested again because removing the pao offers can empty the list; then no list opens and touch
  // stays as it was.
  if (discard.actions.empty()) return;
  if (_playLayer) _playLayer->setPlayerTouchEnabled(touch);
  openActionList(discard.actions, ActionListParam::ofDiscard(discard));
}

void GameLayer::showActionButton(const std::vector<int>& actions, const MjActionButtonData& param) {
  record("showActionButton");
  // The follow-up of an own flower offers hu and ting without a tile (`isGameStart`).
  openActionList(actions, ActionListParam::ofFlower(param));
}

// --- action results -----------------------------------------------------------------------------

void GameLayer::on_action(const ActionData& shown) {
  record("on_action");
  MjProxy& store = *m_store;
  store.setDiscardOfferOver(true);
  // A copy: the seats' handling may replace the record this call was given.
  const ActionData action = shown;
  // Runs before the seat check, so it also happens for an action that is then ignored.
  afterActionStart();
  const int from = store.getPlayerIndexById(action.lastPlayUserId);
  const int seat = store.getPlayerIndexById(action.userid);
  if (seat < 1 || seat > 4) {
    Log::i(kTag, "an action of a user at no seat; ignored", action.userid);
    return;
  }
  pointClock(seat, Clock::e_type_play);
  const int id = action.actionID;
  // A kong rolls the dice for show where the game's rules say so.
  if (isGang(id)) MJTricks::rollForKong(*this, TableRules::current());
  Player* actor = store.getPlayer(seat);
  // An added kong builds on a peng already counted. A peng and then its added kong leave the
  // action count at 1 and the kong count at 0, while the own seat's sizes go from one three-card
  // meld to one four-card meld.
  if (actor && isMeld(id)) {
    if (id != Define::action_jiaGang) actor->setActionTimes(actor->getActionTimes() + 1);
    if (id == Define::action_anGang || id == Define::action_mingGang) actor->setGangTimes(actor->getGangTimes() + 1);
    if (seat == Define::site_self && countsOwnMeldSizes()) {
      if (id == Define::action_chi || id == Define::action_peng) {
        actor->setThreeCardActionTimes(actor->getThreeCardActionTimes() + 1);
      }
      if (isGang(id)) actor->setFourCardActionTimes(actor->getFourCardActionTimes() + 1);
      // The added kong's peng has become a kong.
      if (id == Define::action_jiaGang) actor->setThreeCardActionTimes(actor->getThreeCardActionTimes() - 1);
    }
  }
  // The tile leaves the area of the seat that discarded it, not of the seat that acted.
  if (takesDiscard(id) && _bgLayer) _bgLayer->actionRemoveOutMj(from);
  if (id == Define::action_ting && _bgLayer) _bgLayer->showTingMark(seat);
  // A flower replacement is the flower queue's to show.
  if (id == Define::action_buhua || !_playLayer) return;
  if (seat == Define::site_self) {
    // The turn is opened before the seat handles the action and touch is switched on after it, so
    // touch is on at the end whatever the handling did to it.
    if (actor) actor->setCanPlay(true);
    if (OwnSeat* my = _playLayer->getOwnSeat()) my->handleMyAction(action);
    _playLayer->setPlayerTouchEnabled(true);
  } else if (OtherSeat* other = _playLayer->getOtherSeat(seat)) {
    other->handleOtherAction(action);
  }
}

}  // namespace app::rizirave
