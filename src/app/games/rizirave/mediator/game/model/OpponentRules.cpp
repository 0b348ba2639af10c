#include "app/games/rizirave/mediator/game/model/OpponentRules.h"

#include "app/games/rizirave/mediator/game/data/Define.h"

namespace app::rizirave {

const OpponentMeldRows& OpponentRules::rowsOf(const OpponentSeatTable& table) const {
  const OpponentMeldRows* own = table.seat == Define::site_right   ? rightRows
                                : table.seat == Define::site_other ? otherRows
                                : table.seat == Define::site_left  ? leftRows
                                                                   : nullptr;
  return own != nullptr ? *own : table.rows;
}

const OpponentRules& OpponentRules::rizirave() {
  static const OpponentRules kRules{};
  return kRules;
}

}  // namespace app::rizirave
