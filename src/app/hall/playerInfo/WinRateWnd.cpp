#include "app/hall/playerInfo/WinRateWnd.h"

#include <nlohmann/json.hpp>

#include "app/hall/playerInfo/PlayerInfoDataManger.h"
#include "app/hall/playerInfo/RecordText.h"

namespace app {

WinRateWnd::WinRateWnd() : RankListWnd("hall/winRate", "hall/winRate_rank_item") {}

const engine::Json& WinRateWnd::rows() const { return kPlayerInfoDataManger().winRateRankRecord(); }

void WinRateWnd::fillRow(engine::ui::Widget& row, const engine::Json& data, int position) {
  setLabel(row, "lab_num", std::to_string(position));
  setLabel(row, "lab_game", RecordText::field(data, "gaN"));
  setLabel(row, "lab_winNum", RecordText::field(data, "wiN") + "/" + RecordText::field(data, "toN"));
  setLabel(row, "lab_winRate", RecordText::field(data, "wiP") + "%");
}

}  // namespace app
