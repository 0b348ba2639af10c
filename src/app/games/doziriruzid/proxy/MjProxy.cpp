#include "app/games/doziriruzid/proxy/MjProxy.h"

#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/common/Log.h"
#include "app/hall/data/SettingInfo.h"

#include <type_traits>
#include <variant>

namespace app::doziriruzid {

namespace {

constexpr const char* kTag = "MjProxy";

}  // namespace

MjProxy* MjProxy::current() { return dynamic_cast<MjProxy*>(rizirave::MjProxy::current()); }

void MjProxy::setDialectPlaying(bool on) { kSettingInfo().setGameDialectStatus(on); }

void MjProxy::popAllMsgCache() {
  if (rizirave::Player* own = getPlayer(1)) own->setFapaiFished(true);
  if (_msgCache.empty()) return;
  setIsOnAction(true);
  rizirave::MjMediator* mediator = rizirave::MjMediator::current();
  if (!mediator) {
    Log::i(kTag, "a queued record with no table; it waits");
    return;
  }
  // The mediator may end the visit (or the table move the queue on) inside the call: work on
  // a copy of the head.
  const rizirave::MjCachedMessage head = _msgCache.front();
  std::visit(
      [this, mediator](const auto& record) {
        using T = std::decay_t<decltype(record)>;
        if constexpr (std::is_same_v<T, rizirave::MjPlayCardData>) {
          _playCardData = record;
          mediator->on_playCard(record);
        } else if constexpr (std::is_same_v<T, rizirave::MjActionData>) {
          if (record.actionID == rizirave::Define::action_buhua) {
            mediator->on_flowaction();
          } else {
            _actionData = record;
            mediator->on_action(record);
          }
        } else {
          mediator->on_dispenseCard(record);
        }
      },
      head.msg_v);
}

void MjProxy::dropPending() {
  rizirave::MjProxy::dropPending();
  // Nothing is on show any more: a resumed hand must take the own discards again.
  setIsOnAction(false);
  setCurrentAction("");
  setIsPlayMahjong(false);
}

void MjProxy::runPopAllMsgCache(std::optional<std::string> tag) {
  if (tag) setCurrentAction(std::move(*tag));
  if (_msgCache.empty()) {
    // Nothing was on show (the queue went with a new hand): a late end of an animation.
    Log::i(kTag, "runPopAllMsgCache with an empty queue");
    return;
  }
  _msgCache.erase(_msgCache.begin());
  // Showing the next may release this store (a record that ends the visit): keep it.
  const std::shared_ptr<rizirave::MjProxy> keep =
      rizirave::MjProxy::current() == this ? weakInstance().lock() : nullptr;
  popAllMsgCache();
  if (_msgCache.size() > 1 || !keep) return;
  rizirave::MjMediator* mediator = rizirave::MjMediator::current();
  rizirave::GameLayer* root = mediator ? mediator->getGameLayer() : nullptr;
  if (!root) return;
  std::weak_ptr<rizirave::MjProxy> store = keep;
  root->scheduleOnce(
      [store] {
        if (auto* self = dynamic_cast<MjProxy*>(store.lock().get())) self->setIsOnAction(false);
      },
      kBusyGrace);
}

}  // namespace app::doziriruzid
