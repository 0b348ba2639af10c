#pragma once
// The own side's requests and deal end as a stand-in table root passes them on: raised on the
// table bus the way the real root raises them, so a fixture's listeners write down what a seat,
// the action bar or the overlay asked of the root.
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace app::rizirave::test {

class BusRaisingRoot : public SeatTableRoot {
 public:
  void sendDiscard(int tile) override { raise({std::int64_t{31002}, std::int64_t{tile}}); }
  void sendAction(const ActionAnswer& answer) override {
    std::vector<MjEventValue> args{std::int64_t{31004}, std::int64_t{answer.actionId}, std::int64_t{answer.result},
                                   MjEventValue{}};
    if (answer.tile) args[3] = std::int64_t{*answer.tile};
    if (answer.tiles) args.emplace_back(*answer.tiles);
    raise(std::move(args));
  }
  void sendTrusteeship(int flag) override { raise({std::int64_t{30008}, std::int64_t{flag}}); }
  void ownDealEnded() override { kVAViroru().dispatchCustomEvent(MJ_EVENT::GAME_distrubuteEnd); }

 private:
  static void raise(std::vector<MjEventValue> args) {
    kVAViroru().dispatchCustomEvent(MJ_EVENT::MSG_SEND, std::move(args));
  }
};

}  // namespace app::rizirave::test
