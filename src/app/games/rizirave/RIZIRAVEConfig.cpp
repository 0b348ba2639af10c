/*
 * Returns the game's shared state to its starting point before a table visit: instances are
 * released, factories emptied and the current rules replaced. A game type built on this one can
 * call load first and then put its own rules on top.
 */
#include "app/games/rizirave/RIZIRAVEConfig.h"

#include "app/games/common/wnd/mj/HandResultRules.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/init.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/model/OpponentRules.h"
#include "app/games/rizirave/mediator/game/model/SeatRules.h"
#include "app/games/rizirave/proxy/MjProxy.h"

namespace app::rizirave {

void RIZIRAVEConfig::load() {
  // The message-id tables exist before the mediator builds its processor.
  initMj();
  MjProxy::releaseInstance();
  // Releasing the store alone would leave another type's factory to build the next one, so the
  // factory is emptied too; the mediator below is treated alike.
  MjProxy::setFactory({});
  MjMediator::releaseInstance();
  MjMediator::setFactory({});
  OpponentRules::setCurrent(nullptr);
  SeatRules::setCurrent(nullptr);
  // Both rule records are function-local statics, so these pointers stay valid after load returns.
  TableRules::setCurrent(&tableRules());
  HandResultRules::setCurrent(&handResultRules());
  MJLoadingView::releaseInstance();
  MJToast::releaseInstance();
}

const TableRules& RIZIRAVEConfig::tableRules() {
  static const TableRules rules = [] {
    TableRules r;
    r.drawCounter = WallCounter::remain;
    r.flowerCounter = WallCounter::remain;
    r.whiteStandsInForWild = true;
    r.xzVoices = true;
    r.kongRollsDice = true;
    r.paoPeiShow = true;
    r.longDetailLines = true;
    r.revealsIndicator = true;
    r.revealLabel = RevealLabel::fanpai;
    return r;
  }();
  return rules;
}

const HandResultRules& RIZIRAVEConfig::handResultRules() {
  static const HandResultRules rules{false, false, "配子:", true};
  return rules;
}

}  // namespace app::rizirave
