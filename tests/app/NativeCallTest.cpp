/*
 * Exercises the bridge between the client and its host platform: a command goes out through
 * callNative, its answer comes back through NativeCallReply, and the registered callback runs some
 * frames later on the director's clock. Each test either installs a host with setHost or lets the
 * platform choose one; recording hosts only store what they are handed, while the desktop host
 * answers by itself. Frames are stepped by hand, so the delays do not depend on real time. The
 * bridge, the director and the settings are shared by the whole process, which is why the fixture
 * clears them before and after a test. Parameterised suites run the tables of dropped answers,
 * simulated answers and iOS routes, and the last group feeds in calls that the host starts itself.
 */
#include "app/common/AndroidNativeHost.h"
#include "app/common/DesktopNativeHost.h"
#include "app/common/DevicePlatform.h"
#include "app/common/IosNativeHost.h"
#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/common/Log.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/data/regionConfig.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/common/Singletons.h"
#include "app/scenes/MainScene.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace app {
namespace {

using nlohmann::json;

// A host that records what the bridge hands it and answers nothing by itself.
class RecordingHost : public NativeHost {
 public:
  // One command as the host received it; withReply is the bridge's word on whether the caller
  // waits for an answer.
  struct Sent {
    json command;
    bool withReply;
  };
  // The bridge takes ownership of the host, so the results are written to a vector that stays with
  // the test. Only the pointer is kept, and the vector has to outlive the host.
  explicit RecordingHost(std::vector<Sent>* sent) : m_sent(sent) {}
  void send(const json& command, bool withReply) override { m_sent->push_back({command, withReply}); }
  const char* platformName() const override { return "test"; }

 private:
  std::vector<Sent>* m_sent;
};

// Base of the suites here. The recorded commands and log lines live in the fixture, because the
// hosts and the log sink write to them through a pointer or through this.
class NativeCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops whatever an earlier test left in the shared objects, such as an unanswered entry, so
    // that the result does not depend on the order of the tests.
    engine::Director::reset();
    Singletons::releaseAll();
    // The bridge reads the hall's records through the shell's wiring.
    MainScene::wireShell();
    // The sink receives a view, so the line is copied into a string of its own. It also captures
    // this, and so must be removed before the fixture is destroyed.
    Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    Singletons::releaseAll();
    engine::Director::reset();
    // Removed last, so that lines written while the singletons are being released still reach
    // logLines, which lives until after TearDown.
    Log::setSink({});
  }

  NativeCall& bridge() { return NativeCall::getInstance(); }
  void useRecordingHost() { bridge().setHost(std::make_unique<RecordingHost>(&sent)); }
  // Frames of 0.025 s: the 0.1 s delay runs out on the fourth.
  void frames(int n) { engine::Director::getInstance().stepFrames(n); }
  std::string log() const {
    std::string all;
    for (const auto& line : logLines) all += line + "\n";
    return all;
  }

  std::vector<RecordingHost::Sent> sent;
  std::vector<std::string> logLines;
};

// --- pending entries ------------------------------------------------------------------------

TEST_F(NativeCallTest, AnswerRunsTheCallbackAfterOneTenthOfASecondThenClearsTheSlot) {
  useRecordingHost();
  std::vector<json> replies;
  bridge().callNative({{"cmd", 1005}}, [&](const json& r) { replies.push_back(r); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].withReply);
  EXPECT_TRUE(bridge().hasPendingCallback(1005));

  NativeCallReply(json{{"cmd", 1005}, {"baPro", 55}});
  // Three frames make 0.075 s, just short of the delay; the single frame after the check brings it
  // to 0.1 s.
  frames(3);
  EXPECT_TRUE(replies.empty()) << "ran before 0.1 s";
  frames(1);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0], (json{{"cmd", 1005}, {"baPro", 55}}));
  EXPECT_FALSE(bridge().hasPendingCallback(1005));

  // A late answer finds the slot empty.
  NativeCallReply(json{{"cmd", 1005}, {"baPro", 56}});
  // Eight frames are twice the delay, so a second run would have shown by now.
  frames(8);
  EXPECT_EQ(replies.size(), 1u);
}

