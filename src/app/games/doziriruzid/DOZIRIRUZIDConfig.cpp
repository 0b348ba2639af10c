/*
 * Switches the shared rizirave singletons and rule slots over to this game.
 */
#include "app/games/doziriruzid/DOZIRIRUZIDConfig.h"

#include "app/games/doziriruzid/DoziriruzidRules.h"
#include "app/games/doziriruzid/mediator/MjMediator.h"
#include "app/games/doziriruzid/mediator/game/model/DoziriruzidOpponents.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/init.h"

namespace app::doziriruzid {

void DOZIRIRUZIDConfig::load() {
  rizirave::initMj();
  // Each old instance goes before its factory is set, so the next first use builds this game's
  // kind rather than finding the last visit's object.
  rizirave::MjProxy::releaseInstance();
  rizirave::MjProxy::setFactory([] { return std::make_shared<MjProxy>(); });
  rizirave::MjMediator::releaseInstance();
  rizirave::MjMediator::setFactory([] { return std::make_shared<MjMediator>(); });
  // The slots keep bare addresses; the records behind them are function-local statics, so the
  // pointers stay valid after load returns.
  rizirave::OpponentRules::setCurrent(&opponentRules());
  rizirave::SeatRules::setCurrent(&seatRules());
  rizirave::TableRules::setCurrent(&tableRules());
  HandResultRules::setCurrent(&handResultRules());
}

}  // namespace app::doziriruzid
