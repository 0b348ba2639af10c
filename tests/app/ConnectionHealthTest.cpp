// The connection's health on the virtual clock, against the scripted game server: the
// heartbeat, the weak warning and the exception verdict after it, the reconnection with its
// login, the retries of an ordinary connect, a close by the server and a close by the client.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/LoopbackSockets.h"
#include "NetTestSupport.h"
#include "SocketManagerFixture.h"
#include "engine/net/TcpClient.h"

namespace app::test {
namespace {

using Names = std::vector<std::string>;

// In frames of 0.025 s.
constexpr int kBeat = 400;   // heartbeat period and exception verdict, 10 s
constexpr int kWeak = 72;    // weak warning, 1.8 s
constexpr int kConnectTimeout = engine::TcpClient::kConnectTimeoutPolls;

class ConnectionHealthTest : public SocketManagerFixture {
 protected:
  std::size_t heartbeats(int conn = 0) const {
    std::size_t n = 0;
    for (const Json& f : peerFrames(conn)) n += f["command"] == CODE_HEARTBEAT ? 1 : 0;
    return n;
  }
  static engine::Ticks clock() { return director().getTotalTicks(); }
  static engine::Ticks after(int frameCount) {
    return frameCount * director().getAnimationIntervalTicks();
  }
};

TEST_F(ConnectionHealthTest, HeartbeatEveryTenSecondsAndAnAnswerInTimeRaisesNothing) {
  startPeer({{"heartbeat", "echo"}});
  listen();
  connect();

  for (std::size_t beat = 1; beat <= 3; ++beat) {
    SCOPED_TRACE(beat);
    frames(kBeat - 1);
    settle();
    EXPECT_EQ(heartbeats(), beat - 1);
    frames(1);
    ASSERT_TRUE(waitPeerFrames(beat));
    ASSERT_TRUE(pump([] { return !sm().isAwaitingAnswer(); })) << "no answer came";
  }
  frames(kWeak + 1);

  EXPECT_EQ(m_journal.names(), Names{"connected"});
  for (const Json& f : peerFrames()) {
    EXPECT_EQ(f["code"], CODE_TYPE_SYS);
    EXPECT_EQ(f["command"], CODE_HEARTBEAT);
    EXPECT_EQ(f["length"], 0);
    EXPECT_FALSE(f.contains("body"));
  }
}

TEST_F(ConnectionHealthTest, ALateAnswerWarnsOnceAndKeepsTheConnection) {
  startPeer({{"heartbeat", "ignore"}});
  listen();
  connect();
  frames(kBeat);
  const engine::Ticks beat = clock();
  ASSERT_TRUE(waitPeerFrames(1));

  frames(kWeak - 1);
  EXPECT_FALSE(m_journal.has("weak"));
  frames(1);
  EXPECT_EQ(m_journal.timeOf("weak"), beat + engine::secondsToTicks(1.8));

  // Any data, 3 s after the heartbeat, answers it.
  frames(120 - kWeak);
  ASSERT_TRUE(m_peer->command(R"(push {"code": 1, "command": 60011, "body": {"co": "late"}})"));
  ASSERT_TRUE(pump([] { return !sm().isAwaitingAnswer(); }));
  frames(kBeat - 120 + 5);  // past the verdict the heartbeat would have had

  EXPECT_EQ(m_journal.names(), (Names{"connected", "weak"}));
  EXPECT_TRUE(sm().isConnected());
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_NORMAL);
}

TEST_F(ConnectionHealthTest, SilenceEndsInAReconnectionThatLogsInBeforeItIsAnnounced) {
  startPeer(Json::parse(R"({"connections": [{"heartbeat": "ignore"}, {}]})"));
  installLogin();
  listen();
  connect();
  const engine::Ticks start = clock();

  frames(kBeat + kWeak);
  EXPECT_EQ(m_journal.names(), (Names{"connected", "weak"}));
  EXPECT_EQ(m_journal.timeOf("weak"), start + engine::secondsToTicks(10 + 1.8));
  frames(kBeat - kWeak - 1);
  EXPECT_FALSE(m_journal.has("exception"));
  frames(1);
  EXPECT_EQ(m_journal.timeOf("exception"), start + engine::secondsToTicks(20));
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_EXCEPTION);
  EXPECT_TRUE(sm().isReconnecting());
  EXPECT_EQ(sm().getReconnectTime(), 1);

