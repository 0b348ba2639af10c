#pragma once
// The opponent seat as the opposite seat (seat 3), a row along the top edge going left from its melds:
// PlayerOpponent with that seat's table. A table's rules other than the xuzhou ones come in
// as data (the changzhou table passes its own).
#include <memory>
#include <utility>

#include "app/games/rizirave/mediator/game/model/PlayerOpponent.h"

namespace app::rizirave {

class PlayerOther final : public PlayerOpponent {
 public:
  static constexpr const char* kName = "PlayerOther";

  static std::shared_ptr<PlayerOther> create(MjProxy& store, std::weak_ptr<SeatTableRoot> root,
                                             const OpponentRules& rules = OpponentRules::rizirave()) {
    return std::make_shared<PlayerOther>(store, std::move(root), rules);
  }
  PlayerOther(MjProxy& store, std::weak_ptr<SeatTableRoot> root, const OpponentRules& rules)
      : PlayerOpponent(store, OpponentSeatTable::other(), rules, std::move(root)) {}
};

}  // namespace app::rizirave
