#include "app/games/doziriruzid/proxy/MjProxy.h"

#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"

namespace app::doziriruzid {

MjProxy* MjProxy::current() { return dynamic_cast<MjProxy*>(rizirave::MjProxy::current()); }

void MjProxy::runPopAllMsgCache(const std::string& tag) {
  if (!tag.empty()) m_currentAction = tag;
  rizirave::MjMediator* mediator = rizirave::MjMediator::current();
  rizirave::GameLayer* table = mediator ? mediator->getGameLayer() : nullptr;
  if (table == nullptr) {
    m_isOnAction = false;
    return;
  }
  // The store may be replaced before the delay ends: clear only the one that asked.
  std::weak_ptr<rizirave::MjProxy> self = weakInstance();
  table->scheduleOnce(
      [self, asked = this] {
        auto store = self.lock();
        if (store.get() == asked) asked->m_isOnAction = false;
      },
      kIdleDelay);
}

}  // namespace app::doziriruzid
