/*
 * Draws one row per best hand: texts, flower sprites, then the hand with its wild tiles first and
 * the winning tile set apart. fillRow hands the two panels to addFlowers and addTiles, which place
 * children from left to right at the panel's middle height. Entries that are no valid flower or
 * tile are logged and skipped, so a bad record still shows the rest.
 */
#include "app/hall/playerInfo/MostPokerTypeWnd.h"

#include <nlohmann/json.hpp>

#include "app/games/common/mj/MjFace.h"
#include "app/games/common/mj/TileValue.h"
#include "app/common/Log.h"
#include "app/hall/playerInfo/MjRecordTile.h"
#include "app/hall/playerInfo/PlayerInfoDataManger.h"
#include "app/hall/playerInfo/RecordText.h"
#include "engine/scene/Sprite.h"

namespace app {

namespace {

constexpr const char* kTag = "MostPokerTypeWnd";

// Turns text, null and other non-integers into 0 instead of letting get<int>() throw on them.
int tileValue(const engine::Json& value) {
  if (value.is_number_integer()) return value.get<int>();
  return 0;
}

}  // namespace

MostPokerTypeWnd::MostPokerTypeWnd() : RankListWnd("hall/pokerType", "hall/pokerType_rank_item") {}

const engine::Json& MostPokerTypeWnd::rows() const { return kPlayerInfoDataManger().pokerTypeRankRecord(); }

// Keeps the incoming order inside each group: with wild 15, the tiles 11, 15, 23, 15 become 15,
// 15, 11, 23. A wild of 0 means none, so nothing moves. Input that is no array gives an empty
// hand.
std::vector<int> MostPokerTypeWnd::orderedTiles(const engine::Json& tiles, int wild) {
  std::vector<int> wilds;
  std::vector<int> others;
  if (!tiles.is_array()) return wilds;
  for (const engine::Json& entry : tiles) {
    const int value = tileValue(entry);
    if (!isTile(value)) {
      Log::i(kTag, "not a tile, skipped", entry.dump());
      continue;
    }
    (wild != 0 && value == wild ? wilds : others).push_back(value);
  }
  wilds.insert(wilds.end(), others.begin(), others.end());
  return wilds;
}

void MostPokerTypeWnd::fillRow(engine::ui::Widget& row, const engine::Json& data, int /*position*/) {
  setLabel(row, "lab_game", RecordText::field(data, "gaN"));
  setLabel(row, "lab_fan", RecordText::field(data, "maD") + "番");
  setLabel(row, "lab_time", RecordText::field(data, "maDT"));
  if (auto* flowers = dynamic_cast<engine::ui::Widget*>(row.findByName("pan_flower"))) {
    const engine::Json* list = RecordText::list(data, "fl");
    if (list) addFlowers(*flowers, *list);
  }
  if (auto* hand = dynamic_cast<engine::ui::Widget*>(row.findByName("pan_poker"))) addTiles(*hand, data);
}

void MostPokerTypeWnd::addFlowers(engine::ui::Widget& panel, const engine::Json& flowers) {
  const float middle = panel.getContentSize().height / 2;
  int i = 0;
  for (const engine::Json& entry : flowers) {
    const char* frame = mjFlowerFrame(tileValue(entry));
    if (frame == nullptr) {
      Log::i(kTag, "not a flower, skipped", entry.dump());
      continue;
    }
    auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // Counted only for a flower that is drawn, so skipped entries leave no gap. The first sprite
    // sits one sprite width in, the second two.
    ++i;
    sprite->setPosition(static_cast<float>(i) * sprite->getContentSize().width, middle);
    panel.addChild(sprite);
  }
}

void MostPokerTypeWnd::addTiles(engine::ui::Widget& panel, const engine::Json& data) {
  const int wild = static_cast<int>(RecordText::integer(data, "la").value_or(0));
  const float middle = panel.getContentSize().height / 2;
  auto place = [&](int value, float x) {
    auto tile = MjRecordTile::create(value);
    tile->setPosition(x, middle);
    // The mark is stretched to the tile's size and added to the tile, so it moves with it. The
    // winning tile gets one too when it equals the wild value.
    if (wild != 0 && value == wild) {
      auto mark = engine::Sprite::createWithSpriteFrameName(kWildMark);
      const engine::Size size = mark->getContentSize();
      if (size.width > 0 && size.height > 0) {
        mark->setScale(MjRecordTile::kWidth / size.width, MjRecordTile::kHeight / size.height);
      }
      mark->setName("wild_mark");
      tile->addChild(mark);
    }
    panel.addChild(tile);
  };
  const engine::Json* list = RecordText::list(data, "ca");
  // A missing list is passed on as a null value, which orderedTiles turns into no tiles.
  const std::vector<int> tiles = orderedTiles(list ? *list : engine::Json(), wild);
  int i = 0;
  // Leaves i at the number of tiles placed, which the winning tile's position builds on.
  for (int value : tiles) place(value, kTileStep * static_cast<float>(++i) - kTileShift);

  const int winning = static_cast<int>(RecordText::integer(data, "hu").value_or(0));
  // A missing "hu" also reads as 0 and quietly means no winning tile; any other invalid value is
  // logged below.
  if (winning == 0) return;
  if (!isTile(winning)) {
    Log::i(kTag, "winning tile is no tile, skipped", winning);
    return;
  }
  // Takes the next slot plus a gap: after 13 tiles it stands at 14 steps, less the shift, plus
  // kWinningGap.
  place(winning, kTileStep * static_cast<float>(i + 1) - kTileShift + kWinningGap);
}

}  // namespace app
