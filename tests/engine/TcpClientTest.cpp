// The TCP client against real peers on 127.0.0.1: the scripted game server of
// tests/peer and plain sockets that refuse or never answer.
#include "engine/net/TcpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/GameServerPeer.h"
#include "../support/LoopbackSockets.h"
#include "../support/Polling.h"
#include "../support/TcpEventRecorder.h"
#include "../support/WireFrames.h"

namespace engine {
namespace {

using nlohmann::json;
using testsupport::pollTimes;
using testsupport::pollUntil;

using testsupport::decodeFrames;
using testsupport::encodeFrame;
using Events = std::vector<std::string>;
using Recorder = testsupport::TcpEventRecorder;
using GameServer = testsupport::GameServerPeer;

class TcpClientTest : public ::testing::Test {
 protected:
  // Starts the game server and a client of it with a recorder attached.
  void start(const json& scenario) {
    m_server = std::make_unique<GameServer>(scenario);
    ASSERT_TRUE(m_server->started()) << m_server->error();
    m_client = std::make_unique<TcpClient>("127.0.0.1", m_server->port());
    m_recorder.attach(*m_client);
  }

  void connectAndWait() {
    m_client->connect();
    ASSERT_GT(pollUntil([&] { m_client->poll(); }, [&] { return m_recorder.has("connected"); }), 0)
        << m_client->lastError();
    ASSERT_TRUE(m_client->isConnected());
  }

  // Polls until `n` whole frames have arrived.
  std::vector<testsupport::WireFrame> waitForFrames(std::size_t n, int maxPolls = testsupport::kDefaultMaxPolls) {
    pollUntil([&] { m_client->poll(); },
              [&] { return decodeFrames(m_recorder.received).size() >= n; }, maxPolls);
    return decodeFrames(m_recorder.received);
  }

  // Waits (by the peer's log, in real time) until the peer has logged `n` records of `event`.
  void waitForPeer(const std::string& event, std::size_t n) {
    pollUntil([&] { m_client->poll(); }, [&] { return m_server->log().count(event) >= n; });
  }

  std::unique_ptr<GameServer> m_server;
  std::unique_ptr<TcpClient> m_client;
  Recorder m_recorder;
};

TEST_F(TcpClientTest, ExchangesFramesBothWaysAndTheHeartbeatComesBack) {
  start({{"replies", {{"100", {{"code", 1}, {"command", 101}, {"echo", true}}}}}});
  connectAndWait();

  const std::string body = R"({"hello":"世界"})";
  ASSERT_TRUE(m_client->send(encodeFrame(1, 100, body)));
  ASSERT_TRUE(m_client->send(encodeFrame(0, 255, "")));
  const auto frames = waitForFrames(2);

  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].code, 1);
  EXPECT_EQ(frames[0].command, 101);
  EXPECT_EQ(frames[0].body, body);
  EXPECT_EQ(frames[1].code, 0);
  EXPECT_EQ(frames[1].command, 255);
  EXPECT_EQ(frames[1].body, "");

  const auto logged = m_server->log().records("frame");
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0]["command"], 100);
  EXPECT_EQ(logged[0]["body"]["hello"], "世界");
  EXPECT_EQ(logged[1]["command"], 255);
  EXPECT_EQ(m_recorder.lifecycle(), Events{"connected"});
}

TEST_F(TcpClientTest, PeerCloseDeliversTheLastDataThenClosedThenPeerClosed) {
  start({{"replies",
          {{"100", {{"command", 101}, {"body", {{"bye", 1}}}, {"close_after", true}}}}}});
  connectAndWait();
  ASSERT_TRUE(m_client->send(encodeFrame(1, 100, "{}")));

  ASSERT_GT(pollUntil([&] { m_client->poll(); }, [&] { return m_recorder.has("peerClosed"); }), 0);

  EXPECT_EQ(m_recorder.lifecycle(), (Events{"connected", "closed", "peerClosed"}));
  const auto frames = decodeFrames(m_recorder.received);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].command, 101);
  // Every data event came before the close.
  EXPECT_EQ(m_recorder.events.back(), "peerClosed");
  EXPECT_EQ(m_recorder.events[m_recorder.events.size() - 2], "closed");
  EXPECT_EQ(m_client->state(), TcpClient::State::Idle);
  EXPECT_FALSE(m_client->send(encodeFrame(1, 100, "{}")));
}

