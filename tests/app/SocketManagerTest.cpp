// The socket manager's framing and dispatch over a real connection to the scripted game
// server: what it sends, how received frames reach the processors (one per frame, in order),
// the hold of game-start and game-resume packets during a game entry, and its frame cost.
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "NetTestSupport.h"
#include "SocketManagerFixture.h"
#include "app/hall/network/NetPacket.h"

namespace app::test {
namespace {

using Names = std::vector<std::string>;

class SocketManagerTest : public SocketManagerFixture {};

TEST_F(SocketManagerTest, SendsOnlyOnAConnectedConnection) {
  startPeer({});
  listen();
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_EXCEPTION);

  sm().send(CODE_TYPE_HALL, 100, Json{{"n", 1}});  // no connection object yet
  sm().openSocket();
  sm().send(CODE_TYPE_HALL, 101, Json{{"n", 2}});  // not connected yet
  ASSERT_TRUE(pump([this] { return m_journal.has("connected"); }));
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_NORMAL);
  sm().send(CODE_TYPE_HALL, 102, Json{{"n", 3}});
  ASSERT_TRUE(waitPeerFrames(1));
  sm().closeSocket();
  sm().send(CODE_TYPE_HALL, 103, Json{{"n", 4}});  // closed by the client
  settle();

  const auto sent = peerFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["command"], 102);
  EXPECT_EQ(sent[0]["body"], (Json{{"n", 3}}));
}

TEST_F(SocketManagerTest, EachSendIsOneFrameWithTheRecordAsItsJsonBody) {
  struct Case {
    int code;
    int cmd;
    std::optional<Json> record;  // none: sent without a record
    Json body;                   // what the server reads; null: no body, length 0
  };
  const std::vector<Case> cases = {
      {CODE_TYPE_HALL, 10020, Json{{"usI", 7}, {"niN", "玩家一"}}, Json{{"usI", 7}, {"niN", "玩家一"}}},
      {CODE_TYPE_ROOM, 22004, Json::object(), Json::object()},  // "{}", never "[]"
      {CODE_TYPE_GAME, 30005, Json(nullptr), nullptr},           // no record: no body
      {CODE_TYPE_USER, 50003, std::nullopt, nullptr},
      {CODE_TYPE_ROOM, 23000, Json{{"t", "\xff\xfe"}}, nullptr},  // not writable as JSON
      {CODE_TYPE_CHARGE, 90001, Json{{"pa", 6}, {"li", {1, 2}}}, Json{{"pa", 6}, {"li", {1, 2}}}},
  };
  startPeer({});
  listen();
  connect();
  for (const Case& c : cases) {
    if (c.record) {
      sm().send(c.code, c.cmd, *c.record);
    } else {
      sm().send(c.code, c.cmd);
    }
  }
  ASSERT_TRUE(waitPeerFrames(cases.size()));

  const auto sent = peerFrames();
  ASSERT_EQ(sent.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].cmd);
    EXPECT_EQ(sent[i]["code"], cases[i].code);
    EXPECT_EQ(sent[i]["command"], cases[i].cmd);
    EXPECT_EQ(sent[i].value("body", Json()), cases[i].body);
    if (cases[i].body.is_null()) {
      EXPECT_EQ(sent[i]["length"], 0);
    } else {
      EXPECT_EQ(sent[i]["length"], cases[i].body.dump().size());  // no padding, no terminator
    }
  }
}

TEST_F(SocketManagerTest, DebugBuildsLogWhatIsSentButNeitherSecretsNorHeartbeats) {
  startPeer({});
  listen();
  connect();
  LogCapture log(1);
  sm().send(CODE_TYPE_HALL, HallSocketCmd::CODE_SEND_LOGIN, Json{{"usI", 7}, {"pwd", "hunter2"}});
  sm().send(CODE_TYPE_SYS, CODE_HEARTBEAT);
  ASSERT_TRUE(waitPeerFrames(2));

  std::vector<std::string> sends;
  for (const std::string& line : log.lines) {
    if (line.find("INFO--SocketManager: send ") != std::string::npos) sends.push_back(line);
  }
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_NE(sends[0].find("code=1 cmd=10020"), std::string::npos) << sends[0];
  EXPECT_NE(sends[0].find("\"usI\":7"), std::string::npos) << sends[0];
  EXPECT_FALSE(log.contains("hunter2"));
}