// Only 1014 is answered, although 1005 was registered earlier: the entry is found by the number in
// the answer, not by the order of registration, and the other slot stays as it was.
TEST_F(NativeCallTest, OneSlotPerCommandNumber) {
  useRecordingHost();
  std::vector<int> ran;
  bridge().callNative({{"cmd", 1005}}, [&](const json&) { ran.push_back(1005); });
  bridge().callNative({{"cmd", 1014}}, [&](const json&) { ran.push_back(1014); });
  EXPECT_EQ(bridge().pendingCount(), 2u);
  NativeCallReply(json{{"cmd", 1014}});
  frames(4);
  EXPECT_EQ(ran, (std::vector<int>{1014}));
  EXPECT_TRUE(bridge().hasPendingCallback(1005));
}

// Both calls use the same number, so the second takes over the slot and the first callback is lost
// without ever being told. A caller that needs both answers has to wait for the first one.
TEST_F(NativeCallTest, NewerRegistrationReplacesTheOlder) {
  useRecordingHost();
  int first = 0, second = 0;
  bridge().callNative({{"cmd", 1012}}, [&](const json&) { ++first; });
  bridge().callNative({{"cmd", 1012}}, [&](const json&) { ++second; });
  NativeCallReply(json{{"cmd", 1012}, {"errCode", 0}});
  frames(10);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The second answer arrives one frame into the first one's delay, while the entry is still in its
// slot. Each answer takes hold of the entry on arrival, so the first runs on frame 4 and clears
// the slot, and the second still runs on frame 5.
TEST_F(NativeCallTest, TwoAnswersWithinTheDelayBothRun) {
  useRecordingHost();
  int runs = 0;
  bridge().callNative({{"cmd", 1007}}, [&](const json&) { ++runs; });
  NativeCallReply(json{{"cmd", 1007}, {"errCode", 0}});
  frames(1);
  NativeCallReply(json{{"cmd", 1007}, {"errCode", 0}});
  frames(8);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(bridge().hasPendingCallback(1007));
}

TEST_F(NativeCallTest, RegistrationMadeDuringTheDelayIsKeptForTheNextAnswer) {
  useRecordingHost();
  std::vector<std::string> ran;
  bridge().callNative({{"cmd", 1005}}, [&](const json&) { ran.push_back("old"); });
  NativeCallReply(json{{"cmd", 1005}});
  frames(1);
  bridge().callNative({{"cmd", 1005}}, [&](const json&) { ran.push_back("new"); });
  // With the frame before the new registration these make four, so the first answer falls due now.
  // Clearing must compare the entry and not just the number 1005, or the newer callback would be
  // thrown away with the old one.
  frames(3);
  EXPECT_EQ(ran, (std::vector<std::string>{"old"})) << "the answer runs the entry it found";
  EXPECT_TRUE(bridge().hasPendingCallback(1005)) << "the newer registration was not cleared";
  NativeCallReply(json{{"cmd", 1005}});
  frames(4);
  EXPECT_EQ(ran, (std::vector<std::string>{"old", "new"}));
  EXPECT_FALSE(bridge().hasPendingCallback(1005));
}

// The callback registers itself while it is being run. The bridge must therefore not empty the
// slot blindly after the callback returns, as that would wipe the new entry; one answer gives one
// run and leaves one entry pending.
TEST_F(NativeCallTest, CallbackMayRegisterAgainForItsOwnCommand) {
  useRecordingHost();
  int runs = 0;
  // Captures itself by reference in order to pass itself on, which needs a named std::function
  // that is still alive when the frames run.
  std::function<void(const json&)> again = [&](const json&) {
    ++runs;
    bridge().callNative({{"cmd", 1014}}, again);
  };
  bridge().callNative({{"cmd", 1014}}, again);
  NativeCallReply(json{{"cmd", 1014}});
  frames(4);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(bridge().hasPendingCallback(1014));
}

// The name becomes the suffix of the generated test name, so it may hold only letters, digits and
// underscores; the text is handed to the bridge as it stands.
struct DroppedCase {
  const char* name;
  std::string text;
};

class DroppedAnswerTest : public NativeCallTest, public ::testing::WithParamInterface<DroppedCase> {};

// 1005 is pending while each faulty text comes in. The entry has to survive, because a bad answer
// must not use up the slot that a proper one could still fill.
TEST_P(DroppedAnswerTest, RunsNothingAndKeepsTheEntry) {
  useRecordingHost();
  int runs = 0;
  bridge().callNative({{"cmd", 1005}}, [&](const json&) { ++runs; });
  NativeCallReply(GetParam().text);
  frames(8);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(bridge().hasPendingCallback(1005));
}

// NoEntry is well formed but answers 1014, for which nothing is registered. CmdNotANumber shows
// that the text "1005" is not converted to the number, so it does not reach the pending entry
// either.
INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedAnswerTest,
    ::testing::Values(DroppedCase{"NoEntry", R"({"cmd":1014,"rssi":3})"},
                      DroppedCase{"NoCmd", R"({"baPro":80})"},
                      DroppedCase{"CmdNotANumber", R"({"cmd":"1005"})"},
                      DroppedCase{"BadJson", R"({"cmd":1005,)"},
                      DroppedCase{"NotARecord", R"([1005])"}, DroppedCase{"Empty", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// Sends the same answer as a record, as JSON text and as a JSON string holding that text. A run
// clears the slot, so the callback is registered anew before each form.
TEST_F(NativeCallTest, RecordAndTextFormsReachTheCallbackAsEqualRecords) {
  useRecordingHost();
  std::vector<json> replies;
  auto keep = [&](const json& r) { replies.push_back(r); };
  const json answer = {{"cmd", 1012}, {"errCode", 0}, {"appid", "wx1"}, {"code", "c"}};
  bridge().callNative({{"cmd", 1012}}, keep);
  NativeCallReply(answer);
  frames(4);
  bridge().callNative({{"cmd", 1012}}, keep);
  NativeCallReply(answer.dump());
  frames(4);
  bridge().callNative({{"cmd", 1012}}, keep);
  NativeCallReply(json(answer.dump()));  // a record that is itself the text
  frames(4);
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[0], answer);
  EXPECT_EQ(replies[1], answer);
  EXPECT_EQ(replies[2], answer);
}

// The owner is alive when the answer arrives and gone before it falls due, so its life has to be
// checked at the moment of the call. The slot is cleared all the same; otherwise a dead entry
// would stay pending.
TEST_F(NativeCallTest, CallbackWhoseOwnerHasGoneIsDroppedAndItsSlotCleared) {
  useRecordingHost();
  int runs = 0;
  auto owner = std::make_shared<int>(1);
  bridge().callNative({{"cmd", 1005}}, [&](const json&) { ++runs; }, owner);
  NativeCallReply(json{{"cmd", 1005}});
  owner.reset();
  frames(4);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(bridge().hasPendingCallback(1005));
}

struct Receiver {
  // An answer without baPro is recorded as -1, which tells it apart from a real level of 0.
  void onBattery(const json& reply) { levels.push_back(reply.value("baPro", -1)); }
  std::vector<int> levels;
};

TEST_F(NativeCallTest, ReceiverFormCallsTheMethodWhileTheReceiverLives) {
  useRecordingHost();
  auto receiver = std::make_shared<Receiver>();
  bridge().callNative({{"cmd", 1005}}, receiver, &Receiver::onBattery);
  NativeCallReply(json{{"cmd", 1005}, {"baPro", 42}});
  frames(4);
  EXPECT_EQ(receiver->levels, (std::vector<int>{42}));

  // Watches the receiver without keeping it alive. If the bridge held a strong reference while the
  // answer is waiting, gone would not have expired after the reset.
  std::weak_ptr<Receiver> gone = receiver;
  bridge().callNative({{"cmd", 1005}}, receiver, &Receiver::onBattery);
  NativeCallReply(json{{"cmd", 1005}, {"baPro", 43}});
  receiver.reset();
  frames(4);  // would touch freed memory under ASan if it were called
  EXPECT_TRUE(gone.expired());
  EXPECT_FALSE(bridge().hasPendingCallback(1005));
}

// The first record has a field but no cmd; the second is a JSON null, which is taken as an empty
// record and so has no cmd either. The callback given with the first leaves no entry, since no
// answer could ever find it.
TEST_F(NativeCallTest, CommandWithoutCmdIsNotSentAndAbsentArgsCountAsEmpty) {
  useRecordingHost();
  bridge().callNative(json{{"orient", 1}}, [](const json&) {});
  bridge().callNative(json());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(bridge().pendingCount(), 0u);
}

// --- desktop simulation ---------------------------------------------------------------------

struct SimulatedCase {
  int cmd;
  json expected;  // null: no answer
};

class DesktopSimulationTest : public NativeCallTest,
                              public ::testing::WithParamInterface<SimulatedCase> {};

// A simulated answer goes through the same 0.1 s delay as a real one: nothing after three frames,
// the reply on the fourth. Commands with a null expectation keep their entry, just as if a phone
// had never answered.
TEST_P(DesktopSimulationTest, AnswersOnlyItsTableAndOnlyWithACallback) {
  bridge().setHost(std::make_unique<DesktopNativeHost>());
  const auto& param = GetParam();
  std::vector<json> replies;
  bridge().callNative({{"cmd", param.cmd}}, [&](const json& r) { replies.push_back(r); });
  frames(3);
  EXPECT_TRUE(replies.empty());
  frames(1);
  if (param.expected.is_null()) {
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(bridge().hasPendingCallback(param.cmd)) << "an unanswered command keeps its entry";
  } else {
    // The table leaves out cmd to stay short, but the reply carries it, so it is added before the
    // comparison. For 1005 the full record is cmd 1005 with baPro 80.
    json expected = param.expected;
    expected["cmd"] = param.cmd;
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopSimulationTest,
    ::testing::Values(
        SimulatedCase{1001, json{{"imei", "100000037"}, {"model", "desktop-pc"}, {"pu", 34},
                                 {"spid", 10001}, {"version", "1.0.0"}, {"netmode", 1}}},
        SimulatedCase{1005, json{{"baPro", 80}}}, SimulatedCase{1007, json{{"errCode", 0}}},
        SimulatedCase{1014, json{{"rssi", 0}, {"type", "Wi-Fi"}}},
        SimulatedCase{1020, json{{"latitude", 0}, {"longitude", 0}}},
        SimulatedCase{1002, json()}, SimulatedCase{1004, json()}, SimulatedCase{1010, json()},
        SimulatedCase{1011, json()}, SimulatedCase{1012, json()}, SimulatedCase{1013, json()},
        SimulatedCase{1018, json()}),
    [](const auto& p) { return std::to_string(p.param.cmd); });

TEST_F(NativeCallTest, DesktopPhoneInfoFollowsTheBuildSettings) {
  bridge().setHost(std::make_unique<DesktopNativeHost>());
  G().IMEI = "860000000000001";
  G().SPID = 20002;
  // Kept so that it can be put back once the answer is in; later tests would otherwise see region
  // 3403.
  const int region = REGION;
  REGION = 3403;
  json reply;
  bridge().callNative({{"cmd", 1001}}, [&](const json& r) { reply = r; });
  frames(4);
  REGION = region;
  EXPECT_EQ(reply.value("imei", ""), "860000000000001");
  EXPECT_EQ(reply.value("spid", 0), 20002);
  EXPECT_EQ(reply.value("pu", 0), 3403);
}

// Debug lines are turned on because the check is made on the log: an answer passing through the
// reply entry would leave its name there. No callback means no answer and no pending entry.
TEST_F(NativeCallTest, DesktopCommandWithoutCallbackHasNoEffect) {
  G().DEBUG = 1;
  bridge().setHost(std::make_unique<DesktopNativeHost>());
  bridge().callNative({{"cmd", 1005}});
  frames(8);
  EXPECT_EQ(log().find("NativeCallReply"), std::string::npos) << log();
  EXPECT_EQ(bridge().pendingCount(), 0u);
}

// Without an installed host the choice follows the platform at the time of each call, so switching
// the platform takes effect at once. An installed host wins over the platform, and
// setHost(nullptr) hands the choice back.
TEST_F(NativeCallTest, HostFollowsThePlatformUnlessOneIsInstalled) {
  EXPECT_STREQ(bridge().host().platformName(), "desktop") << "this build runs on a desktop";
  setDevicePlatform(DevicePlatform::Android);
  EXPECT_STREQ(bridge().host().platformName(), "android");
  setDevicePlatform(DevicePlatform::IOS);
  EXPECT_STREQ(bridge().host().platformName(), "ios");
  useRecordingHost();
  EXPECT_STREQ(bridge().host().platformName(), "test");
  // Must be undone by the test, both for the desktop check below and for the tests that follow.
  resetDevicePlatform();
  bridge().setHost(nullptr);
  EXPECT_STREQ(bridge().host().platformName(), "desktop");
}

TEST_F(NativeCallTest, SentCommandsAreKeptAsTextForInspection) {
  useRecordingHost();
  bridge().callNative({{"cmd", 1002}, {"orient", 2}});
  bridge().callNative({{"cmd", 1004}}, [](const json&) {});
  ASSERT_EQ(bridge().getSentCommands().size(), 2u);
  EXPECT_EQ(json::parse(bridge().getSentCommands()[0]), (json{{"cmd", 1002}, {"orient", 2}}));
  // With the two sent before, 302 commands have gone out, but the list stops growing at kSentKept,
  // so a long session does not fill the memory.
  for (int i = 0; i < 300; ++i) bridge().callNative({{"cmd", 1006}});
  EXPECT_EQ(bridge().getSentCommands().size(), NativeCall::kSentKept);
}

// --- credentials never reach the log --------------------------------------------------------

TEST_F(NativeCallTest, SecretsOfTheAnswersAreMaskedInTheLog) {
  // With the debug lines off there might be little to search, and the checks for absent secrets
  // could pass without proving anything.
  G().DEBUG = 1;
  useRecordingHost();
  bridge().callNative({{"cmd", 1012}}, [](const json&) {});
  NativeCallReply(json{{"cmd", 1012},
                       {"errCode", 0},
                       {"appid", "wxAPPID42"},
                       {"secret", "APPSECRET-9f8e"},
                       {"code", "OAUTHCODE-1a2b"}});
  // No entry is pending for 1010, so this covers the logging of an answer that is then dropped.
  // The token sits one level down, in extra, where masking only the top-level keys would miss it.
  NativeCallReply(R"({"cmd":1010,"errCode":0,"product":"10070","price":6,)"
                  R"("bodyString":"RECEIPT-77aa","extra":{"access_token":"TOKEN-5c"}})");
  // Text that is not JSON cannot be masked field by field: it is not shown at all.
  NativeCallReply(R"({"cmd":1012,"secret":"APPSECRET-9f8e")");
  // These two entries are called by the host on its own account and take other paths than an
  // answer, so their logging has to mask as well.
  NativeActiveCallUpLoad(json{{"fileUrl", "http://127.0.0.1/v.amr"}, {"token", "TOKEN-5c"}});
  NativeCallPlayerFinish(json{{"usI", 7}, {"secret", "APPSECRET-9f8e"}});
  frames(8);

  const std::string all = log();
  for (const char* secret : {"APPSECRET-9f8e", "OAUTHCODE-1a2b", "RECEIPT-77aa", "TOKEN-5c"}) {
    EXPECT_EQ(all.find(secret), std::string::npos) << secret << " leaked:\n" << all;
  }
  // Guards against passing on an empty or fully blanked log: the harmless fields must still be
  // readable, and the broken text must be reported as not JSON.
  EXPECT_NE(all.find("wxAPPID42"), std::string::npos) << "the rest of the answer is logged";
  EXPECT_NE(all.find("10070"), std::string::npos);
  EXPECT_NE(all.find("not JSON"), std::string::npos);
}

// Masking goes by the name of the key and descends through arrays and nested records. The key code
// is hidden while errCode keeps its 5, so a loose match on "code" would hide too much;
// refresh_token and userPassword are hidden although they are longer than token or password.
TEST_F(NativeCallTest, MaskReachesEveryDepth) {
  const json masked = NativeCall::maskForLog(
      json{{"cmd", 1012}, {"list", json::array({{{"refresh_token", "r"}}, {{"userPassword", "p"}}})},
           {"code", "c"}, {"errCode", 5}});
  EXPECT_EQ(masked["list"][0]["refresh_token"], "***");
  EXPECT_EQ(masked["list"][1]["userPassword"], "***");
  EXPECT_EQ(masked["code"], "***");
  EXPECT_EQ(masked["errCode"], 5);
  EXPECT_EQ(masked["cmd"], 1012);
}

// --- phone transports -----------------------------------------------------------------------

class RecordingIosHost : public IosNativeHost {
 public:
  // One call as it would reach the phone, with the record in its final form, including fields such
  // as callback and path that the host has added.
  struct Call {
    std::string cls, method;
    json record;
  };
  explicit RecordingIosHost(std::vector<Call>* calls) : m_calls(calls) {}

 protected:
  // Replaces only the last step, so the routing and the filling in of the record are still those
  // of IosNativeHost. The names arrive as views and are copied, since they are read after the call
  // has ended.
  void callStatic(std::string_view cls, std::string_view method, const json& record) override {
    m_calls->push_back({std::string(cls), std::string(method), record});
  }

 private:
  std::vector<Call>* m_calls;
};

struct IosRoute {
  int cmd;
  const char* cls;  // null: no host method
  const char* method;
  // Whether the record names the reply entry. It is read only when cls is set, because the test
  // returns earlier for a command without a method.
  bool replyEntry;
};

class IosRouteTest : public NativeCallTest, public ::testing::WithParamInterface<IosRoute> {};

// Every command is sent with a callback, yet 1003 and 1008 must not carry the reply entry: it is
// the route that decides this, not the caller.
TEST_P(IosRouteTest, RoutesByTheTable) {
  std::vector<RecordingIosHost::Call> calls;
  // Ends in a slash because the path for 1013 is this folder with the file name put straight
  // behind it, giving /var/mobile/app/screen.jpg.
  G().CACHEDIR = "/var/mobile/app/";
  bridge().setHost(std::make_unique<RecordingIosHost>(&calls));
  const auto& route = GetParam();
  bridge().callNative({{"cmd", route.cmd}, {"x", 1}}, [](const json&) {});
  if (!route.cls) {
    EXPECT_TRUE(calls.empty());
    return;
  }
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].cls, route.cls);
  EXPECT_EQ(calls[0].method, route.method);
  EXPECT_EQ(calls[0].record.value("x", 0), 1);
  EXPECT_EQ(calls[0].record.value("cmd", 0), route.cmd);
  if (route.replyEntry) {
    EXPECT_EQ(calls[0].record.value("callback", ""), "NativeCallReply");
  } else {
    EXPECT_FALSE(calls[0].record.contains("callback"));
  }
  if (route.cmd == 1013) {
    EXPECT_EQ(calls[0].record.value("path", ""), "/var/mobile/app/screen.jpg");
  }
}

// 1001 and 1002 are not in this table, since the first makes no call at all and the second makes
// up to two; they have tests of their own below.
INSTANTIATE_TEST_SUITE_P(
    Cases, IosRouteTest,
    ::testing::Values(IosRoute{1003, "SendMsgWXRequest", "sendPictureView", false},
                      IosRoute{1005, "AppController", "deviceLevel", true},
                      IosRoute{1007, "SendMsgWXRequest", "sendWXShard", true},
                      IosRoute{1008, "AppController", "showUserAgreement", false},
                      IosRoute{1010, "SendMsgWXRequest", "recharge", true},
                      IosRoute{1012, "SendMsgWXRequest", "sendWXLogin", true},
                      IosRoute{1013, "SendMsgWXRequest", "sendWXShareScreen", true},
                      IosRoute{1014, "AppController", "getNetWorkState", true},
                      IosRoute{1020, nullptr, nullptr, true}, IosRoute{1004, nullptr, nullptr, false},
                      IosRoute{1006, nullptr, nullptr, false}, IosRoute{1009, nullptr, nullptr, false},
                      IosRoute{1011, nullptr, nullptr, false}, IosRoute{1015, nullptr, nullptr, false},
                      IosRoute{1016, nullptr, nullptr, false}, IosRoute{1017, nullptr, nullptr, false},
                      IosRoute{1018, nullptr, nullptr, false}, IosRoute{1019, nullptr, nullptr, false},
                      IosRoute{1021, nullptr, nullptr, false}),
    [](const auto& p) { return std::to_string(p.param.cmd); });

// Orient 2 gives two calls, H and then V, and their order matters. The first carries a record with
// orient alone, the second the whole command.
TEST_F(NativeCallTest, IosPortraitTurnCallsTheLandscapeMethodFirst) {
  std::vector<RecordingIosHost::Call> calls;
  bridge().setHost(std::make_unique<RecordingIosHost>(&calls));
  bridge().callNative({{"cmd", 1002}, {"orient", 2}});
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "changeRootViewControllerH");
  EXPECT_EQ(calls[0].record, (json{{"orient", 2}}));
  EXPECT_EQ(calls[1].method, "changeRootViewControllerV");
  EXPECT_EQ(calls[1].record, (json{{"cmd", 1002}, {"orient", 2}}));

  calls.clear();
  bridge().callNative({{"cmd", 1002}, {"orient", 1}});
  // Matches neither direction and makes no call, so the single call found below comes from orient
  // 1.
  bridge().callNative({{"cmd", 1002}, {"orient", 3}});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "changeRootViewControllerH");
}

