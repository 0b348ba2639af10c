#pragma once
// The changzhou seat record: the rizirave one, except that a seat without a pao bet reads 0.
#include "app/games/rizirave/mediator/game/data/Player.h"

namespace app::doziriruzid {

class Player : public rizirave::Player {
 protected:
  int defaultPaoNum() const override { return 0; }
};

}  // namespace app::doziriruzid
