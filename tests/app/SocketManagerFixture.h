#pragma once
// The socket manager against the scripted game server on 127.0.0.1, on the engine's virtual
// clock. Bytes on loopback need real time to move, so waits for them run zero-length frames
// (the clock stands still) with a short real pause between them, bounded by a count; every
// timing the tests check is the virtual clock's, moved by whole frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/GameServerPeer.h"
#include "../support/Polling.h"
#include "app/common/config.h"
#include "app/common/Singletons.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/SocketProcesser.h"
#include "app/hall/network/SocketProcesserDelegate.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/scene/Director.h"

namespace app::test {

using Json = nlohmann::json;

// What reached the test: network events by name, and the commands a processor took as
// "<cmd> <body>", each with the frame it happened in.
struct Happening {
  std::string what;
  std::uint64_t frame;  // frames run so far, zero-length ones included
  engine::Ticks at;     // the virtual clock
};

class Journal {
 public:
  void add(std::string what) {
    const engine::Director& d = engine::Director::getInstance();
    m_entries.push_back({std::move(what), d.getTotalFrames(), d.getTotalTicks()});
  }
  const std::vector<Happening>& entries() const { return m_entries; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : m_entries) out.push_back(e.what);
    return out;
  }
  bool has(const std::string& what) const { return count(what) > 0; }
  std::size_t count(const std::string& what) const {
    std::size_t n = 0;
    for (const auto& e : m_entries) n += e.what == what ? 1 : 0;
    return n;
  }
  std::optional<std::uint64_t> frameOf(const std::string& what) const {
    for (const auto& e : m_entries) {
      if (e.what == what) return e.frame;
    }
    return std::nullopt;
  }
  std::optional<engine::Ticks> timeOf(const std::string& what) const {
    for (const auto& e : m_entries) {
      if (e.what == what) return e.at;
    }
    return std::nullopt;
  }
  void clear() { m_entries.clear(); }

 private:
  std::vector<Happening> m_entries;
};

// A window standing in for the real ones: it writes down every network event and command.
class RecordingDelegate : public SocketProcesserDelegate {
 public:
  explicit RecordingDelegate(Journal& journal) : m_journal(journal) {}

  void handleSocketCmd(int cmd, const Json& body) override {
    m_journal.add(std::to_string(cmd) + " " + body.dump());
  }
  void onNetWorkConnected() override { note("connected"); }
  void onNetWorkReconnected() override { note("reconnected"); }
  void onNetWorkReconnect() override { note("reconnect"); }
  void onNetWorkClosed() override { note("closed"); }
  void onNetWorkClose() override { note("close"); }
  void onNetWorkConnectFail() override { note("connectFail"); }
  void onNetWorkConnectException() override { note("exception"); }
  void onNetWorkConnectWeak() override { note("weak"); }

  // Runs after the event has been written down (to throw, close, ...).
  std::function<void(const std::string&)> after;

 private:
  void note(const std::string& what) {
    m_journal.add(what);
    if (after) after(what);
  }
  Journal& m_journal;
};

// A processor taking the commands it is given and handing them to its delegate.
class RecordingProcesser : public SocketProcesser {
 public:
  RecordingProcesser(SocketProcesserDelegate* delegate, std::initializer_list<int> cmds)
      : SocketProcesser(delegate) {
    for (int cmd : cmds) take(cmd);
  }
  void take(int cmd) {
    bindCmd(cmd, [this](int c, const Json& body) {
      if (getDelegate()) getDelegate()->handleSocketCmd(c, body);
    });
  }
};

class SocketManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Singletons::releaseAll();
    engine::Director::reset();
    m_processer = std::make_shared<RecordingProcesser>(&m_delegate, std::initializer_list<int>{});
  }

  void TearDown() override {
    Singletons::releaseAll();
    engine::Director::reset();
  }

  static SocketManager& sm() { return SocketManager::getInstance(); }
  static engine::Director& director() { return engine::Director::getInstance(); }

  // The server the next connection object connects to.
  static void pointAt(std::uint16_t port) {
    G().SERVER_IP = "127.0.0.1";
    G().SERVIER_PORT = std::to_string(port);
  }

  void startPeer(const Json& scenario, std::vector<std::string> extra = {}) {
    m_peer = std::make_unique<testsupport::GameServerPeer>(
        scenario.is_null() ? Json::object() : scenario, std::move(extra));
    ASSERT_TRUE(m_peer->started()) << m_peer->error();
    pointAt(m_peer->port());
  }

  // The processor under test at the front of the chain.
  void listen(std::initializer_list<int> cmds = {}) {
    for (int cmd : cmds) m_processer->take(cmd);
    sm().addSocketProcesser(m_processer);
  }

  // Installs a login service that writes "login" down and sends a 10020 frame.
  void installLogin() {
    sm().setRequestLogin([this] {
      m_journal.add("login");
      sm().send(CODE_TYPE_HALL, HallSocketCmd::CODE_SEND_LOGIN, Json{{"usI", 10086}, {"ve", "1.0.0"}});
    });
  }

  // Zero-length frames with a real pause, until `done` holds; false when it never did.
  static bool pump(const std::function<bool()>& done, int maxPolls = testsupport::kDefaultMaxPolls) {
    return testsupport::pollUntil([] { director().mainLoop(0); }, done, maxPolls) > 0;
  }
  // A short real wait with the clock standing still, for bytes that must NOT arrive.
  static void settle(int polls = 40) {
    testsupport::pollTimes([] { director().mainLoop(0); }, polls);
  }
  // Virtual time, in whole frames of 0.025 s.
  static void frames(int n) { director().stepFrames(n); }

  // Opens the connection and waits for the connected event.
  void connect() {
    sm().openSocket();
    ASSERT_TRUE(pump([] { return sm().isConnected(); })) << "no connection";
    ASSERT_TRUE(pump([this] { return m_journal.has("connected") || sm().processerCount() == 0; }));
  }

  // Frames the peer received, in order; with `conn`, only those of that connection.
  std::vector<Json> peerFrames(int conn = 0) const {
    std::vector<Json> out;
    for (auto& r : m_peer->log().records("frame")) {
      if (conn == 0 || r.value("conn", 0) == conn) out.push_back(r);
    }
    return out;
  }
  bool waitPeerFrames(std::size_t n, int conn = 0) {
    return pump([&] { return peerFrames(conn).size() >= n; });
  }
  std::size_t peerConnects() const { return m_peer->log().count("connect"); }

  std::unique_ptr<testsupport::GameServerPeer> m_peer;
  Journal m_journal;
  RecordingDelegate m_delegate{m_journal};
  std::shared_ptr<RecordingProcesser> m_processer;

 private:
};

}  // namespace app::test
