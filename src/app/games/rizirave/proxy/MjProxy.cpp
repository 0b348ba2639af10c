#include "app/games/rizirave/proxy/MjProxy.h"

#include "app/games/rizirave/mediator/game/data/MjTool.h"
#include "app/hall/data/UserInfo.h"

#include <utility>

namespace app::rizirave {

namespace {

std::shared_ptr<MjProxy>& slot() {
  static std::shared_ptr<MjProxy> instance;
  return instance;
}

}  // namespace

MjProxy& MjProxy::getInstance() {
  if (!slot()) slot() = std::make_shared<MjProxy>();
  return *slot();
}

MjProxy* MjProxy::current() { return slot().get(); }

std::weak_ptr<MjProxy> MjProxy::weakInstance() { return slot(); }

MjProxy& MjProxy::create() {
  install(std::make_shared<MjProxy>());
  return *slot();
}

void MjProxy::install(std::shared_ptr<MjProxy> store) { slot() = std::move(store); }

void MjProxy::releaseInstance() { slot().reset(); }

Player* MjProxy::getPlayer(int seat) const {
  auto it = _players.find(seat);
  return it == _players.end() ? nullptr : it->second.get();
}

int MjProxy::getPlayerIndexById(std::int64_t userId) const {
  for (const auto& [seat, id] : _userIds) {
    if (id == userId) return seat;
  }
  return 0;
}

std::int64_t MjProxy::getMyUserId() const { return kUserInfo().getUserId(); }

std::optional<int> MjProxy::getFanZi() const { return MjTool::fanZiOf(m_laizi); }

}  // namespace app::rizirave
