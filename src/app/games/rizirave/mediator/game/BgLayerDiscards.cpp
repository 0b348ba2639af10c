// The background layer's discard areas, wall counter and ting marks.
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/MjSide.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"

#include <fmt/format.h>

namespace app::rizirave {

namespace {

constexpr const char* kTag = "BgLayer";
// Rows of the own and opposite areas hold ten, the side columns nine.
constexpr std::size_t kRow = 10;
constexpr std::size_t kColumn = 9;
// Seven tenths of a tile's height, so neighbouring rows overlap by the other three tenths.
constexpr float kRowStep = 0.7f * Define::g_pai_out_height;


}  // namespace

// Depends on nothing but its arguments and the layout constants, so a tile put down live and the
// same tile drawn from a snapshot come to rest in the same place.
BgLayer::Slot BgLayer::discardSlot(int seat, std::size_t k, std::optional<int> previousZ) {
  const Define& d = kDefine();
  const float kf = static_cast<float>(k);
  // Depth starts at 0, and the cases that do not set it leave it there: equal depths draw in the
  // order added, so later tiles lie over earlier ones.
  Slot slot;
  // A seat whose new tiles lie under the earlier ones: each takes the previous one's depth - 1.
  const int under = previousZ ? *previousZ - 1 : 0;
  switch (seat) {
    case 2: {
      // Whole-number division gives the column and the remainder the place in it: k = 11 is column
      // 1, place 2.
      const auto column = static_cast<float>(k / kColumn), place = static_cast<float>(k % kColumn);
      slot.position = {d.g_right_pai_out_x + Define::g_side_pai_out_width * column,
                       d.g_right_pai_out_y + Define::g_right_pai_out_space * place};
      // The depths run 0, -1, -2 and so on through both columns, without starting again at the
      // second.
      slot.z = under;
      break;
    }
    case 3:
      if (k < kRow) {
        slot.position = {d.g_other_pai_out_x - Define::g_other_pai_out_space * kf, d.g_other_pai_out_y};
      } else {
        // The column restarts at the tenth index: k = 12 stands two spaces from the row's start.
        slot.position = {d.g_other_pai_out_x - Define::g_other_pai_out_space * (kf - kRow),
                         d.g_other_pai_out_y + 0.7f * Define::g_other_pai_out_height};
        // The first row stays at 0, so the eleventh tile gets -1 and the twelfth -2.
        slot.z = under;
      }
      break;
    case 4: {
      const auto column = static_cast<float>(k / kColumn), place = static_cast<float>(k % kColumn);
      slot.position = {d.g_left_pai_out_x - Define::g_side_pai_out_width * column,
                       d.g_left_pai_out_y - Define::g_left_pai_out_space * place};
      break;
    }
    default:
      // The second row has no end: the 21st and later continue it to the right.
      slot.position = k < kRow ? engine::Vec2{d.g_pai_out_x + Define::g_pai_out_space * kf, d.g_pai_out_y}
                               : engine::Vec2{d.g_pai_out_x + Define::g_pai_out_space * (kf - kRow),
                                              d.g_pai_out_y - kRowStep};
      break;
  }
  return slot;
}

engine::NodePtr BgLayer::makeDiscard(int seat, int tile) const {
  engine::NodePtr widget;
  switch (seat) {
    case 2: widget = MjSide::create(tile, MjSide::e_type_out, MjSide::e_side_right); break;
    case 3: widget = Mj::create(tile, Mj::e_type_out, Mj::e_side_other); break;
    case 4: widget = MjSide::create(tile, MjSide::e_type_out, MjSide::e_side_left); break;
    default: widget = Mj::create(tile, Mj::e_type_out, Mj::e_side_self); break;
  }
  // All discards of a seat share this name, so it does not tell one tile from another; their order
  // is kept in `_m_arrOutMj`.
  widget->setName(fmt::format("out_mj_{}", seat));
  return widget;
}

void BgLayer::on_putDownMj(const MjCustomEvent& event) {
  // Only the presence of these arguments is tested here; the ranges of seat and tile are checked
  // in `putDownMj`.
  if (!event.has(1) || !event.has(2) || !event.has(3)) {
    Log::i(kTag, "on_putDownMj without a start point or a tile; dropped", event.argCount());
    return;
  }
  putDownMj(static_cast<int>(event.intAt(0)), static_cast<float>(event.numberAt(1)),
            static_cast<float>(event.numberAt(2)), static_cast<int>(event.intAt(3)));
}

void BgLayer::putDownMj(int seat, float x, float y, int tile) {
  // Must precede the list lookup, which uses seat - 1 as an array index.
  if (!isSeat(seat) || !isTile(tile)) {
    Log::i(kTag, "discard of seat", seat, "tile", tile, "not drawn");
    return;
  }
  auto& list = _m_arrOutMj[static_cast<std::size_t>(seat - 1)];
  // Read from the last tile still lying there. After a claim has taken one away, the next discard
  // therefore gets the freed slot and its depth again.
  const std::optional<int> previousZ =
      list.empty() ? std::nullopt : std::optional<int>(list.back()->getLocalZOrder());
  const Slot slot = discardSlot(seat, list.size(), previousZ);

  engine::NodePtr widget = makeDiscard(seat, tile);
  widget->setOpacity(kLandingOpacity);
  widget->setPosition(x, y);
  _outPokerLayer->addChild(widget, slot.z);
  // Move and fade run together: the tile bounces into its slot while its opacity rises from 200 to
  // 255.
  widget->runAction(engine::Spawn::create(
      engine::EaseBounceOut::create(engine::MoveTo::create(kLandSeconds, slot.position)),
      engine::FadeTo::create(kLandSeconds, 255)));

  // There is one pointer for all four seats, so the previous discard's goes before a new one is
  // made.
  if (pointSprite) pointSprite->removeFromParent();
  const float half = widget->getContentSize().height / 2;
  // The opposite second row lies under the first, so its pointer stands a little lower.
  const float lower = seat == 3 && list.size() >= kRow ? kBobHeight : 0;
  pointSprite = engine::Sprite::create(kPointer);
  pointSprite->setName("out_poker_point");
  pointSprite->setPosition(x, y + half);
  _outPokerLayer->addChild(pointSprite, slot.z);
  pointSprite->runAction(engine::MoveTo::create(kLandSeconds, {slot.position.x, slot.position.y + half - lower}));
  // Each round is 5 up and 5 down within one second, so the bobbing itself adds no drift.
  pointSprite->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::MoveBy::create(kBobSeconds, {0, kBobHeight}),
                               engine::MoveBy::create(kBobSeconds, {0, -kBobHeight}))));

  // Last on purpose: the move empties `widget`, and the size read above must not include this
  // tile.
  list.push_back(std::move(widget));
}

