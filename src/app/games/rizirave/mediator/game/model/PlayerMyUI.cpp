/*
 * Draws the own hand and its melds and keeps the row in step with the own player's tile list. That
 * list stays sorted by key, except that a freshly drawn tile waits at its end and is also held in
 * `m_newMj`, until a discard or the next flower files it into the row. Methods change the list at
 * once and let the widgets slide after it, so positions are read before neighbours are shifted.
 * The deal is a chain of timed rounds, and own flowers are a chain over the store's queue, each
 * step starting the next. Timed callbacks hold the view weakly, and a missing player or an
 * impossible value asks for a resync instead of guessing.
 */
#include "app/games/rizirave/mediator/game/model/PlayerMyUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/games/common/mj/LaiziMark.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/MjTool.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/model/PlayerMy.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/games/rizirave/mediator/game/model/SeatRules.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/util/Random.h"

namespace app::rizirave {

namespace {

constexpr const char* kTag = "PlayerMyUI";

using engine::Vec2;

// The width of one back of the deal blocks and of the face-down hand, from the tile atlas.
float backWidth() { return engine::Sprite::create(PlayerMyUI::kBackFrame)->getContentSize().width; }

engine::FiniteTimeActionPtr moveBy(double seconds, float dx, float dy) {
  return engine::MoveBy::create(seconds, Vec2(dx, dy));
}

}  // namespace

// Slot `i` is 0-based, and each meld pushes the whole row right by one meld space. Slot 3 with one
// meld stands at the start x plus three tile widths plus one meld space.
float PlayerMyUI::slotX(std::size_t i, int melds) {
  return Define::g_pai_start_x + Define::g_pai_width * static_cast<float>(i) +
         Define::g_pai_peng_space * static_cast<float>(melds);
}

PlayerMyUI::PlayerMyUI(MjProxy& store, std::weak_ptr<PlayerMy> seat, std::weak_ptr<SeatPlayLayer> playLayer,
                       std::weak_ptr<SeatTableRoot> table)
    : m_store(&store), m_seat(std::move(seat)), m_playLayer(std::move(playLayer)), m_table(std::move(table)) {
  setName(kName);
}

// The seat table decides who sits at the own seat; the logged-in user's id is used when that table
// has no entry for it.
std::int64_t PlayerMyUI::ownUserId(const MjProxy& store) {
  auto it = store._userIds.find(Define::site_self);
  return it != store._userIds.end() ? it->second : store.getMyUserId();
}

// A value counts as a tile exactly when a face picture exists for it.
bool PlayerMyUI::isTileValue(int value) { return mjFaceFrame(value) != nullptr; }

// Returns null for a value without a face, so a caller must test the result unless it has already
// checked the value. The tile gets neither a position nor a parent here.
MjPtr PlayerMyUI::newHandTile(int value) {
  if (!isTileValue(value)) {
    Log::i(kTag, "not a tile value; no tile made", value);
    return nullptr;
  }
  auto tile = Mj::create(value, Mj::e_type_normal, Mj::e_side_self);
  tile->setName(kTilePrefix + std::to_string(value));
  // A drawn tile fades in as one: body, face and mark.
  tile->setCascadeOpacityEnabled(true);
  tile->_spMjBg->setCascadeOpacityEnabled(true);
  return tile;
}

// For callbacks inside actions this view runs: a strong pointer there would tie the view's life to
// its own action.
std::weak_ptr<PlayerMyUI> PlayerMyUI::weakSelf() {
  return std::static_pointer_cast<PlayerMyUI>(shared_from_this());
}

// A missing player asks for a resync here, with `step` naming the caller in the log, so callers
// simply return.
Player* PlayerMyUI::ownPlayer(std::string_view step) {
  MjProxy* store = m_store;
  Player* own = store->getPlayer(Define::site_self);
  if (own == nullptr) askResume(std::string(step) + ": no own player record");
  return own;
}

bool PlayerMyUI::holdsFullHand(const Player& own) {
  // Every meld stands for three tiles of the hand (a kong's fourth is replaced by its draw); a
  // flower waiting in the row for its replacement is no tile of the hand.
  const auto flowers = std::count_if(own.cards.begin(), own.cards.end(),
                                     [](const MjPtr& t) { return t && isFlower(t->getValue()); });
  // With no melds 13 tiles give 13, so a draw is allowed; 11 tiles and one meld give 11 + 3 = 14
  // and the hand is full. 14 tiles with one flower among them count as 13.
  const auto tiles = static_cast<int>(own.cards.size() - static_cast<std::size_t>(flowers));
  return tiles + 3 * own.getActionTimes() >= 14;
}

void PlayerMyUI::askResume(std::string_view why) {
  Log::i(kTag, why, "- asking for a resync");
  if (auto table = m_table.lock()) table->requestResumeGame();
}

// Compares with the store's wild tile at the moment of the call, so each newly made widget has to
// be passed through here.
void PlayerMyUI::markIfLaizi(Mj& tile) const {
  if (tile.getValue() == m_store->getLaizi()) markLaizi(tile);
}

// Moves the half-open range `from` to `to` by one tile width, right for +1 and left for -1.
// Indexes refer to the list as it is now, so a caller that erased a tile passes the index of the
// tile that took its place.
void PlayerMyUI::shiftTiles(const std::vector<MjPtr>& hand, std::size_t from, std::size_t to, int direction) {
  to = std::min(to, hand.size());
  for (std::size_t k = from; k < to; ++k) {
    hand[k]->runAction(moveBy(kShift, Define::g_pai_width * static_cast<float>(direction), 0));
  }
}

bool PlayerMyUI::isAutoPlay() const {
  auto seat = m_seat.lock();
  return seat && seat->_m_bIsAutoPlay;
}

void PlayerMyUI::raiseDistrubuteEnd() {
  if (m_distrubuteEndRaised) {
    Log::i(kTag, "the own deal's end was raised already");
    return;
  }
  // Set before the call, so that a second raise coming from inside the table's handler is ignored.
  m_distrubuteEndRaised = true;
  if (auto table = m_table.lock()) table->ownDealEnded();
}

// --- the deal ------------------------------------------------------------------------------------

void PlayerMyUI::ui_distrMj() {
  if (m_dealt) {
    Log::i(kTag, "the hand was dealt already");
    return;
  }
  Player* own = ownPlayer("deal");
  if (own == nullptr) return;
  // Set only once the player is found, so a deal that failed for want of a record can still be
  // started later.
  m_dealt = true;
  // The shuffle empties this copy; the player's own list keeps its sorted order, which
  // layDealtHand needs at the end.
  std::vector<MjPtr> rest = MjTool::tableCopy(own->cards);
  m_arrNoOrderMj.clear();
  engine::Random& random = engine::Random::getInstance();
  // Each pass moves one random tile from the copy to the deal order, so every tile appears there
  // once and the loop ends with the copy empty.
  while (!rest.empty()) {
    const int pick = random.nextInt(0, static_cast<int>(rest.size()) - 1);
    m_arrNoOrderMj.push_back(rest[static_cast<std::size_t>(pick)]);
    rest.erase(rest.begin() + pick);
  }
  ui_distrMajiangAction(1);
}

void PlayerMyUI::ui_distrMajiangAction(int round) {
  MjProxy* store = m_store;
  if (!store->_gameStartData) {
    askResume("deal round without a round record");
    return;
  }
  if (m_arrNoOrderMj.empty()) {
    Log::i(kTag, "deal round with an empty deal order", round);
    return;
  }
  // The banker is dealt 14 tiles, the others 13. Round r covers the 1-based places 4r - 3 to 4r,
  // cut at that count: round 1 is 1 to 4, and round 4 is 13 to 14 for the banker but just 13 for
  // the rest.
  const std::size_t n = store->_gameStartData->bankPlay == ownUserId(*store) ? 14 : 13;
  const std::size_t first = static_cast<std::size_t>(4 * round - 3);
  const std::size_t last = std::min(static_cast<std::size_t>(4 * round), n);
  if (first > last) return;

  const float w = backWidth();
  auto block = engine::Sprite::create(kBackFrame);
  block->setName(kBlockName);
  block->setCascadeOpacityEnabled(true);
  block->setOpacity(255);
  const float h = block->getContentSize().height;
  // The block is itself the first back, so it gets one child fewer than the tiles it stands for:
  // three children for a round of four, none for a round of one.
  for (std::size_t j = 1; j <= last - first; ++j) {
    auto back = engine::Sprite::create(kBackFrame);
    back->setAnchorPoint(Vec2(0, 0.5f));
    back->setPosition(static_cast<float>(j) * w, h / 2);
    block->addChild(back);
  }
  const Define& define = kDefine();
  if (define.isVisibleTrick) {
    block->setPosition(define.visibleWidth / 2 - kDealStartLeft, define.visibleHeight / 2);
  } else {
    block->setPosition(define.visibleWidth, define.visibleHeight);
  }
  addChild(block);

  // Each earlier round takes four scaled backs, so round 3 lands eight of them to the right of the
  // start.
  const Vec2 landing(Define::g_pai_start_x + static_cast<float>(round - 1) * 4 * kBackScaleX * w, kBlockY);
  auto self = weakSelf();
  // The block runs the very action that holds this callback, so a strong pointer would form a
  // cycle.
  std::weak_ptr<engine::Sprite> weakBlock = block;
  block->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::EaseSineOut::create(engine::MoveTo::create(Define::game_distrMjAction_time, landing)),
                            engine::ScaleTo::create(Define::game_distrMjAction_time, kBlockScale)),
      engine::CallFunc::create([] { CommonSound::playSound("fapai"); }), engine::DelayTime::create(kLandWait),
      engine::CallFunc::create([self, weakBlock, round, first, last] {
        // The flying block goes in the same step that puts the real tiles down, so the two are not
        // seen together.
        if (auto landed = weakBlock.lock()) landed->removeFromParent();
        if (auto view = self.lock()) view->landRound(round, first, last);
      })));
}

