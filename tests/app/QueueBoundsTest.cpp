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
  // The first connection floods for up to 20 s; the next one is an ordinary server.
  startPeer(Json{{"connections", Json::array({Json{{"on_connect", Json{{"do", "flood"}, {"seconds", 20},
                                                                       {"command", kFloodCmd}}}},
                                              Json::object()})}});
  installLogin();
  listen({kFloodCmd});
  connect();
  ASSERT_TRUE(pumpWatching([this] { return peerConnects() >= 2 && peerSawLoginOn(2); }))
      << m_log.all();

  EXPECT_LE(m_maxQueued, PacketDispatcher::kMaxQueuedPackets);
  EXPECT_LE(m_maxQueuedBytes, PacketDispatcher::kMaxQueuedBytes);
  EXPECT_EQ(m_log.count("over the queue's bound (4096 packets"), 1u) << m_log.all();
  EXPECT_TRUE(m_journal.has("exception"));
  EXPECT_TRUE(m_journal.has("reconnected"));
  EXPECT_TRUE(sm().isConnected());
  const auto closes = m_peer->log().records("close");
  ASSERT_FALSE(closes.empty());
  EXPECT_EQ(closes.front().value("conn", 0), 1);

  // What was queued below the bound is still dispatched, one a frame: nothing lost. (The
  // heartbeat's echoes of those frames queue behind it.)
  const std::size_t queued = sm().queuedCount();
  EXPECT_GT(queued, 0u);
  const std::size_t before = m_journal.count(std::to_string(kFloodCmd) + " null");
  frames(static_cast<int>(queued));
  EXPECT_EQ(m_journal.count(std::to_string(kFloodCmd) + " null"), before + queued);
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