// 1001 never reaches a phone method here; the reply has the same model as the desktop simulation
// and comes after the same four frames.
TEST_F(NativeCallTest, IosPhoneInfoIsAnsweredFromTheBuildSettings) {
  std::vector<RecordingIosHost::Call> calls;
  bridge().setHost(std::make_unique<RecordingIosHost>(&calls));
  json reply;
  bridge().callNative({{"cmd", 1001}}, [&](const json& r) { reply = r; });
  frames(4);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(reply.value("model", ""), "desktop-pc");
}

class RecordingAndroidHost : public AndroidNativeHost {
 public:
  explicit RecordingAndroidHost(std::vector<std::tuple<std::string, std::string, std::string>>* calls)
      : m_calls(calls) {}

 protected:
  // The form for commands that expect an answer; entry is the name of the function the phone has
  // to call back. The empty third field stored by appCall1 marks a command sent without one.
  void appCall(const std::string& text, std::string_view entry) override {
    m_calls->emplace_back("appCall", text, std::string(entry));
  }
  void appCall1(const std::string& text) override { m_calls->emplace_back("appCall1", text, ""); }

 private:
  std::vector<std::tuple<std::string, std::string, std::string>>* m_calls;
};

// There is no routing table on this side: 1004, which has no iOS method, goes out as well. The
// texts are parsed before comparing, so the order of the keys does not matter.
TEST_F(NativeCallTest, AndroidSendsEveryCommandAsTextWithTheReplyEntryOnlyWhenAnswered) {
  std::vector<std::tuple<std::string, std::string, std::string>> calls;
  bridge().setHost(std::make_unique<RecordingAndroidHost>(&calls));
  bridge().callNative({{"cmd", 1004}}, [](const json&) {});
  bridge().callNative({{"cmd", 1017}, {"send", 1}});
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(std::get<0>(calls[0]), "appCall");
  EXPECT_EQ(json::parse(std::get<1>(calls[0])), (json{{"cmd", 1004}}));
  EXPECT_EQ(std::get<2>(calls[0]), "NativeCallReply");
  EXPECT_EQ(std::get<0>(calls[1]), "appCall1");
  EXPECT_EQ(json::parse(std::get<1>(calls[1])), (json{{"cmd", 1017}, {"send", 1}}));
}

