// The bounds of the received-packet queue and of the write queue, against the scripted peer: a
// server that floods header-only frames, a burst just under the bound, and a server that never
// reads. Past a bound the connection is faulty: one line, then the road of a dead connection.
#include "SocketManagerFixture.h"

#include <algorithm>

#include "../support/LogCapture.h"
#include "engine/net/TcpClient.h"

namespace app::test {
namespace {

constexpr int kFloodCmd = 29999;
constexpr int kNoticeCmd = 60011;

// The server's answer to a login that takes the client back.
Json loginReply() {
  return Json{{"code", CODE_TYPE_HALL}, {"command", HallSocketCmd::CODE_REC_LOGIN}, {"body", {{"su", 1}, {"usI", 10086}}}};
}

class QueueBoundsTest : public SocketManagerFixture {
 protected:
  // Runs until `done`, checking both queues against their bounds at every poll.
  bool pumpWatching(const std::function<bool()>& done, int maxPolls = testsupport::kDefaultMaxPolls) {
    return pump(
        [&] {
          m_maxQueued = std::max(m_maxQueued, sm().queuedCount());
          m_maxQueuedBytes = std::max(m_maxQueuedBytes, sm().queuedBytes());
          m_maxWriteFrames = std::max(m_maxWriteFrames, sm().writeQueueFrames());
          m_maxWriteBytes = std::max(m_maxWriteBytes, sm().writeQueueBytes());
          return done();
        },
        maxPolls);
  }
  // The same with the clock running, a frame a poll: the reconnection attempts after a fault
  // wait on it.
  bool stepWatching(const std::function<bool()>& done, int maxPolls = testsupport::kDefaultMaxPolls) {
    return testsupport::pollUntil([] { frames(1); }, [&] {
             m_maxQueued = std::max(m_maxQueued, sm().queuedCount());
             m_maxQueuedBytes = std::max(m_maxQueuedBytes, sm().queuedBytes());
             return done();
           }, maxPolls) > 0;
  }
  // Opens a connection that floods at once: it may overflow, and be closed, within the poll
  // that connects it, so the connected event is awaited, not the connected state.
  void connectFlooded() {
    sm().openSocket();
    ASSERT_TRUE(stepWatching([this] { return m_journal.has("connected"); })) << "no connection";
  }
  bool peerSawLoginOn(int conn) const {
    const auto frames = peerFrames(conn);
    return std::any_of(frames.begin(), frames.end(),
                       [](const Json& f) { return f.value("command", 0) == HallSocketCmd::CODE_SEND_LOGIN; });
  }

