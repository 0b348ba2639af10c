/*
 * Plugs this game's table root, socket processor and pacer into the base mediator through its
 * overridden hooks. Root and processor get the same pacer, so a record held by one is moved on by
 * the other.
 */
#include "app/games/doziriruzid/mediator/MjMediator.h"

#include "app/games/doziriruzid/mediator/game/GameLayer.h"
#include "app/games/doziriruzid/proxy/MjGameSocketProcesser.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/Toast.h"

namespace app::doziriruzid {

// The pacer's constructor only stores the reference, so nothing is called on the mediator while it
// is still being built.
MjMediator::MjMediator() : m_pacer(*this) {}

MjMediator::~MjMediator() {
  // The root's timers ask the pacer, which goes with this object: the root leaves the scene
  // first (its timers with it).
  if (rizirave::GameLayer* root = getGameLayer()) root->removeFromParent();
}

void MjMediator::registerListeners() { registerGameListeners(); }

void MjMediator::releaseLoadingViews() {
  if (LoadingView::hasInstance()) LoadingView::getInstance().hide();
  Toast::releaseInstance();
  LoadingView::releaseInstance();
}

std::shared_ptr<rizirave::GameLayer> MjMediator::makeGameLayer(bool isResume, bool isContinue) {
  return GameLayer::create(rizirave::MjProxy::getInstance(), m_pacer, isResume, isContinue);
}

std::shared_ptr<rizirave::MjGameSocketProcesser> MjMediator::makeSocketProcesser() {
  return std::make_shared<MjGameSocketProcesser>(this, m_pacer);
}

// A clear still pending from the old table could otherwise lower the busy flag while the new table
// is showing a record.
void MjMediator::tableReplaced() { m_pacer.dropClears(); }

std::optional<int> MjMediator::getFanZi() const {
  const rizirave::MjProxy* store = rizirave::MjProxy::current();
  if (!store) return std::nullopt;
  return store->getFanZi();
}

}  // namespace app::doziriruzid