TEST_F(TcpClientTest, PeerThatClosesAtOnceAfterAcceptingIsAConnectionLost) {
  start({{"refuse", "close"}});
  m_client->connect();
  ASSERT_GT(pollUntil([&] { m_client->poll(); }, [&] { return m_recorder.has("peerClosed"); }), 0);
  EXPECT_EQ(m_recorder.lifecycle(), (Events{"connected", "closed", "peerClosed"}));
}

TEST(TcpClientFailureTest, RefusedConnectionFailsWellBeforeTheTimeout) {
  testsupport::RefusingPort refusing;
  ASSERT_TRUE(refusing.ok());
  TcpClient client("127.0.0.1", refusing.port());
  Recorder recorder;
  recorder.attach(client);

  client.connect();
  EXPECT_EQ(client.state(), TcpClient::State::Connecting);
  const int polls = pollUntil([&] { client.poll(); }, [&] { return recorder.has("connectFailed"); });

  ASSERT_GT(polls, 0);
  EXPECT_LT(polls, TcpClient::kConnectTimeoutPolls);
  EXPECT_EQ(recorder.events, (Events{"closed", "connectFailed"}));
  EXPECT_EQ(client.state(), TcpClient::State::Idle);
  EXPECT_FALSE(client.lastError().empty());
}

TEST(TcpClientFailureTest, AttemptThatNeverCompletesFailsOnExactlyTheHundredthPoll) {
  testsupport::StalledListener stalled;
  ASSERT_TRUE(stalled.ok()) << "could not fill the listener's accept queue";
  TcpClient client("127.0.0.1", stalled.port());
  Recorder recorder;
  recorder.attach(client);

  // Twice on the same object: the count starts again with each attempt.
  for (int attempt = 0; attempt < 2; ++attempt) {
    recorder.events.clear();
    client.connect();
    pollTimes([&] { client.poll(); }, TcpClient::kConnectTimeoutPolls - 1);
    EXPECT_TRUE(recorder.events.empty()) << "attempt " << attempt;
    EXPECT_EQ(client.state(), TcpClient::State::Connecting);
    client.poll();
    EXPECT_EQ(recorder.events, (Events{"closed", "connectFailed"})) << "attempt " << attempt;
    EXPECT_EQ(client.state(), TcpClient::State::Idle);
  }
}

TEST_F(TcpClientTest, CloseFromOurSideDeliversNothingMore) {
  start({{"on_connect", {{{"command", 7}, {"body", {{"n", 1}}}}, {{"command", 8}, {"delay", 0.02}}}}});
  connectAndWait();
  // The peer logs a push once its bytes are handed to the socket: on loopback the second one is
  // then in ours, unread, and the close comes before any poll picks it up.
  waitForPeer("sent", 2);
  const std::size_t before = m_recorder.events.size();
  m_client->close();
  EXPECT_EQ(m_client->state(), TcpClient::State::Idle);

  pollTimes([&] { m_client->poll(); }, 50);
  EXPECT_EQ(m_recorder.events.size(), before);
  EXPECT_FALSE(m_client->send(encodeFrame(1, 1, "{}")));
  waitForPeer("close", 1);
  EXPECT_EQ(m_server->log().records("close").at(0)["by"], "peer");
}

TEST_F(TcpClientTest, ClosingInsideADataCallbackDropsTheRestOfThatConnection) {
  start({{"on_connect",
          {{{"do", "batch"}, {"frames", {{{"command", 1}}, {{"command", 2}}}}, {"close_after", true}}}}});
  int dataEvents = 0;
  m_client->setOnData([&](std::span<const std::uint8_t>) {
    ++dataEvents;
    m_client->close();
  });
  m_client->connect();
  waitForPeer("close", 1);
  pollTimes([&] { m_client->poll(); }, 50);

  EXPECT_EQ(dataEvents, 1);
  EXPECT_EQ(m_recorder.lifecycle(), Events{"connected"});
}

TEST_F(TcpClientTest, DestroyingTheClientInsideACallbackIsSafe) {
  start({{"on_connect", {{{"command", 1}, {"close_after", true}}}}});
  bool destroyed = false;
  m_client->setOnData([&](std::span<const std::uint8_t>) {
    m_client.reset();
    destroyed = true;
  });
  m_client->connect();
  pollUntil([&] {
    if (m_client) m_client->poll();
  }, [&] { return destroyed; });
  EXPECT_TRUE(destroyed);
}

