#pragma once
// The bean ranking (layout "hall/fortuneRank", rows "hall/fortune_rank_item"): the player's own
// row in `pan_self` (lab_num the place "ra", "未上榜" for -1 or a place that is no integer), then
// the merged rows of the three pages. Each row: lab_num, lab_nick "usN", lab_bean "ca" as money
// text, and in img_icon the medal of places 1-3 ("hall/Common/rank_icon<n>.png"; hidden for any
// other place). The own row's medal follows "ra", the list's the position.
#include "app/hall/playerInfo/RankListWnd.h"

namespace app {

class FortuneRankWnd : public RankListWnd {
 public:
  static constexpr const char* kClassName = "FortuneRankWnd";
  const char* getClassName() const override { return kClassName; }

  FortuneRankWnd();

  void onInit() override;

  // The medal picture of a place, or "" for none.
  static std::string medal(long long place);

 protected:
  const engine::Json& rows() const override;
  void fillRow(engine::ui::Widget& row, const engine::Json& data, int position) override;

 private:
  void fillLine(engine::ui::Widget& row, const engine::Json& data, const std::string& place, long long medalPlace);
};

}  // namespace app