void PlayerMyUI::landRound(int round, std::size_t first, std::size_t last) {
  for (std::size_t k = first; k <= last; ++k) {
    // Places are 1-based while the list is 0-based, so the last valid `k` equals the list's size.
    if (k > m_arrNoOrderMj.size()) break;  // a missing widget ends this round's placing
    const MjPtr& tile = m_arrNoOrderMj[k - 1];
    // The tiles lie face up in the random deal order for now; the sorted order follows in
    // layDealtHand.
    tile->setPosition(slotX(k - 1, 0), Define::g_pai_y);
    if (tile->getParent() == nullptr) addChild(tile);
  }
  auto self = weakSelf();
  if (round < kRounds) {
    runAction(engine::Sequence::create(engine::DelayTime::create(kRoundWait), engine::CallFunc::create([self, round] {
                                         if (auto view = self.lock()) view->ui_distrMajiangAction(round + 1);
                                       })));
    return;
  }
  // The last round ends at the last tile, so `last` is the size of the whole dealt hand, 13 or 14.
  const std::size_t n = last;
  // This timer and the two after it all start now and run side by side. Each delay counts from the
  // landing of the last round, not from the end of the step before.
  runAction(engine::Sequence::create(engine::DelayTime::create(kRevealAt), engine::CallFunc::create([self] {
                                       auto view = self.lock();
                                       if (!view) return;
                                       if (auto table = view->m_table.lock()) table->showLaiziMj();
                                     })));
  runAction(engine::Sequence::create(engine::DelayTime::create(kFaceDownAt), engine::CallFunc::create([self, n] {
                                       if (auto view = self.lock()) view->turnHandDown(n);
                                     })));
  runAction(engine::Sequence::create(engine::DelayTime::create(kSortedAt), engine::CallFunc::create([self, n] {
                                       if (auto view = self.lock()) view->layDealtHand(n);
                                     })));
}

void PlayerMyUI::turnHandDown(std::size_t count) {
  for (std::size_t k = 0; k < count && k < m_arrNoOrderMj.size(); ++k) {
    // The widgets are taken off but not destroyed: the player's list holds the same tiles, and
    // layDealtHand adds them again in sorted order.
    if (m_arrNoOrderMj[k]->getParent() == this) m_arrNoOrderMj[k]->removeFromParent();
  }
  const float w = backWidth();
  // Clears backs left from an earlier call, so the row is not covered twice.
  for (const auto& back : m_backs) back->removeFromParent();
  m_backs.clear();
  for (std::size_t i = 0; i < count; ++i) {
    auto back = engine::Sprite::create(kBackFrame);
    back->setName(kBackName);
    back->setAnchorPoint(Vec2(0, 0.5f));
    back->setScale(kBackScaleX, kBackScaleY);
    back->setPosition(Define::g_pai_start_x + static_cast<float>(i) * kBackScaleX * w, Define::g_pai_y);
    addChild(back);
    m_backs.push_back(back);
  }
  CommonSound::playSound("koupai");
}

void PlayerMyUI::layDealtHand(std::size_t count) {
  Player* own = ownPlayer("deal's end");
  for (std::size_t i = 0; i < count; ++i) {
    // The back goes before the player is tested, so no back stays on the table when the player or
    // a tile is missing.
    if (i < m_backs.size()) m_backs[i]->removeFromParent();
    if (own == nullptr || i >= own->cards.size()) continue;
    const MjPtr& tile = own->cards[i];
    tile->setPosition(slotX(i, 0), Define::g_pai_y);
    if (tile->getParent() == nullptr) addChild(tile);
    // Index 13 is the fourteenth tile, which only a hand of 14 has. It is set apart and waits like
    // a drawn tile, so that the first discard files it by the usual steps.
    if (i == 13) {
      tile->runAction(moveBy(kShift, dealDrawnTileShift(), 0));
      m_newMj = tile;
    }
    markIfLaizi(*tile);
    CommonSound::playSound("koupai");
  }
  m_backs.clear();
  const double delay = dealEndEventDelay();
  // Without a delay the end is raised inside this call; with one, it is dropped if the view has
  // gone by then.
  if (delay <= 0) {
    raiseDistrubuteEnd();
    return;
  }
  auto self = weakSelf();
  runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([self] {
                                       if (auto view = self.lock()) view->raiseDistrubuteEnd();
                                     })));
}

// --- the drawn tile ------------------------------------------------------------------------------

