#pragma once
// Shared by the login service tests: a fixture with a fresh client (stores, settings, bridge,
// window stack, overlays, socket manager, clock) and the loopback HTTP peer.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/GameServerPeer.h"
#include "../support/LoopbackSockets.h"
#include "../support/PeerLog.h"
#include "../support/PeerProcess.h"
#include "../support/Polling.h"
#include "../support/TempDir.h"
#include "ShellTestSupport.h"
#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/hall/common/CommonDialog.h"
#include "app/common/Log.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/data/regionConfig.h"
#include "app/hall/network/HttpManager.h"
#include "app/hall/network/SocketManager.h"
#include "app/scenes/MainScene.h"
#include "engine/scene/Director.h"

namespace app::test {

// A fresh client for each test (see ShellTest): own stores, default settings, a new bridge
// (the desktop simulation answers 1001 from the settings), the real window stack, overlays and
// socket manager in a running scene, and a stopped clock. The debug logs are on and captured,
// so that a test can look for credentials in them. Until a test points it at a peer, the
// server port and the WeChat address refuse every connection.
class LoginFixture : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    G().DEBUG = 1;  // every debug line is written, so none may carry a credential
    G().CACHEDIR = m_store.path() + "/cache/";
    G().SERVIER_PORT = std::to_string(m_refusing.port());
    // No sign-in request of a test may leave the machine.
    G().WX_API_BASE = "http://127.0.0.1:" + std::to_string(m_refusing.port());
    REGION = 34;
    MainScene::wireShell();
    Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    m_scene = runScene();
  }
  void TearDown() override {
    Singletons::releaseAll();
    m_scene.reset();
    ShellTest::TearDown();
    Log::setSink({});
    REGION = 34;
  }

  // Runs frames (with a little real time for the loopback peers) until done() holds.
  template <class Done>
  bool runUntil(Done&& done, int maxFrames = 4000) {
    return testsupport::pollUntil([] { frames(1); }, std::forward<Done>(done), maxFrames) >= 0;
  }

  // Every line of the client's logs and of the engine's.
  std::string log() const {
    std::string all = m_log.all();
    for (const auto& line : logLines) all += line + "\n";
    return all;
  }

  static bool loadingVisible() {
    return LoadingView::hasInstance() && LoadingView::getInstance().getVisible();
  }
  static std::string loadingText() {
    return LoadingView::hasInstance() ? LoadingView::getInstance().getText() : std::string();
  }
  static std::optional<std::string> toast() {
    return Toast::hasInstance() ? Toast::getInstance().getShownText() : std::nullopt;
  }
  static std::shared_ptr<CommonDialog> topDialog() {
    return std::dynamic_pointer_cast<CommonDialog>(UIManager::getInstance().getTopWnd());
  }
  // The login road opened the connection.
  static bool linked() { return SocketManager::getInstance().hasSocket(); }

  // Points the server settings at a scripted game server.
  void useServer(const testsupport::GameServerPeer& server) {
    G().SERVER_IP = "127.0.0.1";
    G().SERVIER_PORT = std::to_string(server.port());
  }

  // The bytes of a store's file and of its write-ahead journal.
  static std::string storeBytes(const std::string& path) {
    std::string bytes;
    for (const std::string& file : {path, path + "-wal"}) {
      std::ifstream in(file, std::ios::binary);
      bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return bytes;
  }

  std::vector<std::string> logLines;
  engine::ScenePtr m_scene;

 private:
  testsupport::RefusingPort m_refusing;
};

// tests/peer/http_server.py on 127.0.0.1, serving a folder of its own, with its request log.
class HttpPeer {
 public:
  explicit HttpPeer(const nlohmann::json& config = nlohmann::json::object())
      : m_log(m_dir.file("http.log")),
        m_process("http_server.py", {"--root", root(), "--log", m_log.path(), "--config-json",
                                     config.dump(), "--max-seconds", "30"}) {}

  [[nodiscard]] bool started() const { return m_process.started(); }
  [[nodiscard]] std::string base() const {
    return "http://127.0.0.1:" + std::to_string(m_process.port());
  }
  [[nodiscard]] std::string fileUrl(const std::string& name) const { return base() + "/files/" + name; }

  // A file served under /files/.
  void addFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(root() + "/" + name, std::ios::binary) << bytes;
  }

  // The requests logged so far; with a path, only those of that path.
  [[nodiscard]] std::vector<nlohmann::json> requests(std::string_view path = {}) const {
    std::vector<nlohmann::json> out;
    for (auto& r : m_log.records()) {
      if (path.empty() || r.value("path", "") == path) out.push_back(r);
    }
    return out;
  }

 private:
  std::string root() const {
    const std::string folder = m_dir.file("root");
    std::filesystem::create_directories(folder);
    return folder;
  }

  testsupport::TempDir m_dir;
  testsupport::PeerLog m_log;
  testsupport::PeerProcess m_process;
};

}  // namespace app::test
