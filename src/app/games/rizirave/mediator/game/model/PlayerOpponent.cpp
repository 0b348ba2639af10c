/*
 * Keeps an opponent's row of tiles in step with the table by extending or rebuilding m_arrMj,
 * whose last element is the outer end of the row. The deal, draws and discards change that end;
 * melds, snapshots and the reveal clear the row and lay tiles anew, using the counters in the
 * seat's Player record. `react` turns an action into voice, clip and, for melds, drawActionMajiang
 * followed by a hand update, so the record must already count the meld. Delayed steps run as node
 * actions holding weak pointers, with m_playMj and m_showMjBg carrying a discard from one step to
 * the next.
 */
#include "app/games/rizirave/mediator/game/model/PlayerOpponent.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/MjSide.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

namespace app::rizirave {

namespace {

using engine::Vec2;

// Text for the log lines: the comma goes before every element but the first, so {11, 12, 13} gives
// "[11,12,13]" and an empty list gives "[]".
std::string listText(const std::vector<int>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out + "]";
}

std::string listText(const std::vector<std::int64_t>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out + "]";
}

// A snapshot's meld as tiles: a chi's run from its first tile (where the white dragon 47 stands
// in for the wild tile, it stands at the wild tile's own place), three or four of a peng's or
// gang's tile. Empty for a type outside 1-5.
std::vector<int> snapshotTiles(int type, int c, int laizi, bool whiteStandsIn) {
  switch (type) {
    case Define::action_chi:
      // With wild tile 23, a first tile of 47 gives {47, 24, 25}, 22 gives {22, 47, 24} and 21
      // gives {21, 22, 47}. A run starting with 47 has to be built from `laizi`, because counting
      // on from 47 would give 48, which is no tile.
      if (whiteStandsIn) {
        if (c == 47) return {47, laizi + 1, laizi + 2};
        if (c + 1 == laizi) return {c, 47, c + 2};
        if (c + 2 == laizi) return {c, c + 1, 47};
      }
      return {c, c + 1, c + 2};
    case Define::action_peng: return {c, c, c};
    case Define::action_mingGang:
    case Define::action_jiaGang:
    case Define::action_anGang: return {c, c, c, c};
    default: return {};
  }
}

}  // namespace

// The table and the rules are kept as references and the store as a plain pointer, so all three
// must outlive the seat. The root is held weakly: methods lock it before a call and leave the call
// out when it is gone.
PlayerOpponent::PlayerOpponent(MjProxy& store, const OpponentSeatTable& table, const OpponentRules& rules,
                               std::weak_ptr<SeatTableRoot> root)
    : m_store(&store), m_table(table), m_rules(rules), m_root(std::move(root)) {
  setName(table.typeName);
}

// --- helpers -------------------------------------------------------------------------------------

Player* PlayerOpponent::player() const {
  MjProxy* store = m_store;
  return store != nullptr ? store->getPlayer(seat()) : nullptr;
}

// Returns 0 when the store has no user for this seat; distrMjAction tests for that so an empty
// seat is not taken for the dealer.
std::int64_t PlayerOpponent::userId() const {
  const MjProxy* store = m_store;
  if (store == nullptr) return 0;
  auto it = store->_userIds.find(seat());
  return it != store->_userIds.end() ? it->second : 0;
}

// The rule is tested first, so a table without replay stays on the live path whatever the
// videotape manager is doing.
bool PlayerOpponent::isPlayingVideo() const {
  return m_rules.replay && VideotapeManager::getInstance().isPlayingVideo();
}

void PlayerOpponent::askResume(const char* why) const {
  Log::i(m_table.typeName, why, "- asking for a resync");
  if (auto root = m_root.lock()) root->requestResumeGame();
}

void PlayerOpponent::refreshWallCount() const {
  auto root = m_root.lock();
  if (!root) return;
  root->lowerWallCounter(TableRules::current().drawCounter);
}

// Callers work in one dimension, the distance along the seat's row; the other coordinate comes
// from the seat table and is read against the current Define on each call.
Vec2 PlayerOpponent::at(float along) const {
  const float fixed = m_table.fixed(kDefine());
  return m_table.alongY ? Vec2(fixed, along) : Vec2(along, fixed);
}

float PlayerOpponent::alongOf(const engine::Node& node) const {
  return m_table.alongY ? node.getPositionY() : node.getPositionX();
}

// Face tiles are Mj or MjSide depending on the seat's tileSide, so both casts are tried; a back is
// a plain sprite and falls through both.
int PlayerOpponent::valueOf(const engine::Node& node) {
  if (const auto* tile = dynamic_cast<const Mj*>(&node)) return tile->getValue();
  if (const auto* tile = dynamic_cast<const MjSide*>(&node)) return tile->getValue();
  return 0;
}

engine::SpritePtr PlayerOpponent::makeBack() const {
  auto back = engine::Sprite::create(m_table.backFrame);
  back->setScale(m_table.backScale);
  back->setName(kBackName);
  return back;
}

// A non-zero tileSide selects the side-view widget and 0 the ordinary one. Cascading opacity lets
// a fade on the tile reach its child nodes.
engine::NodePtr PlayerOpponent::makeFaceTile(int value) const {
  engine::NodePtr tile;
  if (m_table.tileSide != 0) {
    tile = MjSide::create(value, MjSide::e_type_normal, m_table.tileSide);
  } else {
    tile = Mj::create(value, Mj::e_type_action, Mj::e_side_other);
  }
  tile->setCascadeOpacityEnabled(true);
  return tile;
}

engine::NodePtr PlayerOpponent::makeSidewaysTile(int value) const {
  if (m_table.tileSide != 0) return MjSide::create(value, MjSide::e_type_action_tang, m_table.tileSide);
  return Mj::create(value, Mj::e_type_action_tang, Mj::e_side_other);
}

// Meld tiles and the tiles laid by gameEndMingPai are not in m_arrMj, so they stay on the seat.
// Resetting m_faceUp sends the next playMj down the path for backs, even within a replay.
void PlayerOpponent::clearHand() {
  for (const engine::NodePtr& tile : m_arrMj) tile->removeFromParent();
  m_arrMj.clear();
  m_faceUp = false;
}

void PlayerOpponent::closeGap() {
  if (m_arrMj.size() < 2) return;
  engine::Node& last = *m_arrMj.back();
  const engine::Node& prev = *m_arrMj[m_arrMj.size() - 2];
  // Multiplying by `dir` makes the distance positive outwards whichever way the row runs. If the
  // pitch were 30, a last tile 45 beyond its neighbour would be pulled back to 30, while one at 30
  // or nearer stays put.
  const float beyond = (alongOf(last) - alongOf(prev)) * m_table.dir;
  if (beyond <= m_table.pitch) return;
  if (m_table.alongY) {
    last.setPosition(prev.getPositionX(), prev.getPositionY() + m_table.dir * m_table.pitch);
  } else {
    // Keeps the tile's own y rather than the neighbour's, so closing the gap does not change the
    // height of a tile still dropping into the row.
    last.setPosition(prev.getPositionX() + m_table.dir * m_table.pitch, last.getPositionY());
  }
}

// Appends to m_arrMj without clearing it, so callers empty the hand first. Each meld pushes the
// row outwards by meldSpace: with a pitch of 30, a meldSpace of 90, two melds and a lead of 10,
// the first back stands 190 from `start` and the second 220.
void PlayerOpponent::placeHand(int count, float start, float lead, int meldCount, float zShift) {
  // One slot more than `count` leaves room for the next drawn tile.
  m_arrMj.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i < count; ++i) {
    auto back = makeBack();
    const float along = start + m_table.dir * (m_table.pitch * static_cast<float>(i) +
                                               m_table.meldSpace * static_cast<float>(meldCount) + lead);
    back->setPosition(at(along));
    // With falling z, ten backs get 9 down to 0 plus the shift, so a tile nearer the melds lies
    // over the one after it.
    const int z = m_table.fallingHandZ ? count - 1 - i + static_cast<int>(zShift) : 0;
    addChild(back, z);
    m_arrMj.push_back(std::move(back));
  }
}

