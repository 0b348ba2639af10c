#pragma once
// The opponent seat as the left seat (seat 4), a column along the left edge going down from its melds:
// PlayerOpponent with that seat's table. A table's rules other than the xuzhou ones come in
// as data (the changzhou table passes its own).
#include <memory>
#include <utility>

#include "app/games/rizirave/mediator/game/model/PlayerOpponent.h"

namespace app::rizirave {

class PlayerLeft final : public PlayerOpponent {
 public:
  static constexpr const char* kName = "PlayerLeft";

  static std::shared_ptr<PlayerLeft> create(MjProxy& store, std::weak_ptr<SeatTableRoot> root,
                                            const OpponentRules& rules = OpponentRules::rizirave()) {
    return std::make_shared<PlayerLeft>(store, std::move(root), rules);
  }
  PlayerLeft(MjProxy& store, std::weak_ptr<SeatTableRoot> root, const OpponentRules& rules)
      : PlayerOpponent(store, OpponentSeatTable::left(), rules, std::move(root)) {}
};

}  // namespace app::rizirave