void PlayerMyUI::ui_getTheNewMj(int value, bool replacement) {
  Player* own = ownPlayer("draw");
  if (own == nullptr) return;
  // Made before anything else changes, so a value that is no tile leaves the wall counter and the
  // hand as they were.
  MjPtr tile = newHandTile(value);
  if (!tile) {
    askResume("drawn value is no tile");
    return;
  }
  const SeatRules& rules = SeatRules::current();
  if (auto table = m_table.lock()) {
    const TableRules& game = TableRules::current();
    table->lowerWallCounter(rules.drawCountsAsReplacement ? game.flowerCounter : game.drawCounter);
  }
  std::vector<MjPtr>& hand = own->cards;
  // A limit of 0 switches the cut off. With a limit of 13 and 15 tiles held, those at indexes 13
  // and 14 leave the table and the list shrinks to 13.
  const std::size_t limit = rules.handLimitBeforeDraw;
  if (limit > 0 && hand.size() > limit) {
    // More tiles than a hand holds before a draw: the hand no longer matches the server's.
    for (std::size_t i = limit; i < hand.size(); ++i) {
      if (hand[i]->getParent() == this) hand[i]->removeFromParent();
      // The waiting tile may be among those cut, and it must not go on waiting outside the hand.
      if (hand[i] == m_newMj) m_newMj.reset();
    }
    hand.resize(limit);
    askResume("a draw into a hand of " + std::to_string(limit + 1) + " tiles or more; the hand was cut to " +
              std::to_string(limit));
  }
  // A replacement for a flower is exempt from this test, since it belongs to a draw already under
  // way.
  if (!replacement && holdsFullHand(*own)) {
    // A hand that has drawn already cannot draw again (a draw the server repeated, or one the
    // table was not told how to fit): it stays as it is until the snapshot says.
    askResume("a draw into a hand that holds its draw already");
    return;
  }
  // Measured from the last tile rather than from a slot number, with a gap that sets the draw
  // apart. An empty hand uses slot 0 behind the melds.
  const float x = hand.empty() ? slotX(0, own->getActionTimes()) : hand.back()->getPositionX() + kDrawGap;
  tile->setPosition(x, Define::g_pai_y);
  tile->setOpacity(200);
  addChild(tile);
  if (rules.drawnTileBounces) {
    tile->runAction(engine::Spawn::create(
        engine::FadeIn::create(kShift),
        engine::EaseBounceOut::create(engine::MoveTo::create(kShift, Vec2(x, Define::g_pai_y)))));
  } else {
    tile->runAction(engine::FadeIn::create(kShift));
  }
  markIfLaizi(*tile);
  // The tile goes to the end of the list whatever its key. This is the one place where the list
  // may be out of order, and `m_newMj` marks it until the tile is filed.
  m_newMj = tile;
  hand.push_back(tile);

  // When the tile just before the draw has a value above 50, the draw is filed at once instead of
  // waiting beside it. Under trusteeship this is left out.
  if (!rules.filesDrawBehindFlower || isAutoPlay()) return;
  if (hand.size() >= 2 && hand[hand.size() - 2]->getValue() > 50) ui_MJ_reflash(hand.size());
}

// --- filing --------------------------------------------------------------------------------------

void PlayerMyUI::ui_reflash(int index) {
  // Takes the 0-based `index` out of the hand and has three outcomes: with no drawn tile waiting
  // the gap closes, with the drawn tile itself gone nothing moves, and otherwise the drawn tile is
  // filed into the row.
  Player* own = ownPlayer("discard filing");
  if (own == nullptr) return;
  std::vector<MjPtr>& hand = own->cards;
  if (index < 0 || static_cast<std::size_t>(index) >= hand.size()) {
    askResume("discard filing at " + std::to_string(index) + " outside a hand of " + std::to_string(hand.size()));
    return;
  }
  // The filing below relies on finding the drawn tile in the list, so a pointer to a tile that has
  // left is dropped first.
  if (m_newMj && std::find(hand.begin(), hand.end(), m_newMj) == hand.end()) {
    Log::i(kTag, "the drawn tile left the hand elsewhere; nothing waits");
    m_newMj.reset();
  }
  const std::size_t i = static_cast<std::size_t>(index);
  // A copy of the pointer keeps the widget alive after its list entry is erased; its position is
  // still read below.
  const MjPtr discarded = hand[i];
  if (discarded->getParent() == this) discarded->removeFromParent();
  auto playLayer = m_playLayer.lock();

  // No drawn tile waits: the gap closes.
  if (!m_newMj) {
    hand.erase(hand.begin() + index);
    if (playLayer) playLayer->deleteDragingMj();
    // After the erase, index `i` is the first tile right of the gap, so the move starts there.
    shiftTiles(hand, i, hand.size(), -1);
    isKeZiCard();
    return;
  }
  // The drawn tile itself went: nothing else moves.
  if (discarded == m_newMj) {
    m_newMj.reset();
    hand.erase(hand.begin() + index);
    isKeZiCard();
    return;
  }

  // Another tile went: the drawn tile is filed, as a new widget of its value.
  if (playLayer) playLayer->deleteDragingMj();
  // Read before the row changes. It is the place the drawn tile takes if the hand is otherwise
  // empty.
  const float outX = discarded->getPositionX();
  hand.erase(hand.begin() + index);
  const MjPtr drawn = m_newMj;
  m_newMj.reset();
  MjPtr c = newHandTile(drawn->getValue());
  c->setPosition(drawn->getPositionX() + Define::g_pai_width, Define::g_pai_y);
  addChild(c);
  // After ting the tiles are locked against touch, and a new widget has to be locked like them.
  if (own->getHasSendTing()) c->setMjState(Mj::e_state_touch_invalid);
  markIfLaizi(*c);
  drawn->removeFromParent();
  // The search cannot miss: the drawn tile was found in the list above, and the tile erased since
  // then was another one.
  hand.erase(std::find(hand.begin(), hand.end(), drawn));

  if (hand.empty()) {
    c->runAction(engine::MoveTo::create(kShift, Vec2(outX, Define::g_pai_y)));
    hand.push_back(c);
    return;
  }
  // The wild tile is kept out of the end case and goes through the search by key below, whatever
  // the last tile is.
  const int key = c->getSortValue();
  const bool wild = c->getValue() == m_store->getLaizi();
  const MjPtr& lastTile = hand.back();
  if (key >= lastTile->getSortValue() && !wild) {
    // The drawn tile is the largest: it closes up to the end of the row.
    const Vec2 l = lastTile->getPosition();
    // `i` equal to the size means the discarded tile was the last before the drawn one, so no gap
    // lies inside the row and the tile closes up behind it. Otherwise the tiles from `i` on step
    // left and the drawn tile takes the last one's old place.
    if (i == hand.size()) {
      c->runAction(engine::MoveTo::create(kShift, Vec2(l.x + Define::g_pai_width, l.y)));
    } else {
      shiftTiles(hand, i, hand.size(), -1);
      c->runAction(engine::MoveTo::create(kShift, l));
    }
    hand.push_back(c);
    isKeZiCard();
    return;
  }

  // Insertion after every tile of its key.
  std::size_t p = 0;
  while (p < hand.size() && hand[p]->getSortValue() <= key) ++p;
  // `p` and `i` both count in the row without the two removed tiles. From 12, 13, 14, 17, 21 with
  // 13 discarded and 18 drawn, `i` is 1 and `p` is 3: 14 and 17 step left, and 18 stops one width
  // left of 21, where 17 stood.
  float target;
  if (p == i) {
    // The tile drops straight into the gap. That place comes from `m_outMjPositionX`, which has to
    // be set before the filing, as ui_playMjAction does.
    target = m_outMjPositionX;
  } else if (p < i) {
    // The gap lies to the right, so the tiles between step right into it. Target first, shift
    // second: the tile at `p` is about to leave that place.
    target = hand[p]->getPositionX();
    shiftTiles(hand, p, i, +1);
  } else {
    // `p` at the end of the row is reached only by the wild tile, since any other tile with the
    // highest key returned above. It takes the last tile's place, which the shift to the left
    // frees.
    target = p < hand.size() ? hand[p]->getPositionX() - Define::g_pai_width : hand.back()->getPositionX();
    shiftTiles(hand, i, p, -1);
  }
  // This is also the tile's index after the insert below, because nothing before it in the list
  // changes.
  m_newPaiIndex = static_cast<int>(p);
  m_newPaiMovePositionX = target;
  // Lifted, carried above the row and set down again, with pauses between: 0.2 + 0.1 + 0.3 + 0.2 +
  // 0.2, one second in all.
  c->runAction(engine::Sequence::create(moveBy(0.2, 0, kLift), engine::DelayTime::create(0.1),
                                        engine::MoveTo::create(0.3, Vec2(target, Define::g_pai_y + kLift)),
                                        engine::DelayTime::create(0.2), moveBy(0.2, 0, -kLift)));
  // The list is right at once although the widget is still travelling, so a redraw in the middle
  // of the move puts the tile at its proper slot.
  hand.insert(hand.begin() + static_cast<std::ptrdiff_t>(p), c);
  isKeZiCard();
}