  ASSERT_TRUE(pump([this] { return m_journal.has("reconnected"); }));
  EXPECT_EQ(m_journal.names(), (Names{"connected", "weak", "exception", "login", "reconnected"}));
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_NORMAL);
  EXPECT_FALSE(sm().isReconnecting());
  EXPECT_EQ(sm().getReconnectTime(), 0);

  // The new connection's first frame is the login request; the silent one had one
  // heartbeat (the verdict came before the second tick) and was closed by the client.
  ASSERT_TRUE(waitPeerFrames(1, 2));
  const Json login = peerFrames(2).front();
  EXPECT_EQ(login["code"], CODE_TYPE_HALL);
  EXPECT_EQ(login["command"], HallSocketCmd::CODE_SEND_LOGIN);
  EXPECT_EQ(login["body"], (Json{{"usI", 10086}, {"ve", "1.0.0"}}));
  EXPECT_EQ(heartbeats(1), 1u);
  ASSERT_TRUE(pump([this] { return m_peer->log().count("close") == 1; }));
  EXPECT_EQ(m_peer->log().records("close")[0]["by"], "peer");

  // The heartbeat goes on over the new connection.
  frames(kBeat);
  ASSERT_TRUE(pump([this] { return heartbeats(2) == 1; }));
  EXPECT_EQ(m_journal.names().size(), 5u);
}

// The heartbeat's period and the exception delay are both 10 s, so after a silence a tick and
// the previous tick's exception fall due in one frame. Which runs first depends on where the
// heartbeat's start lies on the frame grid: on it, the two tie and the exception (scheduled
// first) runs first; a short frame after the connection puts every tick 0.01 s before its
// frame, and the next tick then runs ahead of the old exception.
struct SameFrameOrder {
  const char* name;
  double offset;  // seconds of one frame run right after the connection
};
void PrintTo(const SameFrameOrder& o, std::ostream* os) { *os << o.name; }

class SilenceAfterATickTest : public ConnectionHealthTest,
                              public ::testing::WithParamInterface<SameFrameOrder> {
 protected:
  // Sends a line to the peer and waits until it has taken it.
  void tellPeer(const std::string& line) {
    const std::size_t before = m_peer->log().count("command");
    ASSERT_TRUE(m_peer->command(line));
    ASSERT_TRUE(pump([&] { return m_peer->log().count("command") > before; })) << line;
  }
  std::size_t loginsOn(int conn) const {
    std::size_t n = 0;
    for (const Json& f : peerFrames(conn)) n += f["command"] == HallSocketCmd::CODE_SEND_LOGIN ? 1 : 0;
    return n;
  }
};

TEST_P(SilenceAfterATickTest, OneSilenceCostsOneReconnectionAndTheNewConnectionStays) {
  // Every frame is answered (an echo), but while the peer is told to be silent.
  startPeer(Json::parse(R"({"replies": {"*": {"echo": true}}})"));
  installLogin();
  listen();
  connect();
  if (GetParam().offset > 0) director().mainLoop(engine::secondsToTicks(GetParam().offset));

  frames(kBeat);  // the first tick, answered
  ASSERT_TRUE(pump([] { return !sm().isAwaitingAnswer(); }));
  tellPeer("silent");
  frames(kBeat);  // the second tick, unanswered
  ASSERT_TRUE(waitPeerFrames(2));
  constexpr int kTwoSeconds = 80;
  frames(kTwoSeconds);  // 12 s into the silence, which ends
  tellPeer("speak");
  // Nothing is sent until the third tick, which falls due with the second tick's exception.
  frames(kBeat - kTwoSeconds);
  EXPECT_EQ(m_journal.count("exception"), 1u);
  ASSERT_TRUE(pump([this] { return m_journal.has("reconnected"); }));

  // A minute on the new connection, every heartbeat answered.
  for (int beat = 0; beat < 6; ++beat) {
    frames(kBeat);
    ASSERT_TRUE(pump([] { return !sm().isAwaitingAnswer() || !sm().isConnected(); }));
  }
  frames(kWeak);
  settle();

  EXPECT_EQ(m_journal.names(), (Names{"connected", "weak", "exception", "login", "reconnected"}));
  EXPECT_EQ(peerConnects(), 2u);
  EXPECT_EQ(loginsOn(2), 1u);
  EXPECT_TRUE(peerFrames(3).empty());
  EXPECT_TRUE(sm().isConnected());
  EXPECT_GE(heartbeats(2), 6u);
}