TEST_F(TcpClientTest, ReconnectsOnTheSameObject) {
  start({{"replies", {{"100", {{"command", 101}, {"echo", true}}}}}});
  connectAndWait();
  m_client->close();
  m_recorder = Recorder{};
  m_recorder.attach(*m_client);

  // A second attempt, abandoned before its first poll, must not be heard of either.
  m_client->connect();
  m_client->close();
  connectAndWait();
  ASSERT_TRUE(m_client->send(encodeFrame(1, 100, R"({"again":true})")));
  const auto frames = waitForFrames(1);

  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].body, R"({"again":true})");
  EXPECT_EQ(m_recorder.lifecycle(), Events{"connected"});
  EXPECT_GE(m_server->log().count("connect"), 2u);
}

TEST_F(TcpClientTest, ReconnectsAfterThePeerClosed) {
  start({{"connections", {{{"refuse", "close"}}, json::object()}},
         {"replies", {{"100", {{"command", 101}, {"echo", true}}}}}});
  m_client->connect();
  ASSERT_GT(pollUntil([&] { m_client->poll(); }, [&] { return m_recorder.has("peerClosed"); }), 0);
  m_recorder = Recorder{};
  m_recorder.attach(*m_client);

  connectAndWait();
  ASSERT_TRUE(m_client->send(encodeFrame(1, 100, "{}")));
  EXPECT_EQ(waitForFrames(1).size(), 1u);
  EXPECT_EQ(m_recorder.lifecycle(), Events{"connected"});
}

TEST_F(TcpClientTest, ResolvesAHostNameWithoutBlocking) {
  start({{"replies", {{"100", {{"command", 101}, {"echo", true}}}}}});
  m_client = std::make_unique<TcpClient>("localhost", m_server->port());
  m_recorder.attach(*m_client);
  connectAndWait();
  ASSERT_TRUE(m_client->send(encodeFrame(1, 100, "{}")));
  EXPECT_EQ(waitForFrames(1).size(), 1u);
}

TEST_F(TcpClientTest, LargeTransfersArriveWholeAndInOrderBothWays) {
  constexpr int kFrames = 40;
  constexpr int kBodyBytes = 52'000;  // about 2 MB each way
  start({{"replies", {{"300", {{"command", 301}, {"count", kFrames}, {"body_size", kBodyBytes}}}}}});
  connectAndWait();

  // Many sends within one frame: what the socket does not take at once is queued behind
  // the earlier bytes and flushed by later polls.
  for (int seq = 0; seq < kFrames; ++seq) {
    json body{{"seq", seq}, {"pad", std::string(kBodyBytes, static_cast<char>('a' + seq % 26))}};
    ASSERT_TRUE(m_client->send(encodeFrame(1, 200, body.dump())));
  }
  ASSERT_TRUE(m_client->send(encodeFrame(1, 300, "")));

  const auto frames = waitForFrames(kFrames, 5000);
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFrames));
  for (int seq = 0; seq < kFrames; ++seq) {
    EXPECT_EQ(frames[seq].command, 301);
    ASSERT_EQ(frames[seq].body.size(), static_cast<std::size_t>(kBodyBytes));
    EXPECT_EQ(json::parse(frames[seq].body)["seq"], seq);
  }
  EXPECT_EQ(m_client->queuedBytes(), 0u);

  const auto logged = m_server->log().records("frame");
  ASSERT_EQ(logged.size(), static_cast<std::size_t>(kFrames + 1));
  for (int seq = 0; seq < kFrames; ++seq) {
    ASSERT_TRUE(logged[seq].contains("body")) << "frame " << seq << " arrived damaged";
    EXPECT_EQ(logged[seq]["body"]["seq"], seq);
    EXPECT_EQ(logged[seq]["body"]["pad"],
              std::string(kBodyBytes, static_cast<char>('a' + seq % 26)));
  }
  EXPECT_EQ(logged[kFrames]["command"], 300);
}

// A stream of 4-byte big-endian counters, so any lost, doubled or reordered byte shows.
std::vector<std::uint8_t> counterChunk(std::uint32_t& next, std::size_t words) {
  std::vector<std::uint8_t> chunk;
  chunk.reserve(words * 4);
  for (std::size_t i = 0; i < words; ++i, ++next) {
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(next >> shift));
  }
  return chunk;
}

