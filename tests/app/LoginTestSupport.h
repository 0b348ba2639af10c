#pragma once
// Shared by the login service tests: the services the login road calls on, recorded; a fixture
// with a fresh install (stores, settings, bridge, clock); and the loopback HTTP peer.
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

#include "../support/PeerLog.h"
#include "../support/PeerProcess.h"
#include "../support/Polling.h"
#include "../support/TempDir.h"
#include "ScratchStore.h"
#include "app/common/NativeCall.h"
#include "app/common/TargetPlatform.h"
#include "app/config.h"
#include "app/hall/common/Log.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/data/LoginLinks.h"
#include "app/hall/data/regionConfig.h"
#include "app/hall/network/HttpManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace app::test {

// Every call of the login road into the shell and the connection, in order, as one line each.
class RecordingLinks : public LoginLinks {
 public:
  void openSocket() override { calls.push_back("openSocket"); }
  void send(int code, int cmd, const nlohmann::json& body) override {
    calls.push_back("send " + std::to_string(code) + " " + std::to_string(cmd));
    sent.push_back(body);
  }
  void showLoadingView(std::string_view text, std::optional<double> seconds) override {
    calls.push_back("showLoadingView " + std::string(text) +
                    (seconds ? " " + std::to_string(*seconds) : std::string()));
  }
  void hideLoadingView() override { calls.push_back("hideLoadingView"); }
  void showToast(std::string_view text) override { calls.push_back("showToast " + std::string(text)); }
  void pushCommonDialog(const nlohmann::json& record, std::function<void()> yes,
                        std::function<void()> cancel) override {
    calls.push_back("pushCommonDialog");
    dialogs.push_back(record);
    yesActions.push_back(std::move(yes));
    cancelActions.push_back(std::move(cancel));
  }
  void exit() override { calls.push_back("exit"); }
  void onResponseNetImg(const std::string& name) override {
    calls.push_back("onResponseNetImg " + name);
  }
  void onResponseNetJson(const std::string& name) override {
    calls.push_back("onResponseNetJson " + name);
  }

  std::size_t count(std::string_view call) const {
    std::size_t n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }
  bool has(std::string_view call) const { return count(call) > 0; }

  std::vector<std::string> calls;
  std::vector<nlohmann::json> sent;
  std::vector<nlohmann::json> dialogs;
  std::vector<std::function<void()>> yesActions;
  std::vector<std::function<void()>> cancelActions;
};

// A fresh install for each test: own stores, default settings, a new bridge (the desktop
// simulation answers 1001 from the settings), a stopped clock, the debug log on and captured so
// that a test can look for credentials in it.
class LoginFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    NativeCall::releaseInstance();
    HttpManager::releaseInstance();
    LoginInfo::releaseInstance();
    G() = Config{};
    G().DEBUG = 1;  // every debug line is written, so none may carry a credential
    G().CACHEDIR = m_scratch.path() + "/cache/";
    REGION = 34;
    Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    m_previousEngineSink =
        engine::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    LoginLinks::install(&links);
  }
  void TearDown() override {
    LoginLinks::install(nullptr);
    HttpManager::releaseInstance();
    NativeCall::releaseInstance();
    LoginInfo::releaseInstance();
    engine::Director::reset();
    setTargetPlatform(std::nullopt);
    engine::setLogSink(std::move(m_previousEngineSink));
    Log::setSink({});
    G() = Config{};
    REGION = 34;
  }

  static void frames(int n) { engine::Director::getInstance().stepFrames(n); }

  // Runs frames (with a little real time for the loopback peer) until done() holds.
  template <class Done>
  bool runUntil(Done&& done, int maxFrames = 4000) {
    return testsupport::pollUntil([] { frames(1); }, std::forward<Done>(done), maxFrames) >= 0;
  }

  std::string log() const {
    std::string all;
    for (const auto& line : logLines) all += line + "\n";
    return all;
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

  ScratchStore m_scratch;
  RecordingLinks links;
  std::vector<std::string> logLines;

 private:
  engine::LogSink m_previousEngineSink;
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
