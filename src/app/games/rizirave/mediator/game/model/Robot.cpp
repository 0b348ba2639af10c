#include "app/games/rizirave/mediator/game/model/Robot.h"

#include "app/games/rizirave/mediator/game/data/Define.h"

namespace app::rizirave {

Robot::Robot() {
  setName(kName);
  setContentSize(engine::Size(kDefine().visibleWidth, kDefine().visibleHeight));
}

std::shared_ptr<Robot> Robot::create() { return std::make_shared<Robot>(); }

}  // namespace app::rizirave
