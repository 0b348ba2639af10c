#pragma once
// A fresh lobby for each test: the shell of ShellTest, the main scene's wiring (hall records,
// the services joined, the sync processor, the record hooks) without its first entry, a plain
// running scene for the windows, and the real socket manager. Tests that talk to a server start
// the scripted game server on 127.0.0.1 in its hall mode; tests of one handler hand the message
// to the real dispatch through the socket manager's replay entry.
//
// Time is the Director's virtual clock. Bytes on loopback need real time to move, so waits for
// the server step one frame (0.025 s of virtual time) and then pause a little, a bounded number
// of times.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/GameServerPeer.h"
#include "../support/Polling.h"
#include "ShellTestSupport.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/GameModuleRegistry.h"
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/data/PlaybackInfo.h"
#include "app/hall/data/ServerInfo.h"
#include "app/hall/data/SystemConfig.h"
#include "app/hall/data/UserData_userExtInfo.h"
#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/data/UserData_userRecordInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/main/HallLogin.h"
#include "app/hall/main/HallMain.h"
#include "app/hall/network/HttpManager.h"
#include "app/hall/network/NetPacket.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "app/scenes/MainScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"

namespace app::test {

using Json = nlohmann::json;

class LobbyTest : public ShellTest {
 protected:
  static constexpr std::int64_t kUserId = 10086;

  void SetUp() override {
    ShellTest::SetUp();
    // The main scene's constructor wires the lobby as at start; its first entry (the login
    // window) is left to each test.
    m_mainScene = MainScene::create();
    m_scene = runScene();
    stack().setCurScene(m_scene.get());
    frames(1);
  }

  void TearDown() override {
    m_peer.reset();
    // Newest first: the windows take their processors out of the live socket manager.
    Singletons::releaseAll();
    m_mainScene.reset();
    m_scene.reset();
    ShellTest::TearDown();
  }

  // A new run of the client on a fresh install, for the rows of a table.
  void restart() {
    TearDown();
    for (const char* key : {"reveiw_version", "cf_isNewer", "server", "VisitorRegisterTime", "VisitorActiveTime"}) {
      engine::KeyValueStore::getInstance().deleteValueForKey(key);
    }
    for (const char* key : {"account", "visitor_account", "access_token", "openid", "refresh_token"}) {
      engine::ProtectedStore::getInstance().deleteValueForKey(key);
    }
    SetUp();
  }

  // --- the server ---------------------------------------------------------------------------
  void startPeer(Json scenario = Json::object()) {
    scenario["kind"] = "hall";
    m_peer = std::make_unique<testsupport::GameServerPeer>(scenario);
    ASSERT_TRUE(m_peer->started()) << m_peer->error();
    G().SERVER_IP = "127.0.0.1";
    G().SERVIER_PORT = std::to_string(m_peer->port());
  }
  // Logs in through the login window against the server in its hall mode, up to the main hall.
  void loginThroughTheServer(Json scenario = Json::object()) {
    startPeer(std::move(scenario));
    auto login = stack().pushWnd<HallLogin>(Json{{"isExit", true}});
    auto* button = widget<engine::ui::Button>(*login, "btn_login");
    ASSERT_NE(button, nullptr);
    tap(*button);
    ASSERT_TRUE(runUntil([] { return countOf("HallMain") == 1; }));
  }
  // Frames the server received, as logged ({code, command, body}); with `command`, only those.
  std::vector<Json> peerFrames(std::optional<int> command = std::nullopt) const {
    std::vector<Json> out;
    if (!m_peer) return out;
    for (auto& r : m_peer->log().records("frame")) {
      if (!command || r.value("command", 0) == *command) out.push_back(r);
    }
    return out;
  }

  // Steps frames, with a little real time for the loopback between them, until `done` holds.
  static bool runUntil(const std::function<bool()>& done, int maxPolls = 2000) {
    return testsupport::pollUntil([] { frames(1); }, done, maxPolls, std::chrono::microseconds(500)) > 0;
  }
  // Frames with real pauses, for things that must NOT happen.
  static void settle(int polls = 40) { testsupport::pollTimes([] { frames(1); }, polls); }

  // A server message through the real dispatch (the socket manager's replay entry): the sync
  // processor for sync packets, then the processor chain, newest first.
  static void deliver(int code, int cmd, const Json& body) {
    std::deque<NetPacket> packets{NetPacket{code, cmd, body.dump()}};
    SocketManager::getInstance().onRecordReceivePacket(packets);
  }
  static void deliverUser(const Json& fields, std::int64_t userId = kUserId) {
    Json record = fields;
    record["keyID"] = std::to_string(userId);
    deliver(CODE_TYPE_INSERT, 1001, Json::array({record}));
  }
  static void deliverDiamonds(double diamonds, std::int64_t userId = kUserId) {
    deliver(CODE_TYPE_INSERT, 1003,
            Json::array({Json{{"keyID", std::to_string(userId)}, {"privateRoomDiamond", diamonds}}}));
  }
  static void deliverRoomConfig(const Json& config) {
    deliver(CODE_TYPE_ROOM, 22013, Json{{"coI", config.dump()}});
  }

  // --- windows ------------------------------------------------------------------------------
  static std::string topClass() {
    auto top = stack().getTopWnd();
    return top ? top->getClassName() : "";
  }
  static std::size_t countOf(const std::string& className) {
    std::size_t n = 0;
    for (const auto& e : stack().getWnds()) n += e.key == className ? 1 : 0;
    return n;
  }
  template <class T>
  static T* widget(const UIWndBase& wnd, const std::string& name) {
    return engine::ui::findWidget<T>(wnd.getRoot().get(), name);
  }
  static std::optional<std::string> toast() {
    return Toast::hasInstance() ? Toast::getInstance().getShownText() : std::nullopt;
  }
  static bool loadingShows(const std::string& text) {
    return LoadingView::hasInstance() && LoadingView::getInstance().getVisible() &&
           LoadingView::getInstance().getText() == text;
  }
  static bool loadingVisible() { return LoadingView::hasInstance() && LoadingView::getInstance().getVisible(); }
  // Native commands sent so far with that number.
  static std::vector<Json> nativeSent(int cmd) {
    std::vector<Json> out;
    for (const std::string& text : NativeCall::getInstance().getSentCommands()) {
      auto record = Json::parse(text, nullptr, false);
      if (!record.is_discarded() && record.value("cmd", 0) == cmd) out.push_back(record);
    }
    return out;
  }

  // A saved account as a WeChat login leaves it.
  static void saveAccount() { kLoginInfo().recordAccountInfo(Json{{"act", "wx-openid"}, {"pwd", "secret"}}); }

  // A game variant that writes down the entry records it is given.
  void registerGame(const std::string& type = "rizirave") {
    GameModule module;
    module.loadGameConfig = [] { return true; };
    module.loadTypeConfig = [] {};
    module.enterGame = [this](const engine::Json& entry) { m_entries.push_back(entry); };
    GameModuleRegistry::getInstance().registerGame(type, std::move(module));
  }

  std::shared_ptr<MainScene> m_mainScene;
  engine::ScenePtr m_scene;
  std::unique_ptr<testsupport::GameServerPeer> m_peer;
  std::vector<Json> m_entries;
};

}  // namespace app::test
