/*
 * Puts a one-at-a-time pace on the rizirave processor's output. Records passed to hold go to the
 * pacer, and a hand result is put off by a time taken from the length of the store's queue. A
 * refused action is answered with a snapshot request for the current play id. The delayed result
 * looks the mediator up again when it runs, so it does not depend on this processor still
 * existing.
 */
#include "app/games/doziriruzid/proxy/MjGameSocketProcesser.h"

#include "app/games/doziriruzid/mediator/RecordPacer.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/network/SocketManager.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

namespace app::doziriruzid {

namespace {

constexpr const char* kTag = "MjGameSocketProcesser";

rizirave::MjGameSocketProcesser::Rules changzhouRules() {
  rizirave::MjGameSocketProcesser::Rules rules;
  rules.snapshotDoorCard = false;
  rules.noPaoStageEndsBetting = false;
  rules.huTileFromResult = false;
  rules.resultFlowers = true;
  return rules;
}

void showResult() {
  if (rizirave::MjMediator* mediator = rizirave::MjMediator::current()) {
    mediator->on_msgGameOver();
  } else {
    Log::i(kTag, "a hand result came due after the table was left; dropped");
  }
}

}  // namespace

// Only a reference to the pacer is kept, so the pacer must outlive this processor.
MjGameSocketProcesser::MjGameSocketProcesser(rizirave::MjMediator* mediator, RecordPacer& pacer)
    : rizirave::MjGameSocketProcesser(mediator, changzhouRules()), m_pacer(pacer) {}

bool MjGameSocketProcesser::hold(rizirave::MjProxy& store, rizirave::MjCachedMessage entry) {
  m_pacer.hold(store, std::move(entry));
  return true;
}

void MjGameSocketProcesser::actionRefused() {
  const rizirave::MjProxy& store = rizirave::MjProxy::getInstance();
  Log::i(kTag, "an action was refused; asking for a snapshot");
  SocketManager::getInstance().send(rizirave::CODE_TYPE_GAME, rizirave::CODE_SEND_RESUMEGAME,
                                    rizirave::resumeBody(store.getPlayId()));
}

void MjGameSocketProcesser::deliverGameOver() {
  const rizirave::MjProxy& store = rizirave::MjProxy::getInstance();
  const std::size_t queued = store._msgCache.size();
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  // An empty queue leaves nothing to wait for, and without a running scene there is nothing to
  // schedule on, so both cases show the result at once.
  if (queued == 0 || !scene) {
    showResult();
    return;
  }
  // One second is allowed for each queued record: 3 records give 3 + 0.5 = 3.5 s. The count is
  // taken now, so records that join later do not lengthen the wait.
  scene->scheduleOnce([] { showResult(); }, static_cast<double>(queued) + kResultGrace);
}

}  // namespace app::doziriruzid