void PlayerMyUI::ui_MJ_reflash(std::size_t position) {
  Player* own = ownPlayer("quick filing");
  if (own == nullptr) return;
  std::vector<MjPtr>& hand = own->cards;
  // `position` is 1-based. Callers pass the hand's size, which may be 0 or 1, and then there is no
  // neighbour to file against.
  if (position <= 1 || position > hand.size()) return;
  const std::size_t n = position;
  const MjPtr t = hand[n - 1];
  const MjPtr before = hand[n - 2];
  // From here on it is an ordinary tile of the row; left waiting, it would be filed again at the
  // next discard.
  if (t == m_newMj) m_newMj.reset();
  const int key = t->getSortValue();
  const bool wild = t->getValue() == m_store->getLaizi();
  std::weak_ptr<PlayerMyUI> self = weakSelf();
  auto allowPlay = [self] {
    if (auto view = self.lock()) view->allowPlayAfterFiling();
  };

  std::size_t p = 0;
  while (p < n - 1 && hand[p]->getSortValue() <= key) ++p;
  // The tile already stands last in the list, so only its widget closes up to its neighbour. The
  // second test catches a wild tile that no key in the row exceeds.
  if ((key >= before->getSortValue() && !wild) || p == n - 1) {
    t->runAction(engine::MoveTo::create(0.05, Vec2(before->getPositionX() + Define::g_pai_width, before->getPositionY())));
    allowPlayAfterFiling();
  } else {
    // Read before the tiles from `p` on step right to make room. The tile itself, at `n - 1`, is
    // not part of the shift.
    const float target = hand[p]->getPositionX();
    shiftTiles(hand, p, n - 1, +1);
    // Playing is allowed only when the tile has come down after 0.25 s, so the row is not touched
    // while it moves.
    t->runAction(engine::Sequence::create(moveBy(0.1, 0, kLift),
                                          engine::MoveTo::create(0.1, Vec2(target, t->getPositionY() + kLift)),
                                          moveBy(0.05, 0, -kLift), engine::CallFunc::create(allowPlay)));
    markIfLaizi(*t);
    // `p` is smaller than `n - 1`, so erasing the later entry leaves the insert position valid.
    hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(n - 1));
    hand.insert(hand.begin() + static_cast<std::ptrdiff_t>(p), t);
  }
  isKeZiCard();
}

void PlayerMyUI::allowPlayAfterFiling() {
  Player* own = ownPlayer("quick filing's end");
  if (own == nullptr) return;
  // A filing after a flower of another seat's turn (an opening flower of a seat that is not the
  // banker) opens nothing: the own seat plays only while the clock is at it.
  if (auto table = m_table.lock()) {
    const Clock* clock = table->getClock();
    // The test needs both a table and a clock. If either is missing, the seat is allowed to play.
    if (clock != nullptr && clock->_point != Define::site_self) return;
  }
  own->setCanPlay(true);
}

// --- the full redraw -----------------------------------------------------------------------------

void PlayerMyUI::ui_removeAllMj() {
  MjProxy* store = m_store;
  Player* own = store->getPlayer(Define::site_self);
  // Silent here, because the redraw that follows reports a missing player itself.
  if (own == nullptr) return;
  // Moves under way end here: the redraw puts every tile at its slot.
  for (const MjPtr& tile : own->cards) {
    // The list is left alone: the tiles only lose their place on the table and are added again by
    // the redraw.
    if (tile->getParent() == this) tile->removeFromParent();
  }
}

void PlayerMyUI::orderForRedraw(std::vector<MjPtr>& hand, bool resume) {
  const MjProxy* store = m_store;
  const bool named = store->_gameStartData && store->_gameStartData->dispenseCard != 0;
  if (!resume || !named) {
    // Outside a resume with a named drawn tile, everything belongs to the sorted row and nothing
    // waits.
    m_newMj.reset();
    return;
  }
  // Moves the waiting tile behind the others without disturbing their order: 11, 15, 15, 22 with
  // the second 15 waiting becomes 11, 15, 22, 15. If nothing waits, the search finds nothing and
  // the sorted order stays.
  auto it = std::find(hand.begin(), hand.end(), m_newMj);
  if (it != hand.end()) std::rotate(it, it + 1, hand.end());
}

void PlayerMyUI::ui_drawAllMj(bool resume) {
  Player* own = ownPlayer("redraw");
  if (own == nullptr) return;
  std::vector<MjPtr>& hand = own->cards;
  // Runs before orderForRedraw, which relies on a sorted row to move the waiting tile out of.
  std::stable_sort(hand.begin(), hand.end(),
                   [](const MjPtr& a, const MjPtr& b) { return a->getSortValue() < b->getSortValue(); });
  orderForRedraw(hand, resume);
  // The slots depend on the meld count, so a new meld must be counted before the row is redrawn.
  const int melds = own->getActionTimes();
  for (std::size_t i = 0; i < hand.size(); ++i) {
    Mj& tile = *hand[i];
    tile.setPosition(slotX(i, melds), Define::g_pai_y);
    // A tile taken off during its fade-in would otherwise stay partly transparent.
    tile.setOpacity(255);
    if (tile.getParent() == nullptr) addChild(hand[i]);
    markIfLaizi(tile);
  }
  isKeZiCard();
}

void PlayerMyUI::ui_drawAllMajiangAgain() {
  ui_removeAllMj();
  ui_drawAllMj();
}

// --- the discard request -------------------------------------------------------------------------