// --- deal and draw -------------------------------------------------------------------------------

void PlayerOpponent::distrMj() { distrMjAction(1); }

// Batches count from 1 and chain themselves: the flying stack's last callback calls landBatch,
// which schedules the next batch. Without a start record nothing is dealt and the chain does not
// begin.
void PlayerOpponent::distrMjAction(int batch) {
  const MjProxy* store = m_store;
  if (store == nullptr || !store->_gameStartData) return;
  const GameStartData& record = *store->_gameStartData;
  // Under this rule the left seat compares itself with `firstplay` instead of `bankPlay` when
  // deciding whether it receives the fourteenth tile.
  const bool byFirstPlay = m_rules.leftDealsByFirstPlay && seat() == Define::site_left;
  const std::int64_t dealer = byFirstPlay ? record.firstplay : record.bankPlay;
  const std::int64_t own = userId();
  const int count = own != 0 && dealer == own ? 14 : 13;
  // Batches 1 to 3 cover tiles 1-4, 5-8 and 9-12; batch 4 covers tile 13, plus 14 for the dealer.
  // A batch 5 would start at 17, past the count, and is refused by the range check below.
  const int first = 4 * (batch - 1) + 1;
  const int last = std::min(4 * batch, count);
  if (batch < 1 || first > last) return;
  const int tiles = last - first + 1;

  auto stack = engine::Sprite::create(m_table.stackFrame);
  stack->setName(kStackName);
  stack->setCascadeOpacityEnabled(true);
  stack->setOpacity(255);
  const engine::Size size = stack->getContentSize();
  switch (m_table.stack) {
    case OpponentSeatTable::Stack::Up:
      // Each tile of the batch behind the stack sprite, the first one exactly under it.
      for (int c = 1; tiles >= 2 && c <= tiles; ++c) {
        auto child = engine::Sprite::create(m_table.stackFrame);
        child->setAnchorPoint(Vec2(0.5f, 0));
        child->setPosition(size.width / 2, m_table.pitch * static_cast<float>(c - 1));
        stack->addChild(child, -c);
      }
      break;
    case OpponentSeatTable::Stack::Left:
      // The stack sprite is itself one tile, so there is one child fewer than tiles. Child 1 has
      // its right edge at x 0, directly left of the parent, and each further child lies one width
      // beyond.
      for (int c = 1; c < tiles; ++c) {
        auto child = engine::Sprite::create(m_table.stackFrame);
        child->setAnchorPoint(Vec2(1, 0.5f));
        child->setPosition(size.width * static_cast<float>(1 - c), size.height / 2);
        stack->addChild(child);
      }
      break;
    case OpponentSeatTable::Stack::Down:
      // Children hang from their top edge: the first at 0.6 of a pitch above the parent's lower
      // edge, the next two at -0.4 and -1.4.
      for (int c = 1; c < tiles; ++c) {
        auto child = engine::Sprite::create(m_table.stackFrame);
        child->setAnchorPoint(Vec2(0.5f, 1));
        child->setPosition(size.width / 2, 0.6f * m_table.pitch - m_table.pitch * static_cast<float>(c - 1));
        stack->addChild(child);
      }
      break;
  }

  const Define& define = kDefine();
  // The wall's flag is read anew for each batch.
  if (define.isVisibleTrick) {
    stack->setPosition(define.visibleWidth / 2 - 30, define.visibleHeight / 2);
  } else {
    stack->setPosition(define.visibleWidth, define.visibleHeight);
  }
  // Successive batches land one step apart; a table without a positive stackStep uses four sprite
  // widths, the room of a full batch side by side.
  const float step = m_table.stackStep > 0 ? m_table.stackStep : 4 * size.width;
  const Vec2 target = at(m_table.dealStart(define) + m_table.dir * step * static_cast<float>(batch - 1));
  addChild(stack);

  // The callbacks are held by an action running on the stack, so a strong pointer to the stack
  // would keep it alive through itself. The seat is weak too, and landing is skipped once it is
  // gone.
  std::weak_ptr<PlayerOpponent> self = std::static_pointer_cast<PlayerOpponent>(shared_from_this());
  std::weak_ptr<engine::Sprite> weakStack = stack;
  stack->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::EaseSineOut::create(engine::MoveTo::create(Define::game_distrMjAction_time, target)),
                            engine::FadeTo::create(Define::game_distrMjAction_time, 255)),
      engine::CallFunc::create([] { CommonSound::playSound("fapai"); }), engine::DelayTime::create(kBatchLand),
      engine::CallFunc::create([self, weakStack, batch, first, last, count] {
        if (auto landed = weakStack.lock()) landed->removeFromParent();
        if (auto seatNode = self.lock()) seatNode->landBatch(batch, first, last, count);
      })));
}