INSTANTIATE_TEST_SUITE_P(Orders, SilenceAfterATickTest,
                         ::testing::Values(SameFrameOrder{"ExceptionFirst", 0.0},
                                           SameFrameOrder{"TickFirst", 0.01}),
                         [](const auto& p) { return std::string(p.param.name); });

struct Unreachable {
  const char* name;
  bool stalled;  // attempts that never complete, rather than refused ones
};
void PrintTo(const Unreachable& u, std::ostream* os) { *os << u.name; }

class UnreachableServerTest : public ConnectionHealthTest,
                              public ::testing::WithParamInterface<Unreachable> {
 protected:
  // Points the next connection object at a server that is not there.
  void goAway() {
    if (GetParam().stalled) {
      m_stalled.emplace();
      ASSERT_TRUE(m_stalled->ok()) << "could not fill the listener's accept queue";
      pointAt(m_stalled->port());
    } else {
      m_refusing.emplace();
      ASSERT_TRUE(m_refusing->ok());
      pointAt(m_refusing->port());
    }
  }
  // Waits for `event`: by the clock for attempts that time out (each one 100 frames, about
  // 2.5 s), by real time for refusals.
  void awaitFailure(const std::string& event, int attempts) {
    if (GetParam().stalled) {
      const engine::Ticks from = clock();
      frames(attempts * kConnectTimeout - 1);
      EXPECT_FALSE(m_journal.has(event));
      frames(1);
      EXPECT_EQ(m_journal.timeOf(event), from + after(attempts * kConnectTimeout));
    } else {
      ASSERT_TRUE(pump([&] { return m_journal.has(event); }));
    }
  }

  std::optional<testsupport::RefusingPort> m_refusing;
  std::optional<testsupport::StalledListener> m_stalled;
};

TEST_P(UnreachableServerTest, SilenceWithTheServerGoneGivesThreeAttemptsThenOneClosed) {
  startPeer({{"heartbeat", "ignore"}});
  installLogin();
  listen();
  connect();
  goAway();

  frames(2 * kBeat);
  ASSERT_TRUE(m_journal.has("exception"));
  awaitFailure("closed", 3);

  EXPECT_EQ(m_journal.names(), (Names{"connected", "weak", "exception", "closed"}));
  EXPECT_EQ(sm().getConnectAttemptCount(), 1u + 3u);
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_EXCEPTION);
  EXPECT_FALSE(sm().isReconnecting());
  EXPECT_EQ(sm().getReconnectTime(), 0);
  EXPECT_FALSE(sm().isHeartBeating());

  frames(3 * kBeat);
  settle();
  EXPECT_EQ(m_journal.names().size(), 4u);
  EXPECT_EQ(sm().getConnectAttemptCount(), 4u);
}

