#include "app/games/rizirave/RIZIRAVEConfig.h"

#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/init.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/model/OpponentRules.h"
#include "app/games/rizirave/proxy/MjProxy.h"

namespace app::rizirave {

void RIZIRAVEConfig::load() {
  // The message-id tables exist before the mediator builds its processor.
  initMj();
  MjProxy::releaseInstance();
  MjProxy::setFactory({});
  MjMediator::releaseInstance();
  MjMediator::setFactory({});
  OpponentRules::setCurrent(nullptr);
  MJLoadingView::releaseInstance();
  MJToast::releaseInstance();
}

}  // namespace app::rizirave
