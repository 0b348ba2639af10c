// The scripted game server's misbehaviours, as the engine's TCP client sees them. Later
// network tests rely on these cues doing what the peer's documentation says.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/GameServerPeer.h"
#include "../support/Polling.h"
#include "../support/TcpEventRecorder.h"
#include "../support/WireFrames.h"
#include "engine/net/TcpClient.h"

namespace engine {
namespace {

using nlohmann::json;
using testsupport::decodeFrames;
using testsupport::encodeFrame;
using testsupport::pollTimes;
using testsupport::pollUntil;
using Events = std::vector<std::string>;

// Runs a scripted peer server and the engine's TcpClient in one test, and checks what each side
// saw. Connected starts the server with a JSON scenario, attaches a recorder to the client and
// polls until the connection is made or refused. The tests then send frames or server commands,
// wait on the server's log for its side, and decode the recorder's received bytes for the client's
// side. The client reports events as it is polled, so each wait here keeps polling it. The server
// is declared before the client because the client is built from its port.
struct Connected {
  testsupport::GameServerPeer server;
  TcpClient client;
  testsupport::TcpEventRecorder recorder;

  explicit Connected(const json& scenario, std::vector<std::string> extra = {})
      : server(scenario, std::move(extra)), client("127.0.0.1", server.port()) {
    recorder.attach(client);
    // With no server there is nothing to connect to; the test finds out from started() or
    // isConnected().
    if (!server.started()) return;
    client.connect();
    pollUntil([&] { client.poll(); },
              [&] { return recorder.has("connected") || recorder.has("connectFailed"); });
  }

