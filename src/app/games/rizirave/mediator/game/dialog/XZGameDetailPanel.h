#pragma once
// The detail panel under the xuzhou rule (game 10007): the same panel as GameDetailPanel, with
// the xuzhou lines. When the hand has a winner each of the winner's scoring items gives
// "<name> <value><unit>", the unit "倍底注" for "自摸" and "点炮", "番" for every other item
// (nothing is left out or renamed; the extra items are not shown). Then the pao bet: a seat
// whose beans are 0 shows the single line "下<bet>嘴" when it bet, else one empty line; a seat
// that won or paid and bet gets "下<bet>嘴 " (a trailing blank) before the scoring lines.
#include "app/games/rizirave/mediator/game/dialog/GameDetailPanel.h"

namespace app::rizirave {

class XZGameDetailPanel : public GameDetailPanel {
 public:
  using GameDetailPanel::GameDetailPanel;
  static std::shared_ptr<XZGameDetailPanel> create(const MjProxy& store);
  const char* getTypeName() const override { return "XZGameDetailPanel"; }

 protected:
  std::vector<std::string> detailLines(const LineInput& in) const override { return xuzhouLines(in); }
};

}  // namespace app::rizirave
