#pragma once
// The changzhou state store: the rizirave store, building changzhou seat records, with the
// state of the one-at-a-time message queue that paces this table: its busy flag (an own discard
// made by touch sets it; the queue clears it), the tag of the last hand-back, and the own-discard
// mark (set by a touch discard, cleared by that discard's echo, so the echo takes no second tile).
#include <string>

#include "app/games/doziriruzid/mediator/game/data/Player.h"
#include "app/games/rizirave/proxy/MjProxy.h"

namespace app::doziriruzid {

class MjProxy : public rizirave::MjProxy {
 public:
  static constexpr double kIdleDelay = 0.1;  // from the last hand-back to the busy flag's clearing

  // The changzhou store in use, or null (none installed, or another tree's).
  static MjProxy* current();

  std::shared_ptr<rizirave::Player> newPlayer() const override { return std::make_shared<Player>(); }

  bool getIsOnAction() const { return m_isOnAction; }
  void setIsOnAction(bool busy) { m_isOnAction = busy; }
  bool getIsPlayMahjong() const { return m_isPlayMahjong; }
  void setIsPlayMahjong(bool marked) { m_isPlayMahjong = marked; }
  // The tag of the last hand-back that named one; "" before the first.
  const std::string& getCurrentAction() const { return m_currentAction; }

  // A step of the table is over and hands control back to the queue: the tag (when given) is
  // kept as the current action, and the busy flag clears 0.1 s later on the current game layer
  // (at once with none).
  virtual void runPopAllMsgCache(const std::string& tag = {});

 private:
  bool m_isOnAction = false;
  bool m_isPlayMahjong = false;
  std::string m_currentAction;
};

}  // namespace app::doziriruzid