  std::size_t m_maxQueued = 0;
  std::size_t m_maxQueuedBytes = 0;
  std::size_t m_maxWriteFrames = 0;
  std::size_t m_maxWriteBytes = 0;
  testsupport::LogCapture m_log;
};

TEST_F(QueueBoundsTest, AFloodOfHeaderOnlyFramesClosesTheConnectionAndTheClientReconnects) {
  // The first connection floods for up to 20 s; the next one is an ordinary server, which
  // greets with a notice and takes the login.
  const Json notice = {{"co", "first"}};
  startPeer(Json{{"connections", Json::array({Json{{"on_connect", Json{{"do", "flood"}, {"seconds", 20},
                                                                       {"command", kFloodCmd}}}},
                                              Json{{"on_connect", Json{{"code", CODE_TYPE_HALL}, {"command", kNoticeCmd},
                                                                       {"body", notice}}},
                                                   {"replies", {{"10020", loginReply()}}}}})}});
  installLogin();
  listen({kFloodCmd, kNoticeCmd});
  connectFlooded();
  const std::string greeting = std::to_string(kNoticeCmd) + " " + notice.dump();
  ASSERT_TRUE(stepWatching([&] { return m_journal.has(greeting); })) << m_log.all();

  EXPECT_LE(m_maxQueued, PacketDispatcher::kMaxQueuedPackets);
  EXPECT_LE(m_maxQueuedBytes, PacketDispatcher::kMaxQueuedBytes);
  EXPECT_EQ(m_log.count("over the queue's bound (4096 packets"), 1u) << m_log.all();
  EXPECT_TRUE(m_journal.has("exception"));
  EXPECT_TRUE(m_journal.has("reconnected"));
  EXPECT_TRUE(sm().isConnected());
  EXPECT_TRUE(stepWatching([this] { return peerSawLoginOn(2); }));
  const auto closes = m_peer->log().records("close");
  ASSERT_FALSE(closes.empty());
  EXPECT_EQ(closes.front().value("conn", 0), 1);

  // The flood's packets went with its connection: the first packet dispatched after the fault
  // is the new connection's first.
  const std::vector<std::string> names = m_journal.names();
  const auto fault = std::find(names.begin(), names.end(), "exception");
  const auto firstPacket = std::find_if(fault, names.end(), [](const std::string& n) {
    return !n.empty() && n[0] >= '0' && n[0] <= '9';
  });
  ASSERT_NE(firstPacket, names.end());
  EXPECT_EQ(*firstPacket, greeting);
  EXPECT_EQ(std::count(fault, names.end(), std::to_string(kFloodCmd) + " null"), 0);

  // The login was taken: the reconnection is over, a later fault counts afresh.
  ASSERT_TRUE(stepWatching([] { return !sm().isReconnecting() && sm().getReconnectTime() == 0; }));
}

TEST_F(QueueBoundsTest, AServerThatFloodsEveryConnectionCostsThreeBackedOffReconnectionsThenTheClose) {
  startPeer(Json{{"on_connect", Json{{"do", "flood"}, {"seconds", 20}, {"command", kFloodCmd}}}});
  installLogin();
  listen({kFloodCmd});
  connectFlooded();
  ASSERT_TRUE(stepWatching([this] { return m_journal.has("closed"); }, 20000)) << m_log.all();

  std::vector<std::string> events;
  std::vector<engine::Ticks> faults;
  std::vector<engine::Ticks> logins;
  for (const Happening& h : m_journal.entries()) {
    if (h.what == "exception") faults.push_back(h.at);
    if (h.what == "login") logins.push_back(h.at);
    if (h.what == "connected" || h.what == "exception" || h.what == "login" || h.what == "reconnected" ||
        h.what == "closed") {
      events.push_back(h.what);
    }
  }
  EXPECT_EQ(events, (std::vector<std::string>{"connected", "exception", "login", "reconnected", "exception", "login",
                                              "reconnected", "exception", "login", "reconnected", "closed"}));
  EXPECT_EQ(peerConnects(), 4u);
  EXPECT_EQ(m_log.count("over the queue's bound"), 4u) << m_log.all();
  // Each attempt waits twice as long as the one before: 1, 2, 4 s after its fault.
  ASSERT_EQ(faults.size(), 3u);
  ASSERT_EQ(logins.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Ticks wait = engine::secondsToTicks(1 << i);
    EXPECT_GE(logins[i] - faults[i], wait);
    EXPECT_LT(logins[i] - faults[i], wait + engine::secondsToTicks(1));
  }

  // Given up: a minute on, no further attempt.
  EXPECT_FALSE(sm().isReconnecting());
  EXPECT_FALSE(sm().isReconnectPending());
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_EXCEPTION);
  frames(60 * 40);
  settle();
  EXPECT_EQ(peerConnects(), 4u);
  EXPECT_EQ(m_journal.count("closed"), 1u);
}

TEST_F(QueueBoundsTest, AHeldGameStartAndABurstJustUnderTheBoundAreDispatchedInOrder) {
  constexpr int kBurst = 4000;
  // 4000 bodies of 1000 bytes: about 4 MB, under both bounds.
  startPeer(Json{{"on_connect", Json::array({Json{{"code", CODE_TYPE_GAME}, {"command", 31001}, {"body", Json{{"re", 1}}}},
                                             Json{{"code", CODE_TYPE_GAME}, {"command", 31002},
                                                  {"count", kBurst}, {"body_size", 1000}}})}});
  sm().setEntryCompleteQuery([] { return false; });
  listen({31001, 31002});
  connect();
  ASSERT_TRUE(pumpWatching([] { return sm().queuedCount() == static_cast<std::size_t>(kBurst); }));
  EXPECT_TRUE(sm().isHolding());
  EXPECT_EQ(sm().getConnectAttemptCount(), 1u);
  EXPECT_FALSE(m_log.contains("bound"));

  m_journal.clear();
  sm().releaseHold();
  frames(kBurst + 1);
  // Without real time between these frames the heartbeat's answer is late: weak-network
  // events come in between; only the packets count here.
  std::vector<std::string> names;
  for (const std::string& name : m_journal.names()) {
    if (name.rfind("3100", 0) == 0) names.push_back(name);
  }
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kBurst + 1));
  EXPECT_EQ(names.front(), "31001 {\"re\":1}");
  for (int i = 0; i < kBurst; ++i) {
    const Json body = Json::parse(names[static_cast<std::size_t>(i + 1)].substr(6));
    ASSERT_EQ(body.value("seq", -1), i) << "packet " << i;
  }
}

TEST_F(QueueBoundsTest, AServerThatNeverReadsStopsTheWriteQueueAtItsBoundAndIsLeft) {
  startPeer(Json{{"no_read", true}});
  listen();
  connect();
  const Json body = {{"pad", std::string(1000, 'x')}};
  int sent = 0;
  // The socket's own buffers take their share first; the queue then fills to its bound.
  while (sm().getConnectAttemptCount() == 1 && sent < 200000) {
    sm().send(CODE_TYPE_HALL, 10001, body);
    ++sent;
    m_maxWriteFrames = std::max(m_maxWriteFrames, sm().writeQueueFrames());
    m_maxWriteBytes = std::max(m_maxWriteBytes, sm().writeQueueBytes());
    if (sent % 256 == 0) director().mainLoop(0);
  }
  EXPECT_EQ(sm().getConnectAttemptCount(), 2u) << sent << " frames sent";
  EXPECT_EQ(m_maxWriteFrames, engine::TcpClient::kMaxQueuedWrites);
  EXPECT_LE(m_maxWriteBytes, engine::TcpClient::kMaxQueuedWriteBytes);
  EXPECT_EQ(m_log.count("the server takes no data"), 1u) << m_log.all();
  EXPECT_TRUE(m_journal.has("exception"));
  // The road of a dead connection: a new connection to the server.
  ASSERT_TRUE(pumpWatching([this] { return peerConnects() >= 2; }));
}

}  // namespace
}  // namespace app::test
