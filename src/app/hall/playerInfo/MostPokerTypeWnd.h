#pragma once
// The best hands (layout "hall/pokerType", rows "hall/pokerType_rank_item"): per 50010 row
// lab_game "gaN", lab_fan "maD" + "番", lab_time "maDT", the flowers in `pan_flower` and the
// hand in `pan_poker`.
//
//   flowers  each value of "fl" in order (i from 1): its flower frame at x = i × the sprite's
//            width, centred in height; values outside 51-58 are skipped (logged).
//   tiles    the values of "ca" equal to the wild tile "la" first, then the others, each in its
//            order; tile i (from 1) an MjRecordTile at x = 34 × i − 12, centred in height; with a
//            wild tile (la not 0) each tile of its value carries the wild mark
//            "#xuanzhonglaizi.png" scaled to 34 × 50. Values that are no tile (outside 11-19,
//            21-29, 31-39, 41-47, 51-58) are skipped (logged) and take no place.
//   winning  with "hu" not 0 (and a tile), one more tile 6 units further: x = 34 × (n + 1) − 12 + 6,
//            marked when it equals a wild tile that is not 0.
// A "fl" or "ca" that is no list counts as absent.
#include <vector>

#include "app/hall/playerInfo/RankListWnd.h"

namespace app {

class MostPokerTypeWnd : public RankListWnd {
 public:
  static constexpr const char* kClassName = "MostPokerTypeWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr float kTileStep = 34;
  static constexpr float kTileShift = 12;
  static constexpr float kWinningGap = 6;
  static constexpr const char* kWildMark = "xuanzhonglaizi.png";

  MostPokerTypeWnd();

  // The hand's tiles in showing order (wild tiles first), invalid values dropped.
  static std::vector<int> orderedTiles(const engine::Json& tiles, int wild);

 protected:
  const engine::Json& rows() const override;
  void fillRow(engine::ui::Widget& row, const engine::Json& data, int position) override;

 private:
  static void addFlowers(engine::ui::Widget& panel, const engine::Json& flowers);
  static void addTiles(engine::ui::Widget& panel, const engine::Json& data);
};

}  // namespace app
