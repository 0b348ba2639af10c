#pragma once
// The grade list (layout "hall/grade", rows "hall/grade_rank_item"): per 50006 row lab_num its
// position, lab_game "gaN", lab_exp "ex", lab_title "leT". The tip button `btn_tip` slides the
// explanation GradeIntroduceWnd in from the right.
#include "app/hall/playerInfo/RankListWnd.h"

namespace app {

class GradeWnd : public RankListWnd {
 public:
  static constexpr const char* kClassName = "GradeWnd";
  const char* getClassName() const override { return kClassName; }

  GradeWnd();

  void onInit() override;

 protected:
  const engine::Json& rows() const override;
  void fillRow(engine::ui::Widget& row, const engine::Json& data, int position) override;
};

}  // namespace app