void PlayerMyUI::ui_playeMajiang(int tile) {
  auto playLayer = m_playLayer.lock();
  // The bar goes first, before the player is looked up, since a discard answers whatever it
  // offered.
  if (playLayer) playLayer->removeActionNode();
  Player* own = ownPlayer("discard request");
  if (own == nullptr) return;
  // The first discard after choosing ting is sent as the ting action itself, with the tile in it.
  // It returns before the ordinary request, so the same tile is not sent twice, and every tile is
  // locked from then on.
  if (own->getHasClickTing() && !own->getHasSendTing()) {
    if (auto table = m_table.lock()) table->sendAction({Define::action_ting, 1, tile, std::vector<int>{tile}});
    for (const MjPtr& t : own->cards) t->setMjState(Mj::e_state_touch_invalid);
    own->setHasSendTing(true);
    if (playLayer) playLayer->removeBuTing();
    return;
  }
  if (playLayer) playLayer->playerSound(own->getSex(), tile);
  // Only the request is made here; taking the tile out of the hand is left to the caller.
  if (auto table = m_table.lock()) table->sendDiscard(tile);
}

// --- discards not made by touch -----------------------------------------------------------------

void PlayerMyUI::putDown(const engine::Node& tile, int value) {
  if (auto table = m_table.lock()) table->putDownMj(Define::site_self, tile.getPositionX(), tile.getPositionY(), value);
}

void PlayerMyUI::ui_playMjAction(int tile) {
  Player* own = ownPlayer("discard echo");
  if (own == nullptr) return;
  std::vector<MjPtr>& hand = own->cards;
  auto it = std::find_if(hand.begin(), hand.end(), [tile](const MjPtr& t) { return t->getValue() == tile; });
  if (it == hand.end()) {
    Log::i(kTag, "discard echo of", tile, "which the hand does not hold");
    return;
  }
  // The pointer is copied because the filing at the end erases the entry it comes from.
  const MjPtr widget = *it;
  putDown(*widget, tile);
  // ui_reflash needs this place when the drawn tile belongs exactly in the gap, so it is stored
  // before the filing starts.
  setOutMjPositionX(widget->getPositionX());
  if (widget->getParent() == this) widget->removeFromParent();
  ui_reflash(static_cast<int>(it - hand.begin()));
}

void PlayerMyUI::ui_autoPlayMj(int tile) {
  Player* own = ownPlayer("automatic discard");
  if (own == nullptr) return;
  std::vector<MjPtr>& hand = own->cards;
  // The drawn tile goes; without one, the last tile of that value.
  MjPtr widget = m_newMj && m_newMj->getValue() == tile ? m_newMj : nullptr;
  if (!widget) {
    // Searched from the right, so of several equal tiles the one nearest the end goes. If none is
    // held, the method leaves before any request is sent.
    auto last = std::find_if(hand.rbegin(), hand.rend(), [tile](const MjPtr& t) { return t->getValue() == tile; });
    if (last != hand.rend()) widget = *last;
  }
  if (!widget) {
    Log::i(kTag, "automatic discard of", tile, "without a drawn tile or a tile of that value; nothing sent");
    return;
  }
  // The request goes out before the widget is touched, and the position is read for the discard
  // before the widget leaves its parent.
  ui_playeMajiang(tile);
  putDown(*widget, tile);
  if (widget->getParent() == this) widget->removeFromParent();
  if (widget == m_newMj) m_newMj.reset();
  auto at = std::find(hand.begin(), hand.end(), widget);
  // ui_autoreflash counts from 1, hence the added one.
  if (at != hand.end()) ui_autoreflash(static_cast<std::size_t>(at - hand.begin()) + 1);
}

// Only closes the gap. Unlike ui_reflash, it files no waiting tile, and a position outside the
// hand is ignored.
void PlayerMyUI::ui_autoreflash(std::size_t position) {
  Player* own = ownPlayer("automatic discard's close-up");
  if (own == nullptr) return;
  std::vector<MjPtr>& hand = own->cards;
  if (position < 1 || position > hand.size()) return;
  hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(position - 1));
  shiftTiles(hand, position - 1, hand.size(), -1);
}

void PlayerMyUI::ui_playSomeMj(int tile) {
  Player* own = ownPlayer("resume discard");
  if (own == nullptr) return;
  // The request is made whether or not the tile is held; a missing tile is logged and the hand
  // stays as it is.
  ui_playeMajiang(tile);
  std::vector<MjPtr>& hand = own->cards;
  auto it = std::find_if(hand.begin(), hand.end(), [tile](const MjPtr& t) { return t->getValue() == tile; });
  if (it != hand.end()) {
    const MjPtr widget = *it;
    putDown(*widget, tile);
    if (widget->getParent() == this) widget->removeFromParent();
    if (widget == m_newMj) m_newMj.reset();
    hand.erase(it);
  } else {
    Log::i(kTag, "resume discard of", tile, "which the hand does not hold");
  }
  // A full redraw instead of a shift puts every tile at its slot, whichever one left.
  ui_drawAllMajiangAgain();
}

// --- flowers -------------------------------------------------------------------------------------

bool PlayerMyUI::ui_getHuaMjAction(int flower, int replacement) {
  // False means that the entry was dropped and nothing flies, true that the flight has started and
  // the chain goes on when it ends.
  MjProxy* store = m_store;
  Player* own = ownPlayer("flower");
  if (own == nullptr) return false;
  const bool flowerValue = isFlower(flower);
  const bool held = std::any_of(own->cards.begin(), own->cards.end(),
                                [flower](const MjPtr& t) { return t->getValue() == flower; });
  if (!flowerValue || !held) {
    if (!flowerValue) {
      Log::i(kTag, "own flower entry", flower, "is no flower; dropped");
    } else {
      askResume("own flower " + std::to_string(flower) + " is not in the hand; dropped");
    }
    // A dropped entry must still leave the queue, or the flowers behind it would never be shown.
    finishFlower();
    return false;
  }
  // Touches on the hand wait until the chain of own flowers has ended: the quick filing below
  // moves the row.
  store->setBuHua(true);
  auto seat = m_seat.lock();
  if (seat && seat->_isDispenseCard) {
    Sound::effect_buhua(own->getSex());
  } else {
    Sound::effect_buhua(own->getSex(), true);
  }
  CommonSound::playSound("buhua");

  // Sorting comes before the push, so the earlier flowers are in order and the new one stands
  // last.
  if (!_flower.empty()) std::sort(_flower.begin(), _flower.end());
  _flower.push_back(flower);
  if (auto table = m_table.lock()) table->refreshFlower(Define::site_self, _flower);
  // This is a second widget for the flight; the one in the hand is removed separately in
  // ui_buHuaInPlaying.
  auto widget = Mj::create(flower, Mj::e_type_normal, Mj::e_side_self);
  widget->setName(kFlowerPrefix + std::to_string(flower));
  widget->setCascadeOpacityEnabled(true);
  widget->_spMjBg->setCascadeOpacityEnabled(true);
  // A flower in this list counts as still flying, and finishFlower reads it to decide whether the
  // chain has ended.
  m_arrHuaPai.push_back(widget);
  ui_buHuaInPlaying(flower, replacement);
  return true;
}

