#include "app/games/doziriruzid/mediator/RecordPacer.h"

#include "app/common/Log.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "engine/core/Ticks.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace app::doziriruzid {

namespace {

constexpr const char* kTag = "RecordPacer";

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

}  // namespace

RecordPacer::RecordPacer(rizirave::MjMediator& mediator) : m_mediator(mediator) {}

RecordPacer::~RecordPacer() { dropClears(); }

void RecordPacer::hold(rizirave::MjProxy& store, rizirave::MjCachedMessage entry) {
  store._msgCache.push_back(std::move(entry));
  const rizirave::Player* own = store.getPlayer(1);
  if (own && own->getFapaiFished() && store._msgCache.size() <= 1) showHead(store);
}

void RecordPacer::ownDealt(rizirave::MjProxy& store) { showHead(store); }

void RecordPacer::showHead(rizirave::MjProxy& store) {
  if (rizirave::Player* own = store.getPlayer(1)) own->setFapaiFished(true);
  if (store._msgCache.empty()) return;
  if (MjProxy* queue = MjProxy::of(store)) queue->setIsOnAction(true);
  // The mediator may end the visit (or the table move the queue on) inside the call: work on
  // a copy of the head.
  const rizirave::MjCachedMessage head = store._msgCache.front();
  rizirave::MjMediator& mediator = m_mediator;
  std::visit(
      [&store, &mediator](const auto& record) {
        using T = std::decay_t<decltype(record)>;
        if constexpr (std::is_same_v<T, rizirave::MjPlayCardData>) {
          store._playCardData = record;
          mediator.on_playCard(record);
        } else if constexpr (std::is_same_v<T, rizirave::MjActionData>) {
          if (record.actionID == rizirave::Define::action_buhua) {
            mediator.on_flowaction();
          } else {
            store._actionData = record;
            mediator.on_action(record);
          }
        } else {
          mediator.on_dispenseCard(record);
        }
      },
      head.msg_v);
}

void RecordPacer::showEnded(rizirave::MjProxy& store, std::optional<std::string> tag) {
  MjProxy* queue = MjProxy::of(store);
  if (tag && queue) queue->setCurrentAction(std::move(*tag));
  if (store._msgCache.empty()) {
    // Nothing was on show (the queue went with a new hand): a late end of an animation.
    Log::i(kTag, "a show ended with an empty queue");
    return;
  }
  store._msgCache.erase(store._msgCache.begin());
  // Showing the next may end the visit: the store it releases, and this object with the
  // mediator. Only the installed store is kept (and its flag cleared later).
  std::shared_ptr<rizirave::MjProxy> keep = rizirave::MjProxy::weakInstance().lock();
  if (keep.get() != &store) keep.reset();
  const std::weak_ptr<int> alive = m_alive;
  showHead(store);
  if (alive.expired() || !keep || store._msgCache.size() > 1) return;
  clearBusyLater(keep);
}

void RecordPacer::clearBusyLater(std::weak_ptr<rizirave::MjProxy> store) {
  std::erase_if(m_clears, [](engine::TimerHandle h) { return !scheduler().isScheduled(h); });
  m_clears.push_back(scheduler().scheduleOnce(
      [store] {
        const std::shared_ptr<rizirave::MjProxy> current = store.lock();
        if (MjProxy* queue = current ? MjProxy::of(*current) : nullptr) queue->setIsOnAction(false);
      },
      engine::secondsToTicks(kBusyGrace)));
}

void RecordPacer::dropClears() {
  for (engine::TimerHandle h : m_clears) scheduler().cancel(h);
  m_clears.clear();
}

}  // namespace app::doziriruzid