// Replaces the flown stack with single backs at the hand's pitch. `k` counts from 1 over the whole
// hand, so tile 5, the first of batch 2, stands four pitches from the deal start.
void PlayerOpponent::landBatch(int batch, int first, int last, int count) {
  const float start = m_table.dealStart(kDefine());
  for (int k = first; k <= last; ++k) {
    auto back = makeBack();
    back->setPosition(at(start + m_table.dir * m_table.pitch * static_cast<float>(k - 1)));
    // Of 13 tiles the first gets z 11 and the last -1, keeping the falling order across batches.
    addChild(back, m_table.fallingHandZ ? count - k - 1 : 0);
    m_arrMj.push_back(std::move(back));
  }
  // The fourth batch ends the chain. The wait before the next one runs on the seat itself, since
  // the stack has already been removed.
  if (batch >= 4) return;
  std::weak_ptr<PlayerOpponent> self = std::static_pointer_cast<PlayerOpponent>(shared_from_this());
  runAction(engine::Sequence::create(engine::DelayTime::create(kBatchWait), engine::CallFunc::create([self, batch] {
                                       if (auto seatNode = self.lock()) seatNode->distrMjAction(batch + 1);
                                     })));
}

void PlayerOpponent::getTheNewMj(int /*card*/) {
  // The counter drops before the empty check, so a draw is counted even when there is no row to
  // extend. A tile still standing apart is closed up before the new one is placed, because the new
  // spot is measured from the last tile: one pitch plus drawnGap beyond it.
  refreshWallCount();
  if (m_arrMj.empty()) return;
  closeGap();
  const engine::Node& last = *m_arrMj.back();
  auto back = makeBack();
  back->setOpacity(kDrawnOpacity);
  const Vec2 spot = at(alongOf(last) + m_table.dir * (m_table.pitch + m_table.drawnGap));
  const int z = m_table.fallingHandZ ? last.getLocalZOrder() - 1 : 0;
  if (m_table.drawnDrop > 0) {
    // Falls into the row while it fades in.
    back->setPosition(spot + Vec2(0, m_table.drawnDrop));
    back->runAction(engine::Spawn::create(engine::EaseBounceOut::create(engine::MoveTo::create(kDrawFall, spot)),
                                          engine::FadeTo::create(kDrawFall, 255)));
  } else {
    back->setPosition(spot);
  }
  addChild(back, z);
  m_arrMj.push_back(std::move(back));
}

