/*
 * Lists the cached grade records through the two hooks of RankListWnd: rows() names the array and
 * fillRow() writes one record into a row's labels. A button opens the explanation window.
 */
#include "app/hall/playerInfo/GradeWnd.h"

#include <nlohmann/json.hpp>

#include "app/hall/common/GameConst.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/playerInfo/GradeIntroduceWnd.h"
#include "app/hall/playerInfo/PlayerInfoDataManger.h"
#include "app/hall/playerInfo/RecordText.h"

namespace app {

GradeWnd::GradeWnd() : RankListWnd("hall/grade", "hall/grade_rank_item") {}

void GradeWnd::onInit() {
  RankListWnd::onInit();
  // The handler captures nothing, so it does not depend on this window's state.
  bindButton("btn_tip", [] { UIManager::getInstance().pushWndwithAnim<GradeIntroduceWnd>(TRAN_RIGHT_TO_LEFT); });
}

const engine::Json& GradeWnd::rows() const { return kPlayerInfoDataManger().gradeRankRecord(); }

// The number shown is the position passed in, not a field of the record.
void GradeWnd::fillRow(engine::ui::Widget& row, const engine::Json& data, int position) {
  setLabel(row, "lab_num", std::to_string(position));
  setLabel(row, "lab_game", RecordText::field(data, "gaN"));
  setLabel(row, "lab_exp", RecordText::field(data, "ex"));
  setLabel(row, "lab_title", RecordText::field(data, "leT"));
}

}  // namespace app
