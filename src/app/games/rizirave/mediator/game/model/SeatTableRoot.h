#pragma once
// What the seats call of the table root (the game layer): the wild-tile reveal, the wall
// counters of its background layer, the action clips and win marks at a seat's spot, the
// flower-number hook, the flower displays, and the resync request that the root passes to the mediator.
//
// The game layer implements it and hands itself, through the play layer, to each seat; a seat
// keeps it weakly and never looks for it up its parent chain. Every call is made on the frame
// thread.
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace app::rizirave {

class SeatTableRoot {
 public:
  virtual ~SeatTableRoot() = default;

  // The wild tile's reveal above the table.
  virtual void showLaiziMj() = 0;
  // One tile taken from the wall: the xuzhou counter (game id 10007) and the other games'.
  virtual void refreshRemainPaiCount() = 0;
  virtual void refreshRemainChangzhouPaiCount() = 0;
  // The named clip of the action animation at the seat's spot for `seconds`; the clip node, or
  // null when none plays.
  virtual engine::NodePtr on_payerAction(std::string_view clip, double seconds, int seat) = 0;
  // The discarder's mark at that seat's spot.
  virtual void on_dianpaoAction(int seat) = 0;
  // The win mark at (x, y), one second later.
  virtual void on_playerHU(float x, float y) = 0;
  // A change of the shown flower count (nothing is drawn for it at this table).
  virtual void on_showFlowerNumber(int n) = 0;
  // A seat's whole flower list into its flower display (nothing for a seat without one).
  virtual void refreshFlower(int /*seat*/, const std::vector<int>& /*flowers*/) {}
  // The seat's state no longer matches the server's: the reconnect notice and a resync (30005).
  virtual void requestResumeGame() = 0;
};

}  // namespace app::rizirave
