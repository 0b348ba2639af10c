// The opponent seat's melds: the strip beside the hidden hand and the meld records.
#include <algorithm>

#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/mediator/game/model/PlayerOpponent.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"

namespace app::rizirave {

namespace {

using engine::Vec2;
using MeldZ = OpponentSeatTable::MeldZ;

// Meld tiles are named by their place (the fourth tile "meld_4").
constexpr const char* kPlaceNames[] = {"meld_1", "meld_2", "meld_3", "meld_4"};

int seatOf(const MjProxy& store, std::int64_t userId) { return store.getPlayerIndexById(userId); }

}  // namespace

bool PlayerOpponent::drawActionMajiang(const ActionData& record, int type, const std::vector<int>& tiles, bool recovery,
                                       std::optional<std::int64_t> giver, int taken) {
  // A chi is drawn from its first three entries, so it needs that many; a peng or gang uses just
  // the first tile, and one entry is enough.
  const bool usable = !tiles.empty() && std::all_of(tiles.begin(), tiles.end(), isTile) &&
                      (type != Define::action_chi || tiles.size() >= 3);
  if (!usable) {
    Log::i(m_table.typeName, "drawActionMajiang: no usable tile list for the meld of type", type, "tiles",
           tiles.size());
    return false;
  }
  // A snapshot's added gang has no earlier peng on the strip to extend, so it is drawn whole, as
  // an exposed gang.
  if (recovery && type == Define::action_jiaGang) type = Define::action_mingGang;
  switch (type) {
    case Define::action_chi:
    case Define::action_peng: drawActionThree(record, tiles, type, giver, taken); break;
    case Define::action_mingGang:
    case Define::action_anGang: drawActionFour(record, tiles, type, giver); break;
    // Returns before addMeld below, because drawAddedGang updates the existing peng's record
    // itself instead of adding a second meld.
    case Define::action_jiaGang: drawAddedGang(tiles.front()); return true;
    default:
      Log::i(m_table.typeName, "drawActionMajiang: not a meld type", type);
      return false;
  }
  if (Player* p = player()) p->addMeld(tiles, type, seatOf(*m_store, giver.value_or(record.lastPlayUserId)));
  return true;
}

int PlayerOpponent::getChiActionIndex(const std::vector<int>& tiles, int taken) const {
  // The claimed tile's position in the run picks the index: 22 taken into {21, 22, 23} gives
  // chiIndex[1]. A tile not in the run, such as 0, gives chiMiss.
  for (std::size_t i = 0; i < 3 && i < tiles.size(); ++i) {
    if (tiles[i] == taken) return m_table.chiIndex[i];
  }
  return m_table.chiMiss;
}

int PlayerOpponent::providerIndex(const ActionData& record, int type, const std::vector<int>& tiles,
                                  std::optional<std::int64_t> giver, int taken) const {
  const bool chi = type == Define::action_chi;
  int p = 0;
  // Three sources, in this order: the upper hand where the rules fix it for a chi; the record,
  // when no giver was passed; otherwise the giver. A snapshot chi with a known claimed tile goes
  // by that tile's place in the run, and without one by the giver's seat.
  if (chi && m_rules.chiAtUpperHand) {
    p = m_table.upperHand;
  } else if (!giver) {
    p = chi ? getChiActionIndex(record.cbCards, record.actionCard) : seatOf(*m_store, record.lastPlayUserId);
  } else {
    p = chi && taken != 0 ? getChiActionIndex(tiles, taken) : seatOf(*m_store, *giver);
  }
  // The seat itself, and a giver who is not seated, lie as the first row.
  if (p == seat() || p == 0) p = 1;
  return p;
}

Vec2 PlayerOpponent::meldBase(int meldNumber) const {
  // Melds count from 1: the first lies at the meld start and the third two pitches on. A number of
  // 0 is treated as 1.
  const float d = m_table.meldPitch * static_cast<float>(std::max(meldNumber, 1) - 1);
  return at(m_table.meldStart(kDefine()) + m_table.dir * d);
}

const PlayerOpponent::ThreeEntry* PlayerOpponent::newestEntry(int tile) const {
  // Searched from the back, so of two entries starting with the same tile the later one wins. The
  // result points into the vector and must be used before the next push_back.
  for (auto it = _actionThreeArray.rbegin(); it != _actionThreeArray.rend(); ++it) {
    if (it->mj == tile) return &*it;
  }
  return nullptr;
}

void PlayerOpponent::addMeldTile(const engine::NodePtr& tile, const char* name, Vec2 position, int z, int tag) {
  tile->setAnchorPoint(m_table.meldAnchor);
  tile->setPosition(position);
  tile->setName(name);
  if (tag >= 0) tile->setTag(tag);
  addChild(tile, z);
}

void PlayerOpponent::drawActionThree(const ActionData& record, const std::vector<int>& tiles, int type,
                                     std::optional<std::int64_t> giver, int taken) {
  const int p = providerIndex(record, type, tiles, giver, taken);
  const Player* pl = player();
  const int a = pl != nullptr ? pl->getActionTimes() : 1;
  const int g = pl != nullptr ? pl->getGangTimes() : 0;
  // Leaves room in z between melds: the first meld without gangs gets base 5 and tiles at 5, 6 and
  // 7, the second 8 to 10. A second meld that is the first gang gets base 11.
  const int base = 2 + 3 * (a + g);
  const OpponentMeldRow& row = m_table.row(p, m_rules.rowsOf(m_table));
  const Vec2 origin = meldBase(a);
  const bool chi = type == Define::action_chi;
  for (int i = 0; i < 3; ++i) {
    const int value = chi ? tiles[static_cast<std::size_t>(i)] : tiles.front();
    engine::NodePtr tile = i == row.sideways ? makeSidewaysTile(value) : makeFaceTile(value);
    int z = 0;
    if (m_table.meldZ == MeldZ::Base) z = base + i;
    // Runs the other way: the first meld gets 13, 12, 11 and the second 10, 9, 8.
    if (m_table.meldZ == MeldZ::Falling) z = 16 - 3 * a - i;
    // The middle tile of a peng or gang is tagged 150 plus its value, so a peng of 25 gets 175.
    // Both the fourth tile of a gang and a later added gang find their place by that tag; a chi
    // gets none, as it cannot grow.
    addMeldTile(tile, kPlaceNames[i], origin + row.places[static_cast<std::size_t>(i)], z,
                i == 1 && !chi ? kMeldTagBase + value : -1);
  }
  ThreeEntry entry;
  entry.mj = tiles.front();
  entry.playerIndex = p;
  // With base z the entry keeps the meld's z base, which the gang code reads back to stack further
  // tiles on the same meld.
  entry.actionTimes = m_table.meldZ == MeldZ::Base ? base : std::max(0, a - g);
  _actionThreeArray.push_back(entry);
}

void PlayerOpponent::drawActionFour(const ActionData& record, const std::vector<int>& tiles, int type,
                                    std::optional<std::int64_t> giver) {
  const int c = tiles.front();
  if (type == Define::action_anGang) {
    // The backs come first because the face is placed from the tagged middle one, raised by
    // gangFaceLift.
    drawActionThreeGang(c);
    engine::Node* middle = getChildByTag(kMeldTagBase + c);
    if (middle == nullptr) {
      Log::i(m_table.typeName, "drawActionThree 没找到 " + std::to_string(c) + " 的tag值");
      return;
    }
    int z = m_table.gangFaceZ;
    if (m_table.meldZ == MeldZ::Base) {
      const ThreeEntry* entry = newestEntry(c);
      z += entry != nullptr ? entry->actionTimes : 0;
    }
    addMeldTile(makeFaceTile(c), kGangFaceName, middle->getPosition() + Vec2(0, m_table.gangFaceLift), z);
    return;
  }
  // An exposed gang is a three-tile base plus one. The base has to be drawn first, since it sets
  // the tag and the entry used below.
  drawActionThree(record, tiles, Define::action_mingGang, giver, 0);
  engine::Node* middle = getChildByTag(kMeldTagBase + c);
  if (middle == nullptr) {
    Log::i(m_table.typeName, "drawActionThree 没找到 " + std::to_string(c) + " 的tag值");
    return;
  }
  const int p = providerIndex(record, Define::action_mingGang, tiles, giver, 0);
  const OpponentMeldRow& row = m_table.row(p, m_rules.rowsOf(m_table));
  // Subtracting the middle tile's own offset recovers the meld's origin, so the fourth tile's
  // offset can be applied to it. The row is the one the base used, as providerIndex gets the same
  // arguments.
  const Vec2 origin = middle->getPosition() - row.places[1];
  int z = row.fourthZ;
  if (m_table.meldZ == MeldZ::Base) {
    const ThreeEntry* entry = newestEntry(c);
    z += entry != nullptr ? entry->actionTimes : 0;
  }
  if (m_table.meldZ == MeldZ::Falling) z += middle->getLocalZOrder();
  addMeldTile(makeSidewaysTile(c), kPlaceNames[3], origin + row.fourth, z);
}

void PlayerOpponent::drawActionThreeGang(int tile) {
  const Player* pl = player();
  const int a = pl != nullptr ? pl->getActionTimes() : 1;
  const int g = pl != nullptr ? pl->getGangTimes() : 0;
  const int base = 2 + 3 * (a + g);
  const Vec2 origin = meldBase(a);
  for (std::size_t i = 0; i < 3; ++i) {
    auto back = engine::Sprite::create(m_table.stackFrame);
    back->setAnchorPoint(m_table.gangBackAnchor);
    back->setPosition(origin + m_table.gangBacks[i]);
    back->setName(kGangBackName);
    if (i == 1) back->setTag(kMeldTagBase + tile);
    addChild(back, m_table.gangBackZ[i] + (m_table.meldZ == MeldZ::Base ? base : 0));
  }
  // An entry is needed here only for its z base, so other z schemes add none. Index 0 marks that
  // no provider was involved.
  if (m_table.meldZ == MeldZ::Base) _actionThreeArray.push_back(ThreeEntry{tile, 0, base});
}

void PlayerOpponent::drawAddedGang(int tile) {
  engine::Node* middle = getChildByTag(kMeldTagBase + tile);
  if (middle == nullptr) {
    Log::i(m_table.typeName, "added gang without a peng of", tile, "- nothing drawn");
    return;
  }
  if (_actionThreeArray.empty()) {
    Log::i(m_table.typeName, "没有碰牌不能加杠");
    return;
  }
  // The peng's recorded provider selects the row again, so the added tile follows the layout in
  // which the peng was drawn; without an entry, or with index 0, the first row is used.
  const ThreeEntry* entry = newestEntry(tile);
  int p = entry != nullptr ? entry->playerIndex : 1;
  if (p == 0) p = 1;
  const OpponentMeldRow& row = m_table.row(p, m_rules.rowsOf(m_table));
  const Vec2 origin = middle->getPosition() - row.places[1];
  int z = row.addedZ;
  if (m_table.meldZ == MeldZ::Base) z += entry != nullptr ? entry->actionTimes : 0;
  if (m_table.meldZ == MeldZ::Falling) z += middle->getLocalZOrder();
  addMeldTile(makeSidewaysTile(tile), kPlaceNames[3], origin + row.addedFourth, z);
  // Reached only once the tile is drawn; the early returns above leave the player's record
  // untouched.
  if (Player* p2 = player()) p2->addJiaGang(tile);
}

}  // namespace app::rizirave