TEST_F(SocketManagerTest, ConnectedGoesToTheNewestProcessorOnly) {
  Journal olderJournal;
  RecordingDelegate olderWindow(olderJournal);
  auto older = std::make_shared<RecordingProcesser>(&olderWindow, std::initializer_list<int>{});
  sm().addSocketProcesser(older);
  startPeer({});
  listen();
  sm().addSocketProcesser(m_processer);  // already in the chain: stays one entry
  EXPECT_EQ(sm().processerCount(), 2u);

  connect();

  EXPECT_EQ(m_journal.names(), Names{"connected"});
  EXPECT_TRUE(olderJournal.names().empty());
  EXPECT_EQ(sm().getNetWorkStatus(), NETWORK_NORMAL);
  EXPECT_EQ(sm().getTryTime(), 0);
  EXPECT_TRUE(sm().isHeartBeating());
  EXPECT_TRUE(sm().isDispatching());
}

// Records what the user-data processor is offered.
class SyncRecorder : public SocketProcesser {
 public:
  explicit SyncRecorder(Journal& journal) {
    bindCmd(1003, [&journal](int code, const Json& list) {
      journal.add("sync " + std::to_string(code) + " " + list.dump());
    });
  }
};

TEST_F(SocketManagerTest, ReceivedFramesReachTheProcessorsOnePerFrameInArrivalOrder) {
  Json frames = Json::array();
  for (int i = 1; i <= 5; ++i) frames.push_back({{"code", 1}, {"command", 100 + i}, {"body", {{"n", i}}}});
  frames.push_back({{"code", 21}, {"command", 1003}, {"body", Json::array({{{"gold", 9}}})}});
  frames.push_back({{"code", 1}, {"command", 999}, {"body", {{"n", 0}}}});  // nobody takes it
  frames.push_back({{"code", 1}, {"command", 106}, {"body", nullptr}});     // no body
  startPeer({{"on_connect", {{"do", "batch"}, {"frames", frames}}}});
  listen({101, 102, 103, 104, 105, 106, 1003});
  sm().setUserDataProcesser(std::make_shared<SyncRecorder>(m_journal));

  connect();
  ASSERT_TRUE(pump([this] { return m_journal.has("106 null"); }));

  const Names expected = {"connected", "101 {\"n\":1}", "102 {\"n\":2}", "103 {\"n\":3}",
                          "104 {\"n\":4}", "105 {\"n\":5}", "sync 21 [{\"gold\":9}]",
                          "1003 {\"code\":21,\"content\":[{\"gold\":9}]}", "106 null"};
  EXPECT_EQ(m_journal.names(), expected);
  // The whole batch arrived in one chunk; from then on exactly one packet a frame, the
  // dropped one included, and a sync packet's two steps in the same frame.
  const auto& e = m_journal.entries();
  const std::vector<std::uint64_t> offsets = {0, 1, 2, 3, 4, 5, 5, 7};
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    EXPECT_EQ(e[i + 1].frame, e[1].frame + offsets[i]) << e[i + 1].what;
  }
}

TEST_F(SocketManagerTest, FrameSplitInsideItsHeaderCompletesOnlyWithItsLastByte) {
  const Json body = {{"text", "a body long enough to be cut in four"}};
  startPeer({{"on_connect",
              {{"code", 1}, {"command", 101}, {"body", body}, {"split", 4}, {"split_gap", 0.02}}}});
  listen({101});
  LogCapture log;

  connect();
  ASSERT_TRUE(pump([&] { return m_journal.count("101 " + body.dump()) == 1; }));
  settle(10);

  EXPECT_EQ(m_journal.names(), (Names{"connected", "101 " + body.dump()}));
  EXPECT_TRUE(log.contains("received data is not enough, waiting... need "));
  EXPECT_EQ(sm().bufferedBytes(), 0u);
}

