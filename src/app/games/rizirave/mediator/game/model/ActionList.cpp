/*
 * Builds the bar of action buttons offered to the own seat and turns a tap into an answer for the
 * table. The factories copy the offer's tiles into a parameter record, and build lays out the pass
 * button and one button for each usable offer. A tap either answers at once or, with several chi
 * runs or gang tiles to choose from, opens option buttons whose tags carry the choice. Answers
 * leave through send, which finds the table through the bar's parent, so sending must come before
 * close. Callbacks hold the bar weakly, and the tap handlers keep it alive while they run.
 */
#include "app/games/rizirave/mediator/game/model/ActionList.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/model/ActionBtn.h"
#include "app/games/rizirave/mediator/game/model/ActionBtnChi.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"

namespace app::rizirave {

namespace {

constexpr const char* kTag = "ActionList";


// The exposed gang is left out: it has just the claimed tile, so it takes the plain path through
// actionMenuCallback.
bool isGang(int actionId) { return actionId == Define::action_anGang || actionId == Define::action_jiaGang; }

// The tiles of a list that are tiles; the others are logged.
std::vector<int> tilesOnly(const std::vector<int>& list, int actionId) {
  std::vector<int> out;
  for (int value : list) {
    if (isTile(value)) {
      out.push_back(value);
    } else {
      Log::i(kTag, "candidate", value, "of action", actionId, "is no tile - no button");
    }
  }
  return out;
}

}  // namespace

// --- the records ----------------------------------------------------------------------------------

namespace {

// The offers' tiles, which the discard and the hand records name alike.
template <class Record>
ActionListParam offersOf(const Record& record) {
  ActionListParam p;
  p.playCard = record.playCard;
  p.doorcard = record.doorcard;
  p.addGangCards = record.addGangCards;
  p.anGangCards = record.anGangCards;
  p.tingCards = record.tingCards;
  return p;
}

}  // namespace

ActionListParam ActionListParam::ofDiscard(const PlayCardData& record) { return offersOf(record); }

ActionListParam ActionListParam::ofGameStart(const GameStartData& record) {
  ActionListParam p = offersOf(record);
  p.isGameStart = record.isGameStart;
  return p;
}

ActionListParam ActionListParam::ofFlower(const MjActionButtonData& record) {
  // This record fills no discard, drawn tile or ting list, so those fields keep their defaults.
  ActionListParam p;
  p.addGangCards = record.addGangCards;
  p.anGangCards = record.anGangCards;
  p.isGameStart = record.isGameStart;
  return p;
}

// --- building -------------------------------------------------------------------------------------

ActionList::ActionList(MjProxy& store, std::vector<int> actions, ActionListParam param, TingGangPass rule)
    : _param(std::move(param)), _m_actions(std::move(actions)), _chiCard(_param.playCard), m_store(&store), m_rule(rule) {
  setName(kName);
}

std::shared_ptr<ActionList> ActionList::create(MjProxy& store, std::vector<int> actions, ActionListParam param,
                                               TingGangPass rule) {
  auto bar = std::make_shared<ActionList>(store, std::move(actions), std::move(param), rule);
  bar->build();
  return bar;
}

std::shared_ptr<ActionList> ActionList::create(MjProxy& store, std::vector<int> actions, const PlayCardData& record,
                                               TingGangPass rule) {
  return create(store, std::move(actions), ActionListParam::ofDiscard(record), rule);
}

void ActionList::place(const engine::MenuItemPtr& item, float x, float y) {
  // Anchored at the middle of its left edge, so x is where the button starts.
  item->setAnchorPoint(engine::Vec2(0, 0.5f));
  item->setPosition(x, y);
  _menu->addChild(item);
}

void ActionList::build() {
  // With no actions there is no menu and no pass button, so no handler can run and onPass may rely
  // on a first action.
  if (_m_actions.empty()) return;
  // With two concealed-gang candidates among three offers the gang goes last, where its choices
  // do not cover the other buttons.
  if (_m_actions.size() == 3 && _param.anGangCards.size() > 1) {
    // For example concealed gang, peng, chi becomes peng, chi, concealed gang, which puts the gang
    // leftmost. The reordering also changes the first action, the one onPass answers for.
    auto it = std::find(_m_actions.begin(), _m_actions.end(), Define::action_anGang);
    if (it != _m_actions.end()) std::rotate(it, it + 1, _m_actions.end());
  }
  kVAViroru().dispatchCustomEvent(MJ_EVENT::GAME_delTingQuery);
  Log::i(kTag, "building the bar for", _m_actions.size(), "actions");

  setContentSize(engine::Size(kWidth, kHeight));
  setPosition(0, kY);
  _bg = engine::Sprite::createWithSize(engine::Size(kWidth, kHeight));
  _bg->setAnchorPoint(engine::Vec2(0, 0.5f));
  _bg->setPosition(0, 0);
  addChild(_bg);
  _menu = engine::Menu::create();
  _menu->setPosition(0, 0);
  _bg->addChild(_menu, 1);

  // shared_from_this needs an owner, which is why create runs build after construction. The items
  // belong to the bar, so a strong reference in their callbacks would form a cycle and keep it
  // from being freed.
  std::weak_ptr<ActionList> self = std::static_pointer_cast<ActionList>(shared_from_this());
  auto tapTo = [self](int tag) {
    return [self, tag](engine::MenuItem& item) {
      if (auto bar = self.lock()) bar->actionMenuCallback(tag, item);
    };
  };

  const float passX = kDefine().visibleWidth - kPassFromRight;
  if (auto pass = ActionBtn::createWithType(Define::action_guo, 0)) {
    pass->setTag(Define::action_guo);
    pass->setCallback(tapTo(Define::action_guo));
    place(pass, passX, kRowY);
  }
  float x = passX;
  // A discard value of -1 leaves the pass button alone on the bar; an absent discard does not
  // equal -1 and goes on.
  if (_param.playCard == -1) return;

  const bool four = _m_actions.size() == 4;
  for (std::size_t i = 0; i < _m_actions.size(); ++i) {
    const int a = _m_actions[i];
    if (a >= 14 && a <= 21) {
      Log::i(kTag, "action", a, "ends the bar");
      break;
    }
    // The tiles decide how many buttons an action gets. The two own gangs use their candidate
    // lists; the others take the drawn tile when it is not 0, else the discard. The last test asks
    // whether a discard is present, not whether it differs from 0.
    std::vector<int> tiles;
    if (a == Define::action_jiaGang) {
      tiles = tilesOnly(_param.addGangCards, a);
    } else if (a == Define::action_anGang) {
      tiles = tilesOnly(_param.anGangCards, a);
    } else if (_param.doorcard != 0) {
      tiles = tilesOnly({_param.doorcard}, a);
    } else if (_param.playCard) {
      tiles = tilesOnly({*_param.playCard}, a);
    }

    const bool hu = a == Define::action_dianPaoHu || a == Define::action_ziMoHu;
    // Without a tile the loop below makes no button, so the start of a hand needs this separate
    // path.
    if (_param.isGameStart && ((hu && tiles.empty()) || a == Define::action_ting)) {
      // The hand's start offers hu and ting without a tile; each takes the next place, so a
      // hu never covers a ting placed before it.
      if (auto item = ActionBtn::createWithType(a, 0)) {
        item->setTag(a);
        item->setCallback(tapTo(a));
        x -= kStep;
        place(item, x, kRowY);
      }
    }

    for (int t : tiles) {
      auto item = ActionBtn::createWithType(a, t);
      if (!item) break;
      if (isGang(a)) {
        // The callback needs a copy, since the list ends with this round of the loop.
        const std::vector<int> candidates = tiles;
        item->setCallback([self, a, t, candidates](engine::MenuItem& button) {
          if (auto bar = self.lock()) bar->onGangButton(a, t, candidates, button);
        });
      } else {
        item->setTag(a);
        item->setCallback(tapTo(a));
      }
      float y = kRowY;
      // Four offers take two rows. With one button each, the first stands one step left of pass,
      // the second directly above pass, and the third and fourth one and two steps left of that in
      // the upper row.
      if (four && i == 1) {
        x = passX;
        y = kUpperY;
      } else {
        x -= kStep;
        if (four && i > 1) y = kUpperY;
      }
      place(item, x, y);
      // A gang with several candidates shows its choices from its one button.
      if (isGang(a)) break;
    }
  }
}

// --- chi ------------------------------------------------------------------------------------------

std::vector<std::vector<int>> ActionList::getChiOptions(const MjProxy& store, int c) {
  const Player* own = store.getPlayer(Define::site_self);
  if (own == nullptr) return {};
  const int laizi = store.getLaizi();
  // The white dragon stands in for the wild tile's own value where the game's rules say so.
  const bool standIn = TableRules::current().whiteStandsInForWild && isTile(laizi);
  const int counted = standIn && c == 47 ? laizi : c;
  bool m2 = false, m1 = false, p1 = false, p2 = false;
  for (const MjPtr& tile : own->cards) {
    const int value = tile->getValue();
    // Real wild tiles are skipped before the conversion, so they never complete a run, while a
    // white dragon can take their value.
    if (value == laizi) continue;
    const int v = standIn && value == 47 ? laizi : value;
    if (v == counted - 2) m2 = true;
    if (v == counted - 1) m1 = true;
    if (v == counted + 1) p1 = true;
    if (v == counted + 2) {
      p2 = true;
      break;
    }
  }
  std::vector<std::vector<int>> options;
  if (m2 && m1) options.push_back({counted - 2, counted - 1, counted});
  if (m1 && p1) options.push_back({counted - 1, counted, counted + 1});
  if (p1 && p2) options.push_back({counted, counted + 1, counted + 2});
  if (standIn) {
    // The answer must name the tiles as they are, so the borrowed value turns back into the white
    // dragon.
    for (auto& run : options) std::replace(run.begin(), run.end(), laizi, 47);
  }
  return options;
}

void ActionList::showChiActionsItem(const std::vector<std::vector<int>>& options) {
  const std::size_t n = options.size();
  if (n == 0) return;
  const float right = n > 1 && _m_actions.size() == 3 ? kOptionRightOfThree : kOptionRight;
  std::weak_ptr<ActionList> self = std::static_pointer_cast<ActionList>(shared_from_this());
  // Placed from the right, last option first: of three, the third stands at the right edge, the
  // second one step left, the first two steps left. The index is unsigned and counts from n to 1,
  // so it never drops below zero.
  for (std::size_t i = n; i >= 1; --i) {
    const std::vector<int>& run = options[i - 1];
    auto item = ActionBtnChi::createWithTable(run, ActionBtnChi::e_type_chi);
    // The tag is the option's position counted from e_chiItemTag_one, which actionChiMenuCallback
    // subtracts again.
    const int tag = e_chiItemTag_one + static_cast<int>(i) - 1;
    item->setTag(tag);
    item->setName(kChiPrefix + std::to_string(run.front()));
    item->setCallback([self, tag](engine::MenuItem&) {
      if (auto bar = self.lock()) bar->actionChiMenuCallback(tag);
    });
    place(item, right - kChiStep * static_cast<float>(n - i), kOptionY);
  }
}

void ActionList::actionChiMenuCallback(int tag) {
  // close can drop the parent's reference, so this one keeps the bar alive until the handler
  // returns.
  auto keep = shared_from_this();
  if (!_chiCard || *_chiCard == -1) return;
  // The runs are worked out again from the hand as it is now. If the choice no longer exists,
  // nothing is sent and the bar stays open.
  const std::vector<std::vector<int>> options = getChiOptions(*m_store, *_chiCard);
  if (options.empty()) {
    Log::i(kTag, "error: the hand allows no chi of", *_chiCard, "any more");
    return;
  }
  const std::size_t pick = static_cast<std::size_t>(tag - e_chiItemTag_one);
  // A tag below the base would wrap to a huge index, and the first test catches it.
  if (tag < e_chiItemTag_one || pick >= options.size()) {
    Log::i(kTag, "chi option", tag, "is not among the", options.size(), "options now");
    return;
  }
  touchOn();
  send(Define::action_chi, 1, *_chiCard, options[pick]);
  close();
}

// --- gangs ----------------------------------------------------------------------------------------

void ActionList::onGangButton(int actionId, int tile, const std::vector<int>& candidates, engine::MenuItem& button) {
  auto keep = shared_from_this();
  // Several candidates turn the button into a row of choices and send nothing yet. A single one is
  // answered at once, with the tile listed four times: 25 gives 25, 25, 25, 25.
  if (candidates.size() > 1) {
    button.setVisible(false);
    showGangActionsItem(actionId, candidates);
    return;
  }
  send(actionId, 1, tile, std::vector<int>(4, tile));
  close();
}

void ActionList::showGangActionsItem(int actionId, const std::vector<int>& tiles) {
  // Choices already open are removed first, so those of one gang action show at a time.
  for (const auto& shown : gangItems) shown->removeFromParent();
  gangItems.clear();
  const std::size_t n = tiles.size();
  const int base = actionId == Define::action_jiaGang ? kJiaGangChoiceTag : kAnGangChoiceTag;
  std::weak_ptr<ActionList> self = std::static_pointer_cast<ActionList>(shared_from_this());
  for (std::size_t i = n; i >= 1; --i) {
    const int t = tiles[i - 1];
    auto item = ActionBtnChi::createWithTable({t}, ActionBtnChi::e_type_gang);
    // The tag holds both the kind of gang, through its base, and the tile, through the offset.
    const int tag = base + t;
    item->setTag(tag);
    item->setName(kGangPrefix + std::to_string(t));
    item->setCallback([self, tag](engine::MenuItem&) {
      if (auto bar = self.lock()) bar->actionGangMenuCallback(tag);
    });
    place(item, kOptionRight - kGangStep * static_cast<float>(n - i), kOptionY);
    gangItems.push_back(item);
  }
}

void ActionList::actionGangMenuCallback(int tag) {
  auto keep = shared_from_this();
  touchOn();
  // This split needs kJiaGangChoiceTag to be no lower than any concealed-gang tag, that is
  // kAnGangChoiceTag plus the highest tile value; otherwise a concealed gang would be read as an
  // added one.
  const bool added = tag > kJiaGangChoiceTag;
  const int tile = added ? tag - kJiaGangChoiceTag : tag - kAnGangChoiceTag;
  send(added ? Define::action_jiaGang : Define::action_anGang, 1, tile, std::vector<int>(4, tile));
  close();
}

// --- the other taps -------------------------------------------------------------------------------

void ActionList::actionMenuCallback(int tag, engine::MenuItem& item) {
  // Held for the helpers too: onTing and onPass close the bar and rely on this reference.
  auto keep = shared_from_this();
  const std::optional<int> discard = _param.playCard;
  switch (tag) {
    case Define::action_chi: {
      if (!discard) return;
      const std::vector<std::vector<int>> options = getChiOptions(*m_store, *discard);
      if (options.empty()) {
        Log::i(kTag, "the hand allows no chi of", *discard);
        return;
      }
      // One possible run needs no choice and is sent directly; with more, the chi button gives way
      // to the options and the bar stays open.
      if (options.size() == 1) {
        send(Define::action_chi, 1, *discard, options.front());
        close();
        return;
      }
      item.setVisible(false);
      showChiActionsItem(options);
      return;
    }
    case Define::action_peng:
      send(Define::action_peng, 1, discard);
      close();
      return;
    case Define::action_mingGang:
      send(Define::action_mingGang, 1, discard,
           discard ? std::optional<std::vector<int>>(std::vector<int>(4, *discard)) : std::nullopt);
      close();
      return;
    case Define::action_ting:
      onTing(item);
      return;
    case Define::action_dianPaoHu:
    case Define::action_ziMoHu:
      // The tag is the action id itself, so one branch serves both kinds of hu.
      send(tag, 1, answerTile());
      close();
      return;
    case Define::action_guo:
      onPass();
      return;
    default:
      // Any other action closes the bar without an answer.
      close();
      return;
  }
}

// Sends no answer itself: it opens the hand for play, marks which tiles may be discarded for ting
// and records the tap on the player.
void ActionList::onTing(engine::MenuItem& item) {
  Player* own = ownPlayer();
  if (own == nullptr) {
    Log::i(kTag, "ting tapped without an own player");
    close();
    return;
  }
  own->setCanPlay(true);
  touchOn();
  // With an empty ting list the tiles keep the state they had.
  if (!_param.tingCards.empty()) {
    for (const MjPtr& tile : own->cards) {
      const bool ready =
          std::find(_param.tingCards.begin(), _param.tingCards.end(), tile->getValue()) != _param.tingCards.end();
      tile->setMjState(ready ? Mj::e_state_touch_valid : Mj::e_state_touch_invalid);
    }
  }
  // The play layer is the bar's parent, so this has to happen before close.
  if (SeatPlayLayer* playLayer = host()) {
    playLayer->setLastMjNormal();
    playLayer->showBuTing(item.getPositionX());
  }
  own->setHasClickTing(true);
  close();
}

void ActionList::onPass() {
  touchOn();
  Player* own = ownPlayer();
  const std::optional<int> tile = answerTile();
  Log::i(kTag, "passing on", tile.value_or(0));
  // A pass is sent as a refusal of the first action, with result 0: offers of peng and exposed
  // gang give a peng with result 0.
  const int first = _m_actions.front();
  // These three claim another seat's discard, so after refusing them the own seat may not play.
  if (own != nullptr &&
      (first == Define::action_chi || first == Define::action_peng || first == Define::action_mingGang)) {
    own->setCanPlay(false);
  }
  const bool tingSent = own != nullptr && own->getHasSendTing();
  // After ting the drawn tile goes out as the discard instead of a pass.
  const bool discardInstead =
      tingSent && tile && (first == Define::action_ziMoHu || (isGang(first) && m_rule == TingGangPass::discard));
  if (discardInstead) {
    SeatPlayLayer* playLayer = host();
    if (OwnSeat* seat = playLayer != nullptr ? playLayer->getOwnSeat() : nullptr) {
      seat->autoPlayMj(*tile);
      return;
    }
    Log::i(kTag, "no own seat to discard the drawn tile");
  } else {
    send(first, 0, tile);
  }
  // An absent discard does not equal 0, so this needs a discard present with value 0 and no drawn
  // tile.
  if (own != nullptr && _param.doorcard == 0 && _param.playCard == 0) own->setCanPlay(true);
  close();
}

// --- helpers --------------------------------------------------------------------------------------

std::optional<int> ActionList::answerTile() const {
  // A drawn tile takes precedence, and 0 stands for none. The result can be empty when there is no
  // discard either.
  if (_param.doorcard != 0) return _param.doorcard;
  return _param.playCard;
}

// Null once the bar has left its parent, or when the parent is another kind of node; callers test
// for it.
SeatPlayLayer* ActionList::host() const { return dynamic_cast<SeatPlayLayer*>(getParent()); }

void ActionList::touchOn() const {
  if (SeatPlayLayer* playLayer = host()) playLayer->setPlayerTouchEnabled(true);
}

// A result of 1 takes the action and 0 refuses it. Without a table the answer is logged and
// dropped, and the handlers still go on to close the bar.
void ActionList::send(int actionId, int result, std::optional<int> tile, std::optional<std::vector<int>> tiles) {
  SeatPlayLayer* playLayer = host();
  std::shared_ptr<SeatTableRoot> table = playLayer ? playLayer->tableRoot() : nullptr;
  if (!table) {
    Log::i(kTag, "answer", actionId, "with no table to send it");
    return;
  }
  table->sendAction({actionId, result, tile, std::move(tiles)});
}

// Removal may release the last reference to the bar, so callers hold their own until they return.
void ActionList::close() { removeFromParent(); }

Player* ActionList::ownPlayer() const { return m_store->getPlayer(Define::site_self); }

}  // namespace app::rizirave
