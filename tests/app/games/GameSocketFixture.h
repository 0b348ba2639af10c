#pragma once
// The ground of the game tests that talk to the scripted server through the real socket
// manager: the project's res/ on the search path, a hall scene running with the shell wired,
// the own user 10086, and a table left at the end if one is still open. Sent frames are read
// back from the server's log (`sentBodies`).
#include <string>
#include <vector>

#include "../SocketManagerFixture.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/UserInfo.h"
#include "app/scenes/MainScene.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"

namespace app::test {

// A mediator that builds no table root.
class RootlessMediator : public rizirave::MjMediator {
 protected:
  std::shared_ptr<rizirave::GameLayer> makeGameLayer(bool, bool) override { return nullptr; }
};

// The start of a hand of room 123456 with the own user 10086 as banker and three others.
inline Json fixtureGameStart() {
  Json players = Json::array();
  for (std::int64_t id : std::vector<std::int64_t>{10086, 20001, 20002, 20003}) players.push_back({{"usID", id}, {"niN", "p"}});
  return {{"plN", 4}, {"usII", players}, {"baUID", 10086}, {"plID", "123456-1"}};
}

class GameSocketFixture : public SocketManagerFixture {
 protected:
  static constexpr std::int64_t kOwnUser = 10086;

  void SetUp() override {
    SocketManagerFixture::SetUp();
    auto& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
    files.setSearchPaths({"res/"});
    m_hall = engine::Scene::create();
    director().runWithScene(m_hall);
    UIManager::getInstance().setCurScene(m_hall.get());
    MainScene::wireShell();
    kUserInfo().setUserId(kOwnUser);
  }
  void TearDown() override {
    if (rizirave::MjMediator* mediator = rizirave::MjMediator::current()) mediator->exitGame();
    SocketManagerFixture::TearDown();
  }

  // Opens the connection (no login).
  void open() {
    sm().openSocket();
    ASSERT_TRUE(pump([] { return sm().isConnected(); })) << "no connection";
  }
  // The frames of that command the server has received so far.
  std::vector<Json> sentFrames(int command) const {
    std::vector<Json> out;
    for (const Json& f : peerFrames()) {
      if (f.value("command", 0) == command) out.push_back(f);
    }
    return out;
  }

  engine::ScenePtr m_hall;
};

}  // namespace app::test