  void poll() { client.poll(); }
  void waitForLogged(const std::string& event, std::size_t n) {
    pollUntil([&] { poll(); }, [&] { return server.log().count(event) >= n; });
  }
  // Returns all frames since the connection began, not just new ones, so callers count
  // cumulatively: after one push and one echo they ask for 2.
  std::vector<testsupport::WireFrame> framesAfterSettling(std::size_t atLeast) {
    pollUntil([&] { poll(); }, [&] { return decodeFrames(recorder.received).size() >= atLeast; });
    pollTimes([&] { poll(); }, 30);  // room for anything that should not come
    return decodeFrames(recorder.received);
  }
};

std::vector<int> commandsOf(const std::vector<testsupport::WireFrame>& frames) {
  std::vector<int> commands;
  for (const auto& f : frames) commands.push_back(f.command);
  return commands;
}

struct Case {
  const char* name;
  json scenario;
  std::vector<int> sendCommands;  // each sent as code 1 with body "{}", 255 as the heartbeat
  std::size_t framesLogged;       // how many of them the peer reads before the checks
  std::vector<int> expectCommands;
  // Exact event order. More than one entry means the case ends with the server closing the
  // connection.
  Events expectLifecycle;
};

class GameServerScenarioTest : public ::testing::TestWithParam<Case> {};

TEST_P(GameServerScenarioTest, AnswersAsScripted) {
  const Case& c = GetParam();
  Connected s(c.scenario);
  ASSERT_TRUE(s.server.started()) << s.server.error();
  ASSERT_TRUE(s.client.isConnected());
  for (int command : c.sendCommands) {
    ASSERT_TRUE(command == 255 ? s.client.send(encodeFrame(0, 255, ""))
                               : s.client.send(encodeFrame(1, command, "{}")));
  }
  // The wait ends at framesLogged or more, and the check after it demands the exact number. In
  // close_after_frames three frames are sent but only two may be logged.
  s.waitForLogged("frame", c.framesLogged);
  EXPECT_EQ(s.server.log().count("frame"), c.framesLogged);
  EXPECT_EQ(commandsOf(s.framesAfterSettling(c.expectCommands.size())), c.expectCommands);
  // A close can arrive after the last frame, so those cases wait for it. Cases expecting just
  // "connected" rely on the extra polls in framesAfterSettling to expose an unwanted close.
  if (c.expectLifecycle.size() > 1) {
    pollUntil([&] { s.poll(); }, [&] { return s.recorder.lifecycle().size() >= c.expectLifecycle.size(); });
  }
  EXPECT_EQ(s.recorder.lifecycle(), c.expectLifecycle);
}

// Builds the object {"100": {"command": 101}}: a frame with command 100 is answered by one with
// command 101.
const json kReply100 = {{"100", {{"command", 101}}}};

// Several cases send more than they expect back, to show which frame changes the behaviour. In
// silent_after_frames, 100, 100 and 255 are all logged but only the first is answered; in
// heartbeat_ignored, the 101 shows that the server still answers other commands.
INSTANTIATE_TEST_SUITE_P(
    Cues, GameServerScenarioTest,
    ::testing::Values(
        Case{"heartbeat_echoed", json::object(), {255, 255}, 2, {255, 255}, {"connected"}},
        Case{"heartbeat_delayed_still_comes", {{"heartbeat_delay", 0.05}}, {255}, 1, {255}, {"connected"}},
        Case{"heartbeat_ignored", {{"heartbeat", "ignore"}, {"replies", kReply100}}, {255, 100}, 2, {101},
             {"connected"}},
        Case{"silent_answers_nothing", {{"silent", true}, {"replies", kReply100}}, {255, 100}, 2, {},
             {"connected"}},
        Case{"silent_after_frames", {{"silent_after_frames", 1}, {"replies", kReply100}}, {100, 100, 255}, 3,
             {101}, {"connected"}},
        Case{"close_after_frames", {{"close_after_frames", 2}, {"replies", kReply100}}, {100, 100, 100}, 2,
             {101, 101}, {"connected", "closed", "peerClosed"}},
        Case{"wildcard_reply", {{"replies", {{"*", {{"command", 999}, {"echo", true}}}}}}, {5}, 1, {999},
             {"connected"}},
        Case{"silence_action",
             {{"replies", {{"100", {{"command", 101}, {"silent_after", true}}}}}},
             {100, 100, 255},
             3,
             {101},
             {"connected"}},
        Case{"close_action",
             {{"replies", {{"100", {{{"command", 101}}, {{"do", "close"}}}}}}},
             {100},
             1,
             {101},
             {"connected", "closed", "peerClosed"}},
        Case{"raw_bytes",
             {{"replies", {{"100", {{"do", "raw"}, {"hex", "000000010000000200000000"}}}}}},
             {100},
             1,
             {2},
             {"connected"}},
        Case{"connection_overrides",
             {{"connections", {{{"silent", true}}}}, {"replies", kReply100}},
             {100},
             1,
             {},
             {"connected"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// The batch goes out on connecting, so the client sends nothing.
TEST(GameServerPeerTest, OversizeBodyAndLyingLengthsGoOutAsScripted) {
  Connected s(json{{"on_connect",
                {{{"do", "batch"},
                  {"frames",
                   {{{"command", 9}, {"body_size", 655361}},
                    {{"command", 10}, {"length", -5}},
                    {{"command", 11}, {"body", "not json"}},
                    {{"command", 12}, {"body", nullptr}}}}}}}});
  ASSERT_TRUE(s.server.started()) << s.server.error();
  const auto frames = s.framesAfterSettling(4);
  // Must stop the test on a mismatch, as the lines below index the frames.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].length, 655361);
  // With exceptions turned off, a parse failure gives a discarded value, so even a filler body of
  // this size must be valid JSON.
  EXPECT_FALSE(json::parse(frames[0].body, nullptr, false).is_discarded());
  // The length field is reported as sent, and the two frames after it must still decode.
  EXPECT_EQ(frames[1].length, -5);
  EXPECT_EQ(frames[2].body, "not json");
  EXPECT_EQ(frames[3].length, 0);
}

TEST(GameServerPeerTest, LogsWhatItReceivesIncludingBadFrames) {
  Connected s(json{{"replies", json::object()}});
  ASSERT_TRUE(s.client.isConnected());
  std::string oversize = encodeFrame(1, 20, std::string(655361, 'x'));
  // Four frames in one send, so the server has to split the stream itself and stay in step past
  // the bad body and the oversize one.
  ASSERT_TRUE(s.client.send(encodeFrame(1, 21, "not json") + oversize + encodeFrame(1, 22, R"({"k":"值"})") +
                            encodeFrame(0, 255, "")));
  s.waitForLogged("frame", 4);
  const auto frames = s.server.log().records("frame");
  ASSERT_EQ(frames.size(), 4u);
  // A body that does not parse is logged under "text"; a parsed one is under "body", and an empty
  // one has no "body" key.
  EXPECT_EQ(frames[0]["text"], "not json");
  EXPECT_EQ(frames[1]["command"], 20);
  EXPECT_EQ(frames[1]["oversize"], true);
  EXPECT_EQ(frames[2]["body"]["k"], "值");
  EXPECT_EQ(frames[3]["command"], 255);
  EXPECT_FALSE(frames[3].contains("body"));
}

TEST(GameServerPeerTest, StandardInputCuesPushSilenceAndClose) {
  Connected s(json::object());
  ASSERT_TRUE(s.client.isConnected());
  // TCP can complete a connection before the server accepts it, so wait until the server has
  // logged it before asking it to push.
  s.waitForLogged("connect", 1);

  ASSERT_TRUE(s.server.command(R"(push {"code": 3, "command": 31001, "body": {"n": 1}})"));
  auto frames = s.framesAfterSettling(1);
  ASSERT_EQ(commandsOf(frames), std::vector<int>{31001});
  // The space typed in the command is gone because the body is serialised again.
  EXPECT_EQ(frames[0].body, R"({"n":1})");

  ASSERT_TRUE(s.server.command("silent"));
  // The log counts commands cumulatively: push, then silent. Commands and frames travel on
  // separate channels, so without this wait the heartbeat could be read before the silence begins.
  s.waitForLogged("command", 2);
  ASSERT_TRUE(s.client.send(encodeFrame(0, 255, "")));
  s.waitForLogged("frame", 1);
  // Still just the pushed frame.
  EXPECT_EQ(s.framesAfterSettling(1).size(), 1u) << "a silent server echoed the heartbeat";

  ASSERT_TRUE(s.server.command("speak"));
  s.waitForLogged("command", 3);
  ASSERT_TRUE(s.client.send(encodeFrame(0, 255, "")));
  // The push plus the echo of the second heartbeat; the one sent during the silence is not
  // answered late.
  EXPECT_EQ(s.framesAfterSettling(2).size(), 2u);

  ASSERT_TRUE(s.server.command("close"));
  pollUntil([&] { s.poll(); }, [&] { return s.recorder.has("peerClosed"); });
  EXPECT_EQ(s.recorder.lifecycle(), (Events{"connected", "closed", "peerClosed"}));
}

TEST(GameServerPeerTest, NotListeningRefusesConnections) {
  Connected s(json::object(), {"--no-listen"});
  ASSERT_TRUE(s.server.started()) << s.server.error();
  // A refused attempt reports "closed" before "connectFailed", and never "connected".
  EXPECT_EQ(s.recorder.events, (Events{"closed", "connectFailed"}));
}

TEST(GameServerPeerTest, HeartbeatDelayHoldsTheAnswerBack) {
  Connected s(json{{"heartbeat_delay", 0.2}});
  ASSERT_TRUE(s.client.isConnected());
  // Taken before sending, so the measured time includes the whole delay. The check allows 10 ms
  // less than the scripted 200 ms.
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_TRUE(s.client.send(encodeFrame(0, 255, "")));
  pollUntil([&] { s.poll(); }, [&] { return !decodeFrames(s.recorder.received).empty(); });
  EXPECT_EQ(decodeFrames(s.recorder.received).size(), 1u);
  EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(190));
}

}  // namespace
}  // namespace engine
