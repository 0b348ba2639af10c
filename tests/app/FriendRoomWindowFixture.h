#pragma once
// The friend-room windows on a fresh shell: the window stack on a plain scene, the native
// bridge with a host that writes down every command, the signed-in user's records, and, for
// the tests that check what goes to the server, the socket manager connected to the scripted
// game server on 127.0.0.1 (its log shows every frame it received).
//
// Messages from the server reach a window the way they do in the client: through the
// processor at the front of the socket manager's chain, which runs its store step first.
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ShellTestSupport.h"
#include "../support/GameServerPeer.h"
#include "../support/Polling.h"
#include "app/common/NativeHost.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/GameModuleRegistry.h"
#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/network/NetPacket.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/SocketProcesser.h"
#include "app/common/Singletons.h"
#include "app/scenes/MainScene.h"
#include "engine/render/ScreenCapture.h"

namespace app::test {

using Json = nlohmann::json;

// The host layer of the tests: nothing is answered unless the test answers.
class RecordingHost : public NativeHost {
 public:
  explicit RecordingHost(std::vector<Json>& sent) : m_sent(sent) {}
  void send(const Json& command, bool) override { m_sent.push_back(command); }
  const char* platformName() const override { return "test"; }

 private:
  std::vector<Json>& m_sent;
};

class FriendRoomWindowTest : public ShellTest {
 protected:
 public:
  static constexpr std::int64_t kMe = 10086;

 protected:

  void SetUp() override {
    ShellTest::SetUp();
    MainScene::wireShell();
    m_scene = runScene();
    stack().setCurScene(m_scene.get());
    NativeCall::getInstance().setHost(std::make_unique<RecordingHost>(hostSent));
    kUserInfo().setUserId(kMe);
    setUser("阿明", 8);
  }

  void TearDown() override {
    stack().popAllWnd();
    frames(2);
    releaseRoomState();
    m_peer.reset();
    ShellTest::TearDown();
  }

  static void releaseRoomState() { Singletons::releaseAll(); }

  static void setUser(const std::string& name, double diamonds) {
    const std::string key = std::to_string(kMe);
    kUserData_userInfo().syncData(20, Json::array({{{"keyID", key}, {"nickName", name}, {"imgId", "1"}}}));
    kUserData_userPointInfo().syncData(20, Json::array({{{"keyID", key}, {"privateRoomDiamond", diamonds}}}));
  }

  // The room configuration as the server pushes it (22013), laid over a plain one.
  static void setConfig(const Json& extra = Json::object()) {
    Json config{{"roundSum", "8|16"},         {"RoomFeeSum", "1|2"},   {"wanfa", "xiazui|buxiazui"},
                {"jiadi", "1|2|5"},           {"isNeedRoomFee", "Y"}, {"gameId", 10007},
                {"shareTitle", "房间号:d"},   {"shareDesc", "玩法:d 局数:d"},
                {"shareLink", "http://127.0.0.1/s"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
      if (it->is_null()) {
        config.erase(it.key());
      } else {
        config[it.key()] = *it;
      }
    }
    kFriendRoomInfo().setRoomBaseInfo(Json{{"coI", config.dump()}});
  }

  // A room with the given players {usI, niN, we, st, heI}; the owner is `owner`.
  static Json room(std::int64_t owner, const Json& players, std::int64_t number = 123456) {
    return Json{{"pa", number}, {"roI", 777}, {"owI", owner}, {"noRS", 0}, {"pl", players}};
  }
  static Json player(std::int64_t id, const std::string& name, int seat, int state = 0,
                     const std::string& head = "1") {
    return Json{{"usI", id}, {"niN", name}, {"we", seat}, {"st", state}, {"heI", head}};
  }

  // --- the server side -----------------------------------------------------------------------

  // Connects the socket manager to a scripted server that answers nothing.
  void connectPeer() {
    m_peer = std::make_unique<testsupport::GameServerPeer>(Json::object());
    ASSERT_TRUE(m_peer->started()) << m_peer->error();
    G().SERVER_IP = "127.0.0.1";
    G().SERVIER_PORT = std::to_string(m_peer->port());
    SocketManager::getInstance().openSocket();
    ASSERT_TRUE(pump([] { return SocketManager::getInstance().isConnected(); })) << "no connection";
  }

  static bool pump(const std::function<bool()>& done, int maxPolls = testsupport::kDefaultMaxPolls) {
    return testsupport::pollUntil([] { director().mainLoop(0); }, done, maxPolls) > 0;
  }
  static void settle(int polls = 30) { testsupport::pollTimes([] { director().mainLoop(0); }, polls); }

  // Bodies of the frames of `command` the server has received so far.
  std::vector<Json> received(int command) const {
    std::vector<Json> out;
    if (!m_peer) return out;
    for (auto& r : m_peer->log().records("frame"))
      if (r.value("command", 0) == command) out.push_back(r.value("body", Json()));
    return out;
  }
  // Waits until the server has received `n` frames of `command`.
  bool waitReceived(int command, std::size_t n) {
    return pump([&] { return received(command).size() >= n; });
  }

  // A server message as the window's processor takes it (the front of the chain).
  static void deliver(int cmd, const Json& body) { deliverText(cmd, body.dump()); }
  static void deliverText(int cmd, const std::string& text) {
    std::deque<NetPacket> packets{NetPacket{2, cmd, text}};
    SocketManager::getInstance().onRecordReceivePacket(packets);
    frames(1);
  }

  // --- what shows ----------------------------------------------------------------------------

  std::optional<std::string> toast() const {
    if (!Toast::hasInstance()) return std::nullopt;
    return Toast::getInstance().getShownText();
  }
  std::shared_ptr<CommonDialog> dialog() const { return stack().getWnd<CommonDialog>(); }
  std::vector<Json> hostCommands(int cmd) const {
    std::vector<Json> out;
    for (const auto& c : hostSent)
      if (c.value("cmd", 0) == cmd) out.push_back(c);
    return out;
  }
  // With MJ_SHOT_DIR set, a PNG of the screen under that folder (for a person to look at).
  static void shot(const std::string& name) {
    if (const char* dir = std::getenv("MJ_SHOT_DIR")) {
      frames(2);
      engine::captureScreenNow(std::string(dir) + "/" + name + ".png");
    }
  }

  engine::ScenePtr m_scene;
  std::vector<Json> hostSent;
  std::unique_ptr<testsupport::GameServerPeer> m_peer;
};

}  // namespace app::test