void BgLayer::resumeShowPutDownMj() {
  const MjProxy& store = *m_store;
  for (int seat = 1; seat <= 4; ++seat) {
    const Player* player = store.getPlayer(seat);
    if (!player) continue;
    auto& list = _m_arrOutMj[static_cast<std::size_t>(seat - 1)];
    for (int tile : player->m_disCards) {
      // A skipped tile leaves no gap, because slots are counted by the tiles drawn: if the second
      // of three is bad, the third takes the second slot.
      if (!isTile(tile)) {
        Log::i(kTag, "snapshot discard of seat", seat, "tile", tile, "not drawn");
        continue;
      }
      const std::optional<int> previousZ =
          list.empty() ? std::nullopt : std::optional<int>(list.back()->getLocalZOrder());
      const Slot slot = discardSlot(seat, list.size(), previousZ);
      engine::NodePtr widget = makeDiscard(seat, tile);
      widget->setPosition(slot.position);
      _outPokerLayer->addChild(widget, slot.z);
      list.push_back(std::move(widget));
    }
  }
}

void BgLayer::actionRemoveOutMj(int seat) {
  if (!isSeat(seat)) return;
  auto& list = _m_arrOutMj[static_cast<std::size_t>(seat - 1)];
  if (list.empty()) return;
  list.back()->removeFromParent();
  list.pop_back();
  if (pointSprite) {
    pointSprite->removeFromParent();
    // Dropped as well as removed, so the table has no pointer until the next discard makes one.
    pointSprite.reset();
  }
}

void BgLayer::showTingMark(int seat) {
  if (!isSeat(seat)) return;
  auto mark = engine::Sprite::create(kTingMark);
  mark->setName(fmt::format("ting_mark_{}", seat));
  const float w = kDefine().visibleWidth, h = kDefine().visibleHeight;
  const engine::Size size = mark->getContentSize();
  switch (seat) {
    // The 70 is measured from the table's centre to the mark's near edge: a mark 60 wide has its
    // middle 100 to the right.
    case 2: mark->setPosition(w / 2 + size.width / 2 + 70, h / 2); break;
    case 3: mark->setPosition(w / 2, h / 2 + size.height / 2 + 70); break;
    case 4: mark->setPosition(w / 2 - size.width / 2 - 70, h / 2); break;
    default: mark->setPosition(w / 2, h / 2 - size.height / 2 - 70); break;
  }
  addChild(mark);
}

bool BgLayer::lowerRemainCount() {
  // Only the hand label is asked for: in a hand after a continue the draws of the deal (flower
  // replacements) count too, before any discard record exists.
  if (!_shengyu) return false;
  --_remainCount;
  return true;
}

void BgLayer::refreshRemainPaiCount() {
  if (!lowerRemainCount()) return;
  // Writes the bare count; `shownStartCount` applies only to the number shown at the hand's start.
  writeRemainLabel(_remainCount);
  // Summed afresh over all players at each draw, so a kong laid since the last draw already
  // counts.
  int kongs = 0;
  for (const auto& [seat, player] : m_store->_players) {
    if (player) kongs += player->getGangTimes();
  }
  // The warning's count follows the parity of the kongs laid on the table.
  const int warnAt = kongs % 2 == 0 ? 16 : 17;
  // An exact match, so the toast comes on the draw that reaches the number and not on those after
  // it. With one kong that is the draw leaving 17; with none or two, the draw leaving 16.
  if (_remainCount == warnAt) MJToast::getInstance().show(std::string(kLastTilesToast));
}

// Leaves `_remainCount` alone, so a call here does not lower the count that the hand label shows.
void BgLayer::refreshRemainBareCount() {}

}  // namespace app::rizirave