// --- discard -------------------------------------------------------------------------------------

void PlayerOpponent::playMj(int value) {
  // Stored before the branch because putDownMjAction reads it later, after the enlarged tile's
  // delay.
  m_playMj = value;
  // Face-up hands follow the replay; a hand of backs (a snapshot inside a replay) plays as live.
  if (isPlayingVideo() && m_faceUp) {
    videoPlayMj(value);
    return;
  }
  // Backs are interchangeable, so the outermost one goes whichever tile was played.
  if (!m_arrMj.empty()) {
    m_arrMj.back()->removeFromParent();
    m_arrMj.pop_back();
  }
  closeGap();
  showEnlarged(value);
}

void PlayerOpponent::showEnlarged(int value) {
  // A new discard can arrive while the previous one is still shown. Removing the old sprite ends
  // its pending actions with it, so its late callback cannot take down the new picture.
  if (m_showMjBg) {
    m_showMjBg->removeFromParent();
    m_showMjBg.reset();
  }
  auto shown = engine::Sprite::create(kShowPicture);
  shown->setName(kShowName);
  shown->setAnchorPoint(m_table.showAnchor);
  shown->setPosition(m_table.showSpot(kDefine()));
  auto tile = Mj::create(value, Mj::e_type_normal, Mj::e_side_self);
  const engine::Size size = shown->getContentSize();
  tile->setPosition(size.width / 2, size.height / 2);
  shown->addChild(tile);
  addChild(shown, kShowZ);
  m_showMjBg = shown;
  std::weak_ptr<PlayerOpponent> self = std::static_pointer_cast<PlayerOpponent>(shared_from_this());
  // The tile is handed on 0.2 s after it appears; putDownMjAction then keeps the picture for
  // another 1 s, about 1.2 s in all.
  shown->runAction(engine::Sequence::create(engine::DelayTime::create(kPutDownDelay), engine::CallFunc::create([self] {
                                              if (auto seatNode = self.lock()) seatNode->putDownMjAction();
                                            })));
}