TEST_P(UnreachableServerTest, AnOrdinaryConnectTriesTenTimesThenFailsOnce) {
  listen();
  goAway();
  sm().openSocket();
  awaitFailure("connectFail", 10);

  EXPECT_EQ(m_journal.names(), Names{"connectFail"});
  EXPECT_EQ(sm().getConnectAttemptCount(), 10u);
  EXPECT_EQ(sm().getTryTime(), 10);
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_EXCEPTION);
  EXPECT_FALSE(sm().hasSocket());

  frames(2 * kConnectTimeout);
  settle();
  EXPECT_EQ(m_journal.names(), Names{"connectFail"});
  EXPECT_EQ(sm().getConnectAttemptCount(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Servers, UnreachableServerTest,
                         ::testing::Values(Unreachable{"Refused", false}, Unreachable{"Stalled", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ConnectionHealthTest, APortSettingThatIsNoPortFailsLikeAnUnreachableServer) {
  listen();
  G().SERVER_IP = "127.0.0.1";
  G().SERVIER_PORT = "99x";
  LogCapture log;
  sm().openSocket();
  ASSERT_TRUE(pump([this] { return m_journal.has("connectFail"); }));
  EXPECT_EQ(sm().getConnectAttemptCount(), 10u);
  EXPECT_TRUE(log.contains("SERVIER_PORT \"99x\" is not a port"));
}

TEST_F(ConnectionHealthTest, ACloseByTheServerIsToldOnceAndNotReconnected) {
  startPeer({{"replies", {{"100", {{"do", "close"}}}}}});
  installLogin();
  listen();
  connect();
  sm().send(CODE_TYPE_HALL, 100, Json::object());
  ASSERT_TRUE(pump([this] { return m_journal.has("closed"); }));

  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_EXCEPTION);
  EXPECT_FALSE(sm().isHeartBeating());
  EXPECT_FALSE(sm().isReconnecting());
  frames(3 * kBeat);
  settle();
  EXPECT_EQ(m_journal.names(), (Names{"connected", "closed"}));
  EXPECT_EQ(sm().getConnectAttemptCount(), 1u);
  EXPECT_EQ(peerConnects(), 1u);
}

TEST_F(ConnectionHealthTest, NothingOfAConnectionClosedByTheClientReachesTheProcessors) {
  startPeer({{"heartbeat", "ignore"}});
  installLogin();
  listen();
  connect();
  frames(kBeat);  // a heartbeat is out, its checks armed
  ASSERT_TRUE(sm().isAwaitingAnswer());

  sm().closeSocket();
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_EXCEPTION);
  EXPECT_FALSE(sm().hasSocket());
  EXPECT_FALSE(sm().isHeartBeating());
  EXPECT_FALSE(sm().isAwaitingAnswer());
  EXPECT_EQ(sm().getTryTime(), 0);
  ASSERT_TRUE(pump([this] { return m_peer->log().count("close") == 1; }));

  frames(3 * kBeat);
  settle();
  EXPECT_EQ(m_journal.names(), Names{"connected"});
  EXPECT_EQ(sm().getConnectAttemptCount(), 1u);
  EXPECT_EQ(peerConnects(), 1u);
  EXPECT_EQ(heartbeats(), 1u);
}

TEST_F(ConnectionHealthTest, ACloseByTheClientEndsAReconnectionUnderWay) {
  startPeer(Json::parse(R"({"connections": [{"heartbeat": "ignore"}, {}]})"));
  installLogin();
  listen();
  connect();
  testsupport::StalledListener stalled;
  ASSERT_TRUE(stalled.ok());
  pointAt(stalled.port());
  frames(2 * kBeat);
  ASSERT_TRUE(sm().isReconnecting());

  sm().closeSocket();
  EXPECT_FALSE(sm().isReconnecting());
  EXPECT_EQ(sm().getReconnectTime(), 0);

  // The next connect is an ordinary one again: no login from the manager, no "reconnected".
  pointAt(m_peer->port());
  sm().openSocket();
  ASSERT_TRUE(pump([this] { return m_journal.count("connected") == 2; }));
  EXPECT_EQ(m_journal.names(), (Names{"connected", "weak", "exception", "connected"}));
}

TEST_F(ConnectionHealthTest, WithNobodyListeningTheStatusStillFollowsAndAReconnectionLogsIn) {
  startPeer(Json::parse(R"({"connections": [{"heartbeat": "ignore"}, {}]})"));
  installLogin();
  sm().openSocket();
  ASSERT_TRUE(pump([] { return sm().isConnected(); }));
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_NORMAL);

  frames(2 * kBeat);
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_EXCEPTION);
  ASSERT_TRUE(waitPeerFrames(1, 2));
  EXPECT_EQ(peerFrames(2).front()["command"], HallSocketCmd::CODE_SEND_LOGIN);
  EXPECT_EQ(m_journal.names(), Names{"login"});
  EXPECT_FALSE(sm().isReconnecting());
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_NORMAL);

  // The server goes away.
  ASSERT_TRUE(m_peer->command("close"));
  ASSERT_TRUE(pump([] { return !sm().isConnected(); }));
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_EXCEPTION);
  EXPECT_EQ(sm().getConnectAttemptCount(), 2u);
}

}  // namespace
}  // namespace app::test