TEST_F(SocketManagerTest, AFrameCutOffWithOneConnectionIsNotCompletedByTheNext) {
  // A header announcing a 40-byte body, then only 5 bytes of it, then the server closes.
  const std::string partial = header(1, 101, 40) + "{\"n\":";
  std::string hex;
  for (unsigned char ch : partial) hex += fmt::format("{:02x}", ch);
  Json scenario = Json::parse(R"({"connections": [
      {"on_connect": [{"do": "raw"}, {"do": "close", "delay": 0.05}]},
      {"on_connect": {"code": 1, "command": 102, "body": {"n": 2}}}]})");
  scenario["connections"][0]["on_connect"][0]["hex"] = hex;
  startPeer(scenario);
  listen({101, 102});

  connect();
  ASSERT_TRUE(pump([this] { return m_journal.has("closed"); }));
  EXPECT_EQ(sm().bufferedBytes(), partial.size());
  sm().openSocket();
  ASSERT_TRUE(pump([this] { return m_journal.has("102 {\"n\":2}"); }));

  EXPECT_EQ(m_journal.names(), (Names{"connected", "closed", "connected", "102 {\"n\":2}"}));
  EXPECT_EQ(sm().bufferedBytes(), 0u);
}

// A table of frames the peer writes in one go when it is sent `trigger`.
Json batchReply(std::initializer_list<std::pair<int, int>> frames) {
  Json list = Json::array();
  for (const auto& [cmd, n] : frames) {
    list.push_back({{"code", 3}, {"command", cmd}, {"body", {{"n", n}}}});
  }
  return {{"do", "batch"}, {"frames", list}};
}

std::string took(int cmd, int n) { return std::to_string(cmd) + " {\"n\":" + std::to_string(n) + "}"; }

TEST_F(SocketManagerTest, GameStartIsHeldDuringTheGameEntryAndTheRestWaitsInOrder) {
  startPeer({{"replies",
              {{"100", batchReply({{22006, 1}, {22017, 2}, {31001, 3}, {23000, 4}})},
               {"101", batchReply({{31009, 5}, {22020, 6}})}}}});
  listen({22006, 22017, 31001, 23000, 31009, 22020});
  bool entryComplete = false;
  sm().setEntryCompleteQuery([&entryComplete] { return entryComplete; });
  connect();

  sm().send(CODE_TYPE_HALL, 100, Json::object());
  ASSERT_TRUE(pump([] { return sm().isHolding(); }));
  // What came before the game start went out at once, in one frame; what came after waits.
  EXPECT_EQ(m_journal.names(), (Names{"connected", took(22006, 1), took(22017, 2)}));
  EXPECT_EQ(m_journal.entries()[1].frame, m_journal.entries()[2].frame);
  EXPECT_EQ(sm().queuedCount(), 1u);
  EXPECT_FALSE(sm().isDispatching());

  // A game resume arriving during the hold waits in the queue like everything else.
  sm().send(CODE_TYPE_HALL, 101, Json::object());
  ASSERT_TRUE(pump([] { return sm().queuedCount() == 3; }));
  frames(10);
  EXPECT_EQ(m_journal.names().size(), 3u);

  // Neither a close nor time ends the hold.
  sm().closeSocket();
  frames(10);
  EXPECT_TRUE(sm().isHolding());
  EXPECT_EQ(sm().queuedCount(), 3u);

  // The game scene has been entered.
  entryComplete = true;
  const std::uint64_t restart = director().getTotalFrames();
  sm().reStartReceivePacket();
  EXPECT_EQ(m_journal.names().back(), took(31001, 3));
  frames(3);

  const Names after = {took(31001, 3), took(23000, 4), took(31009, 5), took(22020, 6)};
  const auto& e = m_journal.entries();
  ASSERT_EQ(e.size(), 7u);
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(e[3 + i].what, after[i]);
    EXPECT_EQ(e[3 + i].frame, restart + i) << after[i];
  }
  EXPECT_TRUE(sm().isDispatching());
}