void PlayerOpponent::putDownMjAction() {
  if (m_showMjBg) {
    std::weak_ptr<PlayerOpponent> self = std::static_pointer_cast<PlayerOpponent>(shared_from_this());
    m_showMjBg->runAction(engine::Sequence::create(engine::DelayTime::create(kShowLinger), engine::CallFunc::create([self] {
                                                     auto seatNode = self.lock();
                                                     if (!seatNode || !seatNode->m_showMjBg) return;
                                                     seatNode->m_showMjBg->removeFromParent();
                                                     seatNode->m_showMjBg.reset();
                                                   })));
  }
  // A reveal in between leaves no hand to fly from: no put-down then.
  if (m_playMj == 0 || m_arrMj.empty()) return;
  // The start point takes its coordinate along the row from the last tile but lies on the seat's
  // line, so a tile still dropping does not shift it.
  const Vec2 from = at(alongOf(*m_arrMj.back()));
  if (auto root = m_root.lock()) root->putDownMj(seat(), from.x, from.y, m_playMj);
}

// --- rebuild after a meld, reveal ----------------------------------------------------------------

void PlayerOpponent::refreshMj(int actionId) {
  clearHand();
  const Player* p = player();
  const int n = p != nullptr ? p->getActionTimes() : 0;
  const bool three = actionId == Define::action_chi || actionId == Define::action_peng;
  // `n` already includes the new meld. A first peng leaves 13 - 0 - 2 = 11 backs, one of which is
  // still to be discarded; a first gang leaves 13 - 0 - 3 = 10; a second chi leaves 13 - 3 - 2 =
  // 8. An added gang does not raise the number of melds, so it also gives 10 for the first.
  // Without a player record `n` is 0 and a peng gives 14, the upper bound.
  const int count = std::clamp(13 - 3 * (n - 1) - (three ? 2 : 3), 0, kMaxHidden);
  const float zShift = seat() == Define::site_right ? static_cast<float>(m_rules.rightRebuildZ) : 0;
  placeHand(count, m_table.meldStart(kDefine()), m_table.rebuildLead, n, zShift);
}

void PlayerOpponent::gameEndMingPai(const std::vector<int>& closeCards, int lastCard) {
  CommonSound::playSound("tuipai");
  // The tiles laid below do not go into m_arrMj, so the hand counts as empty from here on and a
  // pending put-down finds nothing to fly from.
  clearHand();
  const MjProxy* store = m_store;
  const Player* p = player();
  const int m = p != nullptr ? p->getActionTimes() : 0;
  const float start = m_table.meldStart(kDefine());
  const float offset = m_table.meldSpace * static_cast<float>(m) + m_table.faceLead;
  const bool won = lastCard != 0 && store != nullptr && store->_gameOverData &&
                   store->getPlayerIndexById(store->_gameOverData->winnerId) == seat();
  // A self-drawn winning tile is still among the closed tiles; it is shown apart, once.
  std::vector<int> laid = closeCards;
  // One copy at most is taken out: with a winning 25 and closed tiles {24, 25, 25}, the row shows
  // 24 and 25 and the other 25 stands apart. For other win types the list is laid as it came.
  if (won && store->_gameOverData->winType == 1) {
    if (auto drawn = std::find(laid.begin(), laid.end(), lastCard); drawn != laid.end()) laid.erase(drawn);
  }
  // Counts tiles laid, not list positions, so a skipped value leaves no hole in the row.
  int k = 0;
  for (int value : laid) {
    if (!isTile(value)) {
      Log::i(m_table.typeName, "gameEndMingPai: not a tile; skipped", value);
      continue;
    }
    engine::NodePtr tile = makeFaceTile(value);
    tile->setName(kRevealName);
    tile->setPosition(at(start + m_table.dir * (m_table.facePitch * static_cast<float>(k) + offset)));
    addChild(tile, m_table.fallingHandZ ? 15 - k : 0);
    ++k;
  }
  if (!won) return;
  if (!isTile(lastCard)) {
    Log::i(m_table.typeName, "gameEndMingPai: the winning tile is not a tile; skipped", lastCard);
    return;
  }
  engine::NodePtr tile = makeFaceTile(lastCard);
  tile->setName(kWinningName);
  // Follows the last laid tile with 20 units extra: after ten tiles it stands at 10 * facePitch +
  // offset + 20 from the start.
  tile->setPosition(at(start + m_table.dir * (m_table.facePitch * static_cast<float>(k) + offset + 20)));
  addChild(tile, 0);
}