bool isCounterStream(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() % 4 != 0) return false;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
                            (std::uint32_t{bytes[i + 2]} << 8) | std::uint32_t{bytes[i + 3]};
    if (v != i / 4) return false;
  }
  return true;
}

// Connects a client to a raw listener and writes counter chunks, without the other side
// reading, until the socket stops taking them and the client has queued some.
struct BackedUpWriter {
  testsupport::RawListener listener;
  std::unique_ptr<TcpClient> client;
  std::uint32_t next = 0;
  std::size_t sent = 0;

  bool start() {
    if (!listener.ok()) return false;
    client = std::make_unique<TcpClient>("127.0.0.1", listener.port());
    client->connect();
    if (pollUntil([&] { client->poll(); }, [&] { return client->isConnected(); }) < 0) return false;
    if (pollUntil([&] { client->poll(); }, [&] { return listener.accept(); }) < 0) return false;
    constexpr std::size_t kWords = 16 * 1024;  // 64 KiB a send
    for (int i = 0; i < 1024 && client->queuedBytes() == 0; ++i) {  // at most 64 MiB
      if (!client->send(counterChunk(next, kWords))) return false;
      sent += kWords * 4;
    }
    return client->queuedBytes() > 0;
  }
};

TEST(TcpClientQueueTest, WritesTheSocketCannotTakeAreFlushedInOrderByLaterPolls) {
  BackedUpWriter writer;
  ASSERT_TRUE(writer.start()) << "could not make the client's writes back up";
  // More sends while the queue is not empty go behind it.
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(writer.client->send(counterChunk(writer.next, 1000)));
    writer.sent += 4000;
  }

  std::vector<std::uint8_t> received;
  pollUntil([&] {
    writer.client->poll();
    writer.listener.readAvailable(received);
  }, [&] { return received.size() >= writer.sent; }, 10'000);

  EXPECT_EQ(received.size(), writer.sent);
  EXPECT_TRUE(isCounterStream(received));
  EXPECT_EQ(writer.client->queuedBytes(), 0u);
}

TEST(TcpClientQueueTest, CloseDiscardsTheQueuedWrites) {
  BackedUpWriter writer;
  ASSERT_TRUE(writer.start()) << "could not make the client's writes back up";
  const std::size_t takenBySocket = writer.sent - writer.client->queuedBytes();
  writer.client->close();
  EXPECT_EQ(writer.client->queuedBytes(), 0u);

  std::vector<std::uint8_t> received;
  pollUntil([&] { writer.client->poll(); }, [&] { return !writer.listener.readAvailable(received); },
            10'000);

  // Exactly what the socket had taken arrives; nothing of the queue follows the close.
  EXPECT_EQ(received.size(), takenBySocket);
  EXPECT_TRUE(isCounterStream(received));
}

TEST_F(TcpClientTest, FragmentedTransfersArriveWholeAndInOrderBothWays) {
  // Two frames cut into 24 writes 5 ms apart: the cuts fall inside the headers too.
  start({{"replies",
          {{"400",
            {{"do", "batch"},
             {"frames", {{{"command", 401}, {"body", {{"first", true}}}},
                         {{"command", 402}, {"body", "not json"}}}},
             {"split", 24},
             {"split_gap", 0.005}}}}}});
  connectAndWait();

  // Ours: one frame written a few bytes per frame, then two frames in one write.
  const std::string frame = encodeFrame(1, 400, R"({"cut":"into pieces"})");
  for (std::size_t at = 0; at < frame.size(); at += 5) {
    ASSERT_TRUE(m_client->send(frame.substr(at, 5)));
    pollTimes([&] { m_client->poll(); }, 1);
  }
  ASSERT_TRUE(m_client->send(encodeFrame(1, 500, R"({"a":1})") + encodeFrame(1, 501, "")));

  const auto frames = waitForFrames(2);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].command, 401);
  EXPECT_EQ(frames[0].body, R"({"first":true})");
  EXPECT_EQ(frames[1].command, 402);
  EXPECT_EQ(frames[1].body, "not json");
  EXPECT_GE(m_recorder.chunks, 2);

  waitForPeer("frame", 3);
  const auto logged = m_server->log().records("frame");
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(logged[0]["body"]["cut"], "into pieces");
  EXPECT_EQ(logged[1]["command"], 500);
  EXPECT_EQ(logged[2]["command"], 501);
}

}  // namespace
}  // namespace engine