// Uses the two hosts themselves, without a recording override, so the messages come from their own
// last step. They name the class and method only; the signature in the first record must not
// appear.
TEST_F(NativeCallTest, PhoneTransportsSayTheyAreNotAvailableWithoutShowingTheRecord) {
  bridge().setHost(std::make_unique<AndroidNativeHost>());
  bridge().callNative({{"cmd", 1010}, {"type", 2}, {"sign", "SIGNATURE-3d"}});
  bridge().setHost(std::make_unique<IosNativeHost>());
  bridge().callNative({{"cmd", 1012}}, [](const json&) {});
  const std::string all = log();
  EXPECT_NE(all.find("AppActivity.appCall1 is not available in this build"), std::string::npos) << all;
  EXPECT_NE(all.find("SendMsgWXRequest.sendWXLogin is not available in this build"), std::string::npos);
  EXPECT_EQ(all.find("SIGNATURE-3d"), std::string::npos);
}

// --- the host's own calls -------------------------------------------------------------------

class HostCallsTest : public NativeCallTest {
 protected:
  void SetUp() override {
    // Has to come first: the base releases the singletons, and a sender set before that would go
    // with them.
    NativeCallTest::SetUp();
    bridge().setSayMsgSender([this](const json& body) { said.push_back(body); });
  }
  // Supplies what a voice message needs: the speaker's id 7 and room 3301. The value under pa does
  // not appear in the message.
  void enterRoom() {
    kUserInfo().setUserId(7);
    kFriendRoomInfo().setRoomInfo(json{{"roI", 3301}, {"pa", 654321}});
  }
  std::vector<json> said;
};