// --- snapshot ------------------------------------------------------------------------------------

void PlayerOpponent::recoveryMj() {
  // Belongs on a newly made seat: the hand is cleared before it is laid, but melds are added to
  // those the seat already shows.
  const std::string tag = std::string(m_table.typeName) + ":recoveryMj";
  MjProxy* store = m_store;
  Player* p = player();
  if (store == nullptr || p == nullptr) {
    Log::i(tag, "no seat record; nothing rebuilt");
    return;
  }
  Log::i(tag, listText(p->m_openCards), listText(p->m_openCardsType), listText(p->m_openCardsUserIds),
         listText(p->m_openActionCards));
  // The display already shows the snapshot's flowers; the list starts there so the next flower
  // is the one shown next.
  m_flowers = p->m_flowerCardsTwo;

  // The snapshot's lists run in parallel by meld. Values and types are both needed, so the shorter
  // one sets the limit; a missing giver or claimed tile is tolerated for each meld below.
  std::size_t melds = std::min(p->m_openCards.size(), p->m_openCardsType.size());
  if (p->m_openCards.size() != p->m_openCardsType.size()) {
    Log::i(tag, std::string(m_table.sideName) + "恢复对局操作的牌类型和牌值数量不一致");
  }
  if (melds > kMaxMelds) {
    Log::i(tag, "more melds than a hand holds; cut to", kMaxMelds, "of", melds);
    melds = kMaxMelds;
  }
  // Serves as the fallback for a giver the snapshot does not name; with no stored action a default
  // record takes its place.
  const ActionData record = store->_actionData.value_or(ActionData{});
  int drawn = 0;
  int gangs = 0;
  for (std::size_t k = 0; k < melds; ++k) {
    const int c = p->m_openCards[k];
    const int type = p->m_openCardsType[k];
    const std::vector<int> tiles = snapshotTiles(type, c, store->getLaizi(), TableRules::current().whiteStandsInForWild);
    // A chi from 28 gives {28, 29, 30}, and 30 is no tile, so the meld is dropped. Skipping
    // happens before the counters move, so the next good meld takes the free place.
    if (tiles.empty() || !std::all_of(tiles.begin(), tiles.end(), isTile)) {
      Log::i(tag, "meld skipped: type", type, "tile", c, "gives", listText(tiles));
      continue;
    }
    std::optional<std::int64_t> giver;
    if (k < p->m_openCardsUserIds.size()) giver = p->m_openCardsUserIds[k];
    const int taken = k < p->m_openActionCards.size() ? p->m_openActionCards[k] : 0;
    // Drawing reads the meld's place and z from the player's counters, so they must include this
    // meld before the call. For a peng, a skipped entry and an exposed gang, the gang is drawn
    // with an action count of 2 and a gang count of 1.
    p->setActionTimes(drawn + 1);
    // An added gang is drawn like an exposed one but does not raise the gang count.
    const bool gang = type == Define::action_mingGang || type == Define::action_anGang;
    if (gang) p->setGangTimes(gangs + 1);
    drawActionMajiang(record, type, tiles, true, giver, taken);
    ++drawn;
    if (gang) ++gangs;
  }
  p->setActionTimes(drawn);
  p->setGangTimes(gangs);

  int hidden = p->getCardNum();
  if (hidden > kMaxHidden) {
    Log::i(tag, "more hidden tiles than a hand holds; cut to", kMaxHidden, "of", hidden);
    hidden = kMaxHidden;
  }
  hidden = std::max(hidden, 0);
  clearHand();
  const Define& define = kDefine();
  // Thirteen or more hidden tiles mean there is no meld beside them, so a table with this setting
  // lines them up where the deal would have put them.
  const float start =
      m_table.resumeFromDealStart && hidden >= 13 ? m_table.dealStart(define) : m_table.meldStart(define);
  placeHand(hidden, start, m_table.faceLead, drawn, 0);
}

