#pragma once
// The opponent seat as the right seat (seat 2), a column along the right edge going up from its melds:
// PlayerOpponent with that seat's table. A table's rules other than the xuzhou ones come in
// as data (the changzhou table passes its own).
#include <memory>
#include <utility>

#include "app/games/rizirave/mediator/game/model/PlayerOpponent.h"

namespace app::rizirave {

class PlayerRight final : public PlayerOpponent {
 public:
  static constexpr const char* kName = "PlayerRight";

  static std::shared_ptr<PlayerRight> create(MjProxy& store, std::weak_ptr<SeatTableRoot> root,
                                             const OpponentRules& rules = OpponentRules::rizirave()) {
    return std::make_shared<PlayerRight>(store, std::move(root), rules);
  }
  PlayerRight(MjProxy& store, std::weak_ptr<SeatTableRoot> root, const OpponentRules& rules)
      : PlayerOpponent(store, OpponentSeatTable::right(), rules, std::move(root)) {}
};

}  // namespace app::rizirave
