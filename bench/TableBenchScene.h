#pragma once
// The headless table the table benchmarks draw: the landscape design size of 1280 x 720, a
// headless renderer, the table's constants and atlases loaded, and a running scene on a green
// cloth. The caller keeps the renderer alive and calls `endTableScene` when done.
#include <memory>
#include <string>

#include "app/common/NativeCall.h"
#include "app/common/NativeHost.h"
#include "app/games/rizirave/RIZIRAVEConfig.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/Engine.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/util/Json.h"

namespace bench {

inline engine::ScenePtr startTableScene(engine::HeadlessRenderer& renderer) {
  engine::Director::reset();
  engine::Director& director = engine::Director::getInstance();
  director.setFrameSize(1280, 720);
  director.setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
  director.setRenderer(&renderer);
  app::rizirave::kDefine().applyVisibleSize(1280, 720);
  app::rizirave::loadTableAtlases();
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  scene->addChild(engine::LayerColor::create({20, 92, 60, 255}), -10);
  return scene;
}

// The host answers nothing, so the status bar keeps its first state.
class SilentHost : public app::NativeHost {
 public:
  void send(const engine::Json&, bool) override {}
  const char* platformName() const override { return "bench"; }
};

// The room and the store of a xuzhou table: the silent host, user 1, a friend room of 8 hands
// ("kechi|xiazui", number 123456), the wild tile 25 and four seated players (user id = seat,
// named "玩家" and the seat). `endTableStore` lets them go.
inline app::rizirave::MjProxy& startTableStore() {
  using namespace app::rizirave;
  app::NativeCall::getInstance().setHost(std::make_unique<SilentHost>());
  app::kUserInfo().setUserId(1);
  app::kFriendRoomInfo().setSelectRoomInfo(engine::Json{{"roS", 8}, {"wa", "kechi|xiazui"}});
  app::kFriendRoomInfo().setRoomInfo(engine::Json{{"pa", 123456}, {"noRS", 3}});
  MjProxy& store = MjProxy::create();
  store.setGameId(Define::gameId_vuvidi);
  TableRules::setCurrent(&RIZIRAVEConfig::tableRules());  // as the game's loader does
  store.setRoomId(123456);
  store.setLaizi(25);
  for (int seat = 1; seat <= 4; ++seat) {
    auto player = std::make_shared<Player>();
    player->setUserId(seat);
    player->setNickName("玩家" + std::to_string(seat));
    store._players[seat] = player;
    store._userIds[seat] = seat;
  }
  return store;
}

inline void endTableStore() {
  app::rizirave::MjProxy::releaseInstance();
  app::NativeCall::releaseInstance();
  app::FriendRoomInfo::releaseInstance();
}

inline void endTableScene() {
  engine::Director::getInstance().setRenderer(nullptr);
  engine::Director::reset();
}

}  // namespace bench
