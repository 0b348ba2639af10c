#pragma once
// What the seats and the own action bar call of the play layer, their parent: the own hand's
// touch input, the own action bar and cancel-ting button, the dragged tile copy, the discard
// voice, the own seat's automatic discard, and the node on which the own seat puts its action
// bar and trusteeship overlay.
//
// The play layer implements it and hands itself to each seat it makes; a seat keeps it weakly
// and never looks for it up its parent chain. Every call is made on the frame thread.
#include <memory>

#include "engine/scene/Node.h"

namespace app::rizirave {

class SeatPlayLayer {
 public:
  virtual ~SeatPlayLayer() = default;

  // The play layer as a node: the own action bar goes on it at z 5 with tag 22, the
  // trusteeship overlay at z 6.
  virtual engine::Node& playLayerNode() = 0;
  // The own hand's touch input on or off; off also drops a dragged copy and lowers a lifted tile.
  virtual void setPlayerTouchEnabled(bool on) = 0;
  // Removes the own action bar (the child with tag 22), if any.
  virtual void removeActionNode() = 0;
  // Removes the cancel-ting button, if shown.
  virtual void removeBuTing() = 0;
  // Shows the cancel-ting button with its left edge at x (y 180, z 5).
  virtual void showBuTing(float x) = 0;
  // Lowers the lifted hand tile and forgets it.
  virtual void setLastMjNormal() = 0;
  // The own seat discards its drawn tile `tile` (after ting: the action bar's pass).
  virtual void autoPlayMj(int tile) = 0;
  // Drops the dragged copy of a hand tile, if any, and makes the last touched tile touch-valid.
  virtual void deleteDragingMj() = 0;
  // The tile's name voice in the speaker's sex (0 man, 1 woman); flowers say nothing.
  virtual void playerSound(int sex, int tile) = 0;
  // The trusteeship overlay on show (`m_RobotNode`), or null.
  virtual engine::NodePtr getRobotNode() const = 0;
  virtual void setRobotNode(engine::NodePtr node) = 0;
};

}  // namespace app::rizirave