void PlayerMyUI::ui_buHuaInPlaying(int flower, int replacement) {
  Player* own = ownPlayer("flower replacement");
  if (own == nullptr) return;
  std::vector<MjPtr>& hand = own->cards;
  auto it = std::find_if(hand.begin(), hand.end(), [flower](const MjPtr& t) { return t->getValue() == flower; });
  std::optional<float> heldX;
  std::size_t place = 0;
  if (it != hand.end()) {
    // Place and position are noted before the erase, which invalidates the iterator. `place` is
    // 1-based, and 0 means the flower was not found.
    heldX = (*it)->getPositionX();
    place = static_cast<std::size_t>(it - hand.begin()) + 1;
    if ((*it)->getParent() == this) (*it)->removeFromParent();
    if (*it == m_newMj) m_newMj.reset();
    hand.erase(it);
  }
  // A replacement of 0 means none came. Otherwise it joins the hand before the flight starts, so
  // flowerStartX already measures from it.
  if (replacement != 0) drawReplacement(replacement, place);
  if (m_arrHuaPai.empty()) return;
  const MjPtr widget = m_arrHuaPai.back();
  widget->setOpacity(200);
  widget->setPosition(flowerStartX(heldX), 140);
  addChild(widget);
  auto self = weakSelf();
  // The chain moves on in the callback at the end, after the flight and a pause, so own flowers
  // are shown one after another.
  widget->runAction(engine::Sequence::create(
      engine::FadeIn::create(kFlowerFadeIn),
      engine::Spawn::create(engine::ScaleTo::create(kFlowerShrink, 0.5f), engine::FadeOut::create(kFlowerShrink),
                            engine::MoveTo::create(flowerFlight(), Vec2(130, 150))),
      engine::DelayTime::create(flowerPause()), engine::CallFunc::create([self, replacement] {
        if (auto view = self.lock()) view->ui_addBuhuaSprite0(replacement);
      })));
}

void PlayerMyUI::drawReplacement(int replacement, std::size_t /*place*/) {
  const Player* own = m_store->getPlayer(Define::site_self);
  if (own == nullptr) return;
  // The tile waiting at the end is filed first. The replacement then becomes the only waiting tile
  // and stands beside a closed row.
  ui_MJ_reflash(own->cards.size());
  ui_getTheNewMj(replacement, true);
}

// Starts one width beyond the last tile, clear of the row. An empty hand starts at slot 0 behind
// its melds, and a missing player counts as no melds.
float PlayerMyUI::flowerStartX(std::optional<float> /*heldX*/) const {
  const MjProxy* store = m_store;
  const Player* own = store->getPlayer(Define::site_self);
  if (own == nullptr || own->cards.empty()) return slotX(0, own != nullptr ? own->getActionTimes() : 0);
  return own->cards.back()->getPositionX() + Define::g_pai_width;
}

void PlayerMyUI::ui_addBuhuaSprite0(int /*replacement*/) {
  if (!m_arrHuaPai.empty()) {
    m_arrHuaPai.back()->removeFromParent();
    // Popped before finishFlower runs, which would otherwise take this flower for one still
    // flying.
    m_arrHuaPai.pop_back();
  }
  finishFlower();
}

void PlayerMyUI::finishFlower() {
  MjProxy* store = m_store;
  if (auto table = m_table.lock()) table->on_ownFlowerShown();
  // Handling the next head may end this view (a rebuild asked for): hold on.
  const engine::NodePtr keep = shared_from_this();
  std::vector<FlowActionData>& queue = store->_flowActionData;
  // The head is the entry just handled. It goes before the next is asked for; if that one is
  // dropped and leads back here, the queue is one shorter each time, so the chain ends.
  if (!queue.empty()) queue.erase(queue.begin());
  if (!queue.empty()) {
    if (auto table = m_table.lock()) table->on_flower();
  }
  // The flag lasts while an own flower flies. The next head decides: an own flower that started
  // keeps it, one that could not be shown (dropped, or not held) does not.
  if (!m_arrHuaPai.empty()) return;
  MjProxy* now = m_store;
  if (now == nullptr) return;
  // Reached only when no own flower is flying, so the row is at rest and touches may act on it
  // again.
  now->setBuHua(false);
  // The chain has ended. A hand that is not one tile over has no turn now: its last
  // replacement joins the row instead of waiting as a drawn tile.
  Player* own = now->getPlayer(Define::site_self);
  if (own != nullptr && m_newMj && !own->cards.empty() && own->cards.back() == m_newMj) {
    const int f = own->getFourCardActionTimes();
    const std::size_t n = own->cards.size();
    // Each gang adds one tile over the usual 13, hence 13 + f. With one peng and one gang the sum
    // is 3 + 4 + n against 14: seven tiles mean no turn and the replacement is filed, while eight
    // mean a discard is due and it goes on waiting.
    if (3 * own->getThreeCardActionTimes() + 4 * f + static_cast<int>(n) == 13 + f) ui_MJ_reflash(n);
  }
}

// --- resume and reveal ---------------------------------------------------------------------------

void PlayerMyUI::ui_recoveryMj() {
  MjProxy* store = m_store;
  Player* own = ownPlayer("resume");
  if (own != nullptr) {
    if (own->m_openCards.size() != own->m_openCardsType.size()) {
      Log::i(kTag, "恢复对局操作的牌类型和牌值数量不一致", own->m_openCards.size(), own->m_openCardsType.size());
    }
    // The two lists are parallel, so only the pairs that both of them have are read.
    const std::size_t melds = std::min(own->m_openCards.size(), own->m_openCardsType.size());
    const int laizi = store->getLaizi();
    const bool whiteStandsIn = TableRules::current().whiteStandsInForWild;
    int drawn = 0;
    for (std::size_t i = 0; i < melds; ++i) {
      const int c = own->m_openCards[i];
      const int t = own->m_openCardsType[i];
      // The giver and taken lists may be shorter than the meld lists; 0 then stands for unknown.
      const std::int64_t giver = i < own->m_openCardsUserIds.size() ? own->m_openCardsUserIds[i] : 0;
      const int taken = i < own->m_openActionCards.size() ? own->m_openActionCards[i] : 0;
      std::vector<int> tiles;
      switch (t) {
        case Define::action_chi:
          // Where the rule applies, 47 fills the wild value's place in a run. With wild 14, a
          // first tile of 47 gives 47, 15, 16, a first tile of 13 gives 13, 47, 15, and a first
          // tile of 12 gives 12, 13, 47.
          if (whiteStandsIn && c == 47) {
            tiles = {47, laizi + 1, laizi + 2};
          } else if (whiteStandsIn && c + 1 == laizi) {
            tiles = {c, 47, c + 2};
          } else if (whiteStandsIn && c + 2 == laizi) {
            tiles = {c, c + 1, 47};
          } else {
            tiles = {c, c + 1, c + 2};
          }
          break;
        case Define::action_peng: tiles = {c, c, c}; break;
        case Define::action_mingGang:
        case Define::action_jiaGang:
        case Define::action_anGang: tiles = {c, c, c, c}; break;
        default: break;
      }
      // An unknown type leaves `tiles` empty and is skipped together with runs that reach past a
      // valid value, for instance over the end of a suit.
      if (tiles.empty() || !std::all_of(tiles.begin(), tiles.end(), isTileValue)) {
        Log::i(kTag, "resume meld", i + 1, "of type", t, "from", c, "is no meld; skipped");
        continue;
      }
      // Counted before it is drawn, because the drawing takes its offset from this number. A
      // skipped meld does not count, so it leaves no empty space.
      own->setActionTimes(++drawn);
      const bool three = t == Define::action_chi || t == Define::action_peng;
      // An added gang is not counted here, so this counter covers exposed and concealed gangs.
      if (!three && t != Define::action_jiaGang) own->setGangTimes(own->getGangTimes() + 1);
      if (countsMeldSizes()) {
        if (three) {
          own->setThreeCardActionTimes(own->getThreeCardActionTimes() + 1);
        } else {
          own->setFourCardActionTimes(own->getFourCardActionTimes() + 1);
        }
      }
      ui_drawActionMj(t, tiles, true, giver, taken);
    }
  }
  // The row comes after the melds, since its slots shift with the meld count set in the loop.
  ui_removeAllMj();
  ui_drawAllMj(true);
  // No deal runs on a resume, so its end is raised here, even when the player is missing.
  raiseDistrubuteEnd();
}