// A single frame of 0.025 s is enough here, unlike the 0.1 s of an answer. The nickname is empty
// because enterRoom sets only the id, and the file's address travels in co.
TEST_F(HostCallsTest, UploadedVoiceIsSentToTheRoomAfterTheShortDelay) {
  enterRoom();
  NativeActiveCallUpLoad(R"({"fileUrl":"http://127.0.0.1/voice/1.amr"})");
  EXPECT_TRUE(said.empty()) << "deferred to a later frame";
  frames(1);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], (json{{"usI", 7}, {"niN", ""}, {"roI", 3301}, {"ty", 1},
                           {"co", "http://127.0.0.1/voice/1.amr"}}));
}

TEST_F(HostCallsTest, UploadWithoutFileOrRoomSendsNothing) {
  NativeActiveCallUpLoad(json{{"fileUrl", "http://127.0.0.1/voice/1.amr"}});  // no room yet
  // Run before the room is entered, so that the first upload finds no room either on arrival or
  // when its delay ends.
  frames(2);
  enterRoom();
  NativeActiveCallUpLoad(json{{"url", "http://127.0.0.1/voice/1.amr"}});
  NativeActiveCallUpLoad("not json");
  frames(2);
  EXPECT_TRUE(said.empty());
}

// Both listeners are set, the game's first, yet only the waiting room is told: the rank is fixed
// and does not follow the order of registration. The game gets its turn once the room's listener
// is removed.
TEST_F(HostCallsTest, PlaybackEndGoesToTheWaitingRoomFirstThenTheGame) {
  std::vector<std::string> told;
  bridge().setSpeakingListener(NativeCall::SpeakingListener::Game,
                               [&](std::int64_t id) { told.push_back("game " + std::to_string(id)); });
  bridge().setSpeakingListener(NativeCall::SpeakingListener::WaitingRoom,
                               [&](std::int64_t id) { told.push_back("room " + std::to_string(id)); });
  NativeCallPlayerFinish(json{{"usI", 7}});
  frames(3);
  EXPECT_TRUE(told.empty());
  frames(1);
  EXPECT_EQ(told, (std::vector<std::string>{"room 7"}));

  bridge().removeSpeakingListener(NativeCall::SpeakingListener::WaitingRoom);
  // The speaker may also come as text: "8" is read as the number 8.
  NativeCallPlayerFinish(R"({"usI":"8"})");
  frames(4);
  EXPECT_EQ(told, (std::vector<std::string>{"room 7", "game 8"}));
}

TEST_F(HostCallsTest, PlaybackEndWithNobodyListeningOrWithoutSpeakerDoesNothing) {
  NativeCallPlayerFinish(json{{"usI", 7}});
  frames(4);  // no game object is created for it; nothing to observe but no crash

  int calls = 0;
  auto owner = std::make_shared<int>(0);
  bridge().setSpeakingListener(NativeCall::SpeakingListener::Game, [&](std::int64_t) { ++calls; }, owner);
  // Neither record yields a speaker: the first has its number under another key, and "seven",
  // unlike "8" in the test above, cannot be read as a number.
  NativeCallPlayerFinish(json{{"uid", 7}});
  NativeCallPlayerFinish(json{{"usI", "seven"}});
  frames(4);
  EXPECT_EQ(calls, 0);

  owner.reset();  // the game has ended without unregistering
  NativeCallPlayerFinish(json{{"usI", 7}});
  frames(4);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace app
