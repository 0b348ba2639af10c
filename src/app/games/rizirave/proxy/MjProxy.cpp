#include "app/games/rizirave/proxy/MjProxy.h"

#include "app/common/Singletons.h"
#include "app/games/rizirave/mediator/game/data/MjTool.h"
#include "app/hall/data/UserInfo.h"
#include "engine/util/Json.h"

#include <utility>

namespace app::rizirave {

namespace {

// Kept past the program's end: a table still open then is not torn down while the services it
// would release are going.
std::shared_ptr<MjProxy>& slot() {
  static auto* instance = new std::shared_ptr<MjProxy>();
  return *instance;
}

MjProxy::Factory& factory() {
  static ProcessValue<MjProxy::Factory> make;
  return make.get();
}

std::shared_ptr<MjProxy> makeStore() {
  if (factory()) {
    if (auto store = factory()()) return store;
  }
  return std::make_shared<MjProxy>();
}

}  // namespace

MjProxy::MjProxy() = default;
MjProxy::~MjProxy() = default;

MjProxy& MjProxy::getInstance() {
  if (!slot()) install(makeStore());
  return *slot();
}

void MjProxy::setFactory(Factory make) { factory() = std::move(make); }

MjProxy* MjProxy::current() { return slot().get(); }

std::weak_ptr<MjProxy> MjProxy::weakInstance() { return slot(); }

MjProxy& MjProxy::create() {
  install(makeStore());
  return *slot();
}

void MjProxy::install(std::shared_ptr<MjProxy> store) {
  slot() = std::move(store);
  if (slot()) Singletons::enrol(&slot(), [] { MjProxy::releaseInstance(); });
}

void MjProxy::releaseInstance() {
  Singletons::withdraw(&slot());
  slot().reset();
}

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

void MjProxy::setRoomInfo(const engine::Json* roomInfo) {
  m_roomInfo = roomInfo ? std::make_unique<engine::Json>(*roomInfo) : nullptr;
}

const engine::Json& MjProxy::getRoomInfo() const {
  static const engine::Json empty = engine::Json::object();
  return m_roomInfo ? *m_roomInfo : empty;
}

std::optional<int> MjProxy::getFanZi() const { return MjTool::fanZiOf(m_laizi); }

}  // namespace app::rizirave
