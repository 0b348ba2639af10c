#pragma once
// The win-rate list (layout "hall/winRate", rows "hall/winRate_rank_item"): per 50004 row
// lab_num its position, lab_game "gaN", lab_winNum "wiN" + "/" + "toN", lab_winRate "wiP" + "%".
#include "app/hall/playerInfo/RankListWnd.h"

namespace app {

class WinRateWnd : public RankListWnd {
 public:
  static constexpr const char* kClassName = "WinRateWnd";
  const char* getClassName() const override { return kClassName; }

  WinRateWnd();

 protected:
  const engine::Json& rows() const override;
  void fillRow(engine::ui::Widget& row, const engine::Json& data, int position) override;
};

}  // namespace app