// Lays the server's closed tiles face up in place of the hand. The hand's widgets leave the table,
// but the player's list is not changed.
void PlayerMyUI::ui_gameEndMingPai(const std::vector<int>& closeCards, int lastCard) {
  CommonSound::playSound("tuipai");
  MjProxy* store = m_store;
  Player* own = ownPlayer("reveal");
  if (own == nullptr) return;
  for (const MjPtr& tile : own->cards) {
    if (tile->getParent() == this) tile->removeFromParent();
  }
  // True only when the result exists, which lets the test below read `winType` without checking
  // the pointer again.
  const bool won = store->_gameOverData && store->getPlayerIndexById(store->_gameOverData->winnerId) == Define::site_self;
  // A self-drawn winning tile is still among the closed tiles; it stands apart beyond them,
  // so the row keeps the hand's 13 and fits the screen.
  std::vector<int> laid = closeCards;
  if (won && lastCard != 0 && store->_gameOverData->winType == 1) {
    // Erases one copy only. With 14 closed tiles and a self-drawn 25, 13 stay in the row and that
    // 25 is added after them, while other copies of 25 remain in the row.
    if (auto drawn = std::find(laid.begin(), laid.end(), lastCard); drawn != laid.end()) laid.erase(drawn);
  }
  const int melds = own->getActionTimes();
  // Starts one width before slot 0 because the loop steps first. Values that are skipped take no
  // step and leave no hole.
  float x = slotX(0, melds) - Define::g_pai_width;
  for (int value : laid) {
    if (!isTileValue(value)) {
      Log::i(kTag, "revealed value", value, "is no tile; skipped");
      continue;
    }
    x += Define::g_pai_width;
    auto tile = Mj::create(value, Mj::e_type_normal, Mj::e_side_self);
    tile->setName(kRevealPrefix + std::to_string(value));
    tile->setPosition(x, Define::g_pai_y);
    addChild(tile);
  }
  if (lastCard == 0 || !won) return;
  if (!isTileValue(lastCard)) {
    Log::i(kTag, "winning tile", lastCard, "is no tile; not shown");
    return;
  }
  auto tile = Mj::create(lastCard, Mj::e_type_normal, Mj::e_side_self);
  tile->setName(std::string(kRevealPrefix) + "last");
  tile->setPosition(x + Define::g_pai_width, Define::g_pai_y);
  tile->setCascadeOpacityEnabled(true);
  tile->_spMjBg->setCascadeOpacityEnabled(true);
  // A lower opacity tells the winning tile from the row; the cascade flags carry it to the face.
  tile->setOpacity(200);
  addChild(tile);
}

// --- melds ---------------------------------------------------------------------------------------

int PlayerMyUI::getChiActionIndex(const std::vector<int>& run, int taken) {
  // The result is the place of the lying tile: 4 for the left, 3 for the middle, 2 for the right.
  // Taking 13 for the run 12, 13, 14 gives 3, and a tile that is not in the run falls to 2.
  if (!run.empty() && taken == run[0]) return 4;
  if (run.size() > 1 && taken == run[1]) return 3;
  return 2;
}

std::optional<int> PlayerMyUI::chiLyingPlace(const std::vector<int>& run, int taken, bool live) const {
  // On a resume a taken value of 0 is unknown, and the empty result makes the caller choose the
  // place by the giver's seat.
  if (live || taken != 0) return getChiActionIndex(run, taken);
  return std::nullopt;
}

// Uses the same numbers as the lying places: seat 4 the left tile, seat 3 the middle, seat 2 the
// right. Any other index, such as 0 or the own seat 1, is treated as 2.
int PlayerMyUI::providerOf(int seat) { return seat == 3 || seat == 4 ? seat : 2; }

MjPtr PlayerMyUI::addMeldTile(int value, int kind, float x, float y, int z) {
  auto tile = Mj::create(value, kind, Mj::e_side_self);
  tile->setName(kMeldPrefix + std::to_string(value));
  // The x and y of the callers are worked out for this anchor. The tile of an added gang is made
  // without it and has its own offsets.
  tile->setAnchorPoint(Vec2(-0.5f, 0));
  tile->setPosition(x, y);
  addChild(tile, z);
  return tile;
}

void PlayerMyUI::ui_drawActionThree(const std::vector<int>& tiles, int type, std::optional<std::int64_t> giver,
                                    int taken) {
  const MjProxy* store = m_store;
  const Player* own = store->getPlayer(Define::site_self);
  if (own == nullptr || tiles.size() < 3) return;
  // An empty action stands in when the store has none, so the reads below need no test.
  const ActionData none;
  const ActionData& action = store->_actionData ? *store->_actionData : none;
  std::optional<int> place;
  if (type == Define::action_chi) {
    // Without a giver this is a live action, and the run and taken tile come from the store's
    // action. With one, they come from the arguments of the resume.
    place = giver ? chiLyingPlace(tiles, taken, false) : chiLyingPlace(action.cbCards, action.actionCard, true);
  }
  const int index = place ? *place : providerOf(store->getPlayerIndexById(giver ? *giver : action.lastPlayUserId));
  // The meld being drawn is already counted, so the first one gets no offset and the third gets
  // two meld spaces. The lower bound covers a count of 0.
  const float off = Define::g_pai_peng_space * static_cast<float>(std::max(0, own->getActionTimes() - 1));
  const bool chi = type == Define::action_chi;
  auto value = [&](std::size_t i) { return chi ? tiles[i] : tiles[0]; };
  constexpr int standing = Mj::e_type_action, lying = Mj::e_type_action_tang;
  const float up = Define::g_action_pai_y, low = Define::g_action_pai_y - 7;
  MjPtr middle;
  // The lying tile is wider and set 7 lower, so each case has its own x values. The middle tile is
  // kept as the anchor for a fourth one.
  switch (index) {
    case 3:
      addMeldTile(value(0), standing, 43 + off, up, 2);
      middle = addMeldTile(value(1), lying, 92 + off, low, 2);
      addMeldTile(value(2), standing, 150 + off, up, 2);
      break;
    case 4:
      addMeldTile(value(0), lying, 43 + off, low, 2);
      middle = addMeldTile(value(1), standing, 102 + off, up, 2);
      addMeldTile(value(2), standing, 150 + off, up, 2);
      break;
    default:
      addMeldTile(value(0), standing, 43 + off, up, 2);
      middle = addMeldTile(value(1), standing, 91 + off, up, 2);
      addMeldTile(value(2), lying, 140 + off, low, 2);
      break;
  }
  // Pengs and gangs mark their middle tile so that a fourth tile finds it by value. A chi is left
  // unmarked, or a gang of its first value could land on it.
  if (!chi) middle->setTag(kMiddleTag + tiles[0]);
  // Keeps the value with its lying place; an added gang later reads from it which side to put the
  // fourth tile on.
  setActionThreeArray({tiles[0], index});
}