// --- actions -------------------------------------------------------------------------------------

void PlayerOpponent::handleOtherAction(const ActionData& record) {
  if (isPlayingVideo()) {
    handleVideoOtherAction(record);
    return;
  }
  // A live hand shows backs, so it is rebuilt by count instead of having particular tiles taken
  // out.
  react(record, false);
}

void PlayerOpponent::react(const ActionData& record, bool faceUpHand) {
  // A missing player record gives sex 0, and a root that is gone only drops the clips and table
  // calls; melds are still drawn.
  const Player* p = player();
  const int sex = p != nullptr ? p->getSex() : 0;
  auto root = m_root.lock();
  auto clip = [&](const char* name) {
    if (root) root->on_payerAction(name, 1, seat());
  };
  const Vec2 win = m_table.winPoint(kDefine());
  switch (record.actionID) {
    case Define::action_ting:
      Sound::effect_ting(sex);
      clip("AnimationTING");
      break;
    case Define::action_buhua: {
      Sound::effect_buhua(sex, !_isDispenseCard);
      CommonSound::playSound("buhua");
      clip("AnimationBUHUA");
      const int flower = record.actionCard;
      // Voice and clip have already run here. A bad value stops the collecting, which also leaves
      // the wall counter unchanged, since showBuHua is what lowers it.
      if (!isTile(flower)) {
        Log::i(m_table.typeName, "flower replacement without a tile; nothing collected", flower);
        break;
      }
      m_flowers.push_back(flower);
      showBuHua(m_flowers);
      // The replaced flower leaves a face-up hand.
      if (faceUpHand && removeOneMjFromHand(flower)) resetCardPosition();
      break;
    }
    case Define::action_chi:
      Sound::effect_chi(sex);
      clip("AnimationCHI");
      meldAction(record, faceUpHand);
      break;
    case Define::action_peng:
      Sound::effect_peng(sex);
      CommonSound::playSound("peng");
      clip("AnimationPENG");
      meldAction(record, faceUpHand);
      break;
    case Define::action_mingGang:
    case Define::action_anGang:
    case Define::action_jiaGang:
      Sound::effect_gang(sex);
      CommonSound::playSound("gang");
      clip("AnimationGANG");
      meldAction(record, faceUpHand);
      break;
    case Define::action_dianPaoHu: {
      Sound::effect_hu(Define::action_dianPaoHu, sex);
      CommonSound::playSound("fangpao");
      const MjProxy* store = m_store;
      // The provider's seat is reported before this seat's own winning clip; without a store it is
      // given as 0.
      if (root) root->on_dianpaoAction(store != nullptr ? store->getPlayerIndexById(record.lastPlayUserId) : 0);
      clip("AnimationHU");
      if (root) root->on_playerHU(win.x, win.y);
      break;
    }
    case Define::action_ziMoHu:
      Sound::effect_hu(Define::action_ziMoHu, sex);
      CommonSound::playSound("hupai");
      clip("AnimationHU");
      if (root) root->on_playerHU(win.x, win.y);
      break;
    default:
      break;
  }
}

void PlayerOpponent::meldAction(const ActionData& record, bool faceUpHand) {
  // On false the strip, the meld record and the hand are left as they were. On success the strip
  // is drawn first and the hand then follows, either tile by tile or by count.
  if (!drawActionMajiang(record, record.actionID, record.cbCards)) {
    // The table has counted the meld already, so the hand no longer adds up.
    if (!isPlayingVideo()) askResume("meld without a usable tile list; not drawn");
    return;
  }
  if (faceUpHand) {
    updateFaceUpHand(record);
  } else {
    refreshMj(record.actionID);
  }
}

void PlayerOpponent::showBuHua(const std::vector<int>& flowers) {
  auto root = m_root.lock();
  const MjProxy* store = m_store;
  if (!root || store == nullptr) return;
  root->refreshFlower(seat(), flowers);
  // Each call takes a tile off the counter, so it is made once per new flower; recoveryMj fills
  // m_flowers directly and does not come through here.
  root->lowerWallCounter(TableRules::current().flowerCounter);
}

}  // namespace app::rizirave
