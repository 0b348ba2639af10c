/*
 * Shows a ranking list together with the player's own row, both written by fillLine so that they
 * look alike. They differ in the source of the place: the own row reads "ra" from its record,
 * while a list row uses its position. Both sets of data come from the shared data manager.
 */
#include "app/hall/playerInfo/FortuneRankWnd.h"

#include <nlohmann/json.hpp>

#include "app/hall/playerInfo/PlayerInfoDataManger.h"
#include "app/hall/playerInfo/RecordText.h"
#include "engine/ui/ImageView.h"

namespace app {

FortuneRankWnd::FortuneRankWnd() : RankListWnd("hall/fortuneRank", "hall/fortune_rank_item") {}

void FortuneRankWnd::onInit() {
  RankListWnd::onInit();
  auto* self = bindWidget<engine::ui::Widget>("pan_self");
  engine::ui::WidgetPtr row = self ? makeRow() : nullptr;
  // Without the panel or a row only the own line is left out.
  if (!row) return;
  row->setName("self_row");
  const engine::Json& own = kPlayerInfoDataManger().selfFortuneRankRecord();
  // A place that is no integer counts as 0 here, which medal() answers with no picture.
  fillLine(*row, own, RecordText::rank(own, "ra"), RecordText::integer(own, "ra").value_or(0));
  self->addChild(row);
}

// Place 2 gives "hall/Common/rank_icon2.png"; -1, 0 and 4 give "", on which fillLine hides the
// icon.
std::string FortuneRankWnd::medal(long long place) {
  if (place < 1 || place > 3) return {};
  return "hall/Common/rank_icon" + std::to_string(place) + ".png";
}

const engine::Json& FortuneRankWnd::rows() const { return kPlayerInfoDataManger().fortuneRankRecord(); }

void FortuneRankWnd::fillRow(engine::ui::Widget& row, const engine::Json& data, int position) {
  fillLine(row, data, std::to_string(position), position);
}

void FortuneRankWnd::fillLine(engine::ui::Widget& row, const engine::Json& data, const std::string& place,
                              long long medalPlace) {
  setLabel(row, "lab_num", place);
  setLabel(row, "lab_nick", RecordText::field(data, "usN"));
  setLabel(row, "lab_bean", RecordText::money(data, "ca"));
  if (auto* icon = dynamic_cast<engine::ui::ImageView*>(row.findByName("img_icon"))) {
    const std::string picture = medal(medalPlace);
    icon->setVisible(!picture.empty());
    if (!picture.empty()) icon->loadTexture(picture);
  }
}

}  // namespace app