TEST_F(SocketManagerTest, AHeldGameStartIsReleasedWhenNoGameEntryFollows) {
  // No game manager has answered yet: a game start in the hall is held.
  startPeer({{"replies", {{"100", batchReply({{31001, 1}, {60011, 2}, {60009, 3}})}}}});
  listen({31001, 60011, 60009});
  connect();
  sm().send(CODE_TYPE_HALL, 100, Json::object());
  ASSERT_TRUE(pump([] { return sm().isHolding() && sm().queuedCount() == 2; }));
  frames(5);
  EXPECT_EQ(m_journal.names(), Names{"connected"});

  // The failed entry releases the hold from inside a frame, ahead of the dispatcher's step:
  // the held packet goes at once, the next one waits for the next frame.
  bool released = false;
  const engine::PollerHandle poller = director().addIoPoller([&released] {
    if (!released) sm().releaseHold();
    released = true;
  });
  frames(1);
  director().removeIoPoller(poller);
  const std::uint64_t releaseFrame = director().getTotalFrames();
  EXPECT_EQ(m_journal.names(), (Names{"connected", took(31001, 1)}));
  frames(2);

  EXPECT_EQ(m_journal.names(), (Names{"connected", took(31001, 1), took(60011, 2), took(60009, 3)}));
  EXPECT_EQ(*m_journal.frameOf(took(60011, 2)), releaseFrame + 1);
  EXPECT_EQ(*m_journal.frameOf(took(60009, 3)), releaseFrame + 2);

  // With nothing held, a restart changes nothing.
  sm().reStartReceivePacket();
  frames(2);
  EXPECT_EQ(m_journal.names().size(), 4u);
  EXPECT_TRUE(sm().isDispatching());
}

TEST_F(SocketManagerTest, InstalledItServesTheShellUntilReleased) {
  SocketManager& manager = sm();
  ISocketManager::install(&manager);

  // The main scene's sync processor, installed through the shell's interface, applies sync
  // packets before the chain sees them.
  ISocketManager::current().setUserDataProcesser(std::make_shared<SyncRecorder>(m_journal));
  listen({1003});
  std::deque<NetPacket> record = {{CODE_TYPE_UPDATE, 1003, "[{\"gold\":1}]"}};
  manager.onRecordReceivePacket(record);
  EXPECT_EQ(m_journal.names(), (Names{"sync 21 [{\"gold\":1}]", "1003 {\"code\":21,\"content\":[{\"gold\":1}]}"}));

  SocketManager::releaseInstance();
  EXPECT_NE(&ISocketManager::current(), &manager);
}

TEST_F(SocketManagerTest, AThrowingEventHandlerDoesNotTakeTheConnectionDown) {
  startPeer({{"on_connect", {{"code", 1}, {"command", 60011}, {"body", {{"co", "hi"}}}, {"delay", 0.05}}}});
  listen({60011});
  m_delegate.after = [](const std::string& what) {
    if (what == "connected") throw std::runtime_error("window failed");
  };
  LogCapture log;

  connect();
  ASSERT_TRUE(pump([this] { return m_journal.has("60011 {\"co\":\"hi\"}"); }));
  EXPECT_TRUE(sm().isConnected());
  EXPECT_TRUE(sm().isHeartBeating());
  EXPECT_TRUE(log.contains("onNetWorkConnected failed: window failed"));
}

TEST_F(SocketManagerTest, IdleFramesAllocateNothing) {
  if (!allocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  startPeer({});
  listen({60011});
  sm().setUserDataProcesser(std::make_shared<SyncRecorder>(m_journal));
  connect();
  frames(10);  // anything left over from the connection is out of the way

  startCountingAllocations();
  frames(300);  // 7.5 s: polled, dispatcher run, no heartbeat yet
  const long allocations = stopCountingAllocations();

  EXPECT_EQ(allocations, 0);
  EXPECT_TRUE(sm().isConnected());
}

}  // namespace
}  // namespace app::test