void PlayerMyUI::ui_drawActionThreeGang(int value, int /*type*/) {
  const MjProxy* store = m_store;
  const Player* own = store->getPlayer(Define::site_self);
  if (own == nullptr) return;
  const int melds = own->getActionTimes(), gangs = own->getGangTimes();
  // With at least one gang this comes to the meld count less one: three melds, two of them gangs,
  // give 1 + 1 = 2 spaces.
  const float off = Define::g_pai_peng_space * static_cast<float>(std::max(0, melds - gangs) + std::max(0, gangs - 1));
  for (int i = 0; i < 3; ++i) {
    auto back = engine::Sprite::create(kBackFrame);
    back->setName(std::string(kMeldPrefix) + "back");
    back->setAnchorPoint(Vec2(0, 0.5f));
    back->setPosition(Define::g_action_pai_x + Define::g_action_pai_width * static_cast<float>(i) + off,
                      Define::g_action_pai_y);
    // Only the middle back is tagged; ui_drawActionFour stacks the open fourth tile on it.
    addChild(back, 2, i == 1 ? kMiddleTag + value : engine::Node::INVALID_TAG);
  }
}

void PlayerMyUI::ui_drawActionFour(const std::vector<int>& tiles, int type, std::optional<std::int64_t> giver) {
  if (tiles.empty()) return;
  const int v = tiles[0];
  // The lower three are drawn first in either branch, because the fourth is placed relative to
  // their tagged middle tile.
  if (type == Define::action_anGang) {
    ui_drawActionThreeGang(v, type);
  } else {
    ui_drawActionThree({v, v, v}, type, giver, 0);
  }
  engine::Node* middle = getChildByTag(kMiddleTag + v);
  if (middle == nullptr) {
    Log::i(kTag, "gang of", v, "without its middle tile; no fourth tile");
    return;
  }
  const float mx = middle->getPositionX(), my = middle->getPositionY();
  if (type == Define::action_anGang) {
    // The depth of 3 puts the face-up tile over the backs, which lie at 2.
    addMeldTile(v, Mj::e_type_action, mx, my + 10, 3);
    return;
  }
  const MjProxy* store = m_store;
  // Resolves the giver just as ui_drawActionThree does, so the fourth tile lands on the one that
  // lies down.
  std::int64_t user = giver.value_or(0);
  if (!giver && store->_actionData) user = store->_actionData->lastPlayUserId;
  // The offsets lead from the middle tile to the lying one. For seat 4 the middle stands at 102
  // and the lying tile at 43, hence -59; on the right it is 140 less 91, hence +49.
  switch (providerOf(store->getPlayerIndexById(user))) {
    case 3: addMeldTile(v, Mj::e_type_action_tang, mx, my + 45, 1); break;
    case 4: addMeldTile(v, Mj::e_type_action_tang, mx - 59, my + 37, 1); break;
    default: addMeldTile(v, Mj::e_type_action_tang, mx + 49, my + 37, 1); break;
  }
}

void PlayerMyUI::recordMeld(const std::vector<int>& tiles, int type, std::optional<std::int64_t> giver) {
  MjProxy* store = m_store;
  Player* own = store->getPlayer(Define::site_self);
  if (own == nullptr) return;
  std::int64_t user = giver.value_or(0);
  if (!giver && store->_actionData) user = store->_actionData->lastPlayUserId;
  // Three parallel lists, one entry each per meld. They must grow together, since a meld's tiles,
  // type and giver are matched by index.
  own->m_arrMyActionMj.push_back(tiles);
  own->m_arrMyActionType.push_back(type);
  own->m_arrLastPlayerIndexs.push_back(store->getPlayerIndexById(user));
}

void PlayerMyUI::ui_drawActionMj(int type, const std::vector<int>& tiles, bool recovery,
                                 std::optional<std::int64_t> giver, int taken) {
  // A resume has no earlier peng on the table to add to, so the gang is drawn whole.
  if (recovery && type == Define::action_jiaGang) type = Define::action_mingGang;
  if (tiles.empty()) return;
  const int v = tiles[0];
  switch (type) {
    case Define::action_chi:
    case Define::action_peng:
      ui_drawActionThree(tiles, type, giver, taken);
      ui_actionAddflow(type, v);
      break;
    case Define::action_buhua: {
      const MjProxy* store = m_store;
      // A flower is no meld: it goes into the flower chain and returns before anything is
      // recorded.
      ui_getHuaMjAction(v, store->_actionData ? store->_actionData->plyerCard : 0);
      return;
    }
    case Define::action_mingGang:
    case Define::action_anGang:
      ui_drawActionFour(tiles, type, giver);
      ui_actionAddflow(type, v);
      break;
    case Define::action_jiaGang: {
      ui_actionAddflow(type, v);
      engine::Node* middle = getChildByTag(kMiddleTag + v);
      // The fourth tile needs both the peng's tagged middle tile and its stored lying place;
      // without them there is nothing to put it on.
      if (middle == nullptr || _actionThreeArray.empty()) {
        Log::i(kTag, "added gang of", v, "finds no peng; nothing drawn");
        return;
      }
      // Stays 1 when no stored meld matches, which takes the last branch below and puts the tile
      // on the left.
      int index = 1;
      for (const ThreeMeld& meld : _actionThreeArray) {
        if (meld.mj == v) index = meld.playerIndex;
      }
      const float mx = middle->getPositionX(), my = middle->getPositionY();
      const float w = Define::g_action_pai_width, h = Define::g_action_tang_pai_height;
      // Measured from the middle tile's anchor point: to the right for place 2, over the middle
      // for 3 and to the left for the rest, each time one lying tile's height up.
      Vec2 centre;
      if (index == 2) {
        centre = Vec2(mx + w * 3 / 2 + 5 + 2, my + h + 4);
      } else if (index == 3) {
        centre = Vec2(mx + w / 2 + 5, my + h + 8 + 2);
      } else {
        centre = Vec2(mx - w / 2 - 5, my + h + 4);
      }
      auto tile = Mj::create(v, Mj::e_type_action_tang, Mj::e_side_self);
      tile->setName(kMeldPrefix + std::to_string(v));
      tile->setPosition(centre);
      addChild(tile, 0);
      MjProxy* store = m_store;
      if (Player* own = store->getPlayer(Define::site_self)) {
        for (std::size_t i = 0; i < own->m_arrMyActionType.size() && i < own->m_arrMyActionMj.size(); ++i) {
          if (own->m_arrMyActionType[i] == Define::action_peng && !own->m_arrMyActionMj[i].empty() &&
              own->m_arrMyActionMj[i][0] == v) {
            // The peng's entry is turned into the gang instead of adding a second one, so the
            // lists keep their length and the peng's giver stays at the same index.
            own->m_arrMyActionType[i] = Define::action_jiaGang;
            own->m_arrMyActionMj[i] = {v, v, v, v};
          }
        }
      }
      // Returns before recordMeld, which would list the same meld twice.
      return;
    }
    default:
      Log::i(kTag, "meld of type", type, "not drawn");
      return;
  }
  // Reached by chi, peng, exposed gang and concealed gang, after they have been drawn.
  recordMeld(tiles, type, giver);
}

}  // namespace app::rizirave
