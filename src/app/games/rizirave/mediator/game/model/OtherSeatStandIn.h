#pragma once
// An opponent seat, as a stand-in until the opponent seats are built: an empty node that keeps
// the seat protocol's calls it gets, lowers the wall counter for each tile it takes, and lands a
// discard from its side of the table 0.2 s after `playMj`, so the table plays on. It draws no
// tile. `makeOtherSeat` (PlayerSeat.h) makes one for seats 2-4.
#include <memory>
#include <string>
#include <vector>

#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "engine/scene/Node.h"

namespace app::rizirave {

class OtherSeatStandIn : public engine::Node, public OtherSeat {
 public:
  static constexpr double kPutDownDelay = 0.2;

  OtherSeatStandIn(int seat, std::weak_ptr<SeatTableRoot> table);
  const char* getTypeName() const override { return "OtherSeatStandIn"; }

  engine::Node& seatNode() override { return *this; }
  void distrMj() override { record("distrMj"); }
  void getTheNewMj(int tile) override;
  void gameEndMingPai(const std::vector<int>& closeCards, int lastCard) override;
  void playMj(int tile) override;
  void handleOtherAction(const ActionData& action) override;
  void recoveryMj() override { record("recoveryMj"); }
  void videoGetTheNewMj(int tile) override;
  void gameVideoMingPai(const std::vector<int>& closeCards, int second) override;

  int seat() const { return m_seat; }
  // The calls, each as its name and arguments ("playMj 23").
  const std::vector<std::string>& calls() const { return m_calls; }

 private:
  void record(std::string call) { m_calls.push_back(std::move(call)); }
  void lowerWall();

  int m_seat;
  std::weak_ptr<SeatTableRoot> m_table;
  std::vector<std::string> m_calls;
};

}  // namespace app::rizirave
