#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "NetTestSupport.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/hall/network/SocketProcesser.h"
#include "app/hall/network/socketCmd.h"

namespace app {
namespace {

using Json = nlohmann::json;
using Log = std::vector<std::string>;

// A processor whose table the test fills; every handler call is written to a shared log as
// "<name> <cmd> <data>".
class TestProcesser : public SocketProcesser {
 public:
  TestProcesser(std::string name, Log& log, SocketProcesserDelegate* delegate = nullptr)
      : SocketProcesser(delegate), m_name(std::move(name)), m_log(log) {}

  void take(int cmd) {
    bindCmd(cmd, [this](int c, const Json& d) {
      m_log.push_back(m_name + " " + std::to_string(c) + " " + d.dump());
    });
  }
  void takeWithoutHandler(int cmd) { bindCmd(cmd); }
  void takeWith(int cmd, std::function<void(int, const Json&)> handler) {
    bindCmd(cmd, [this, handler](int c, const Json& d) {
      m_log.push_back(m_name + " " + std::to_string(c) + " " + d.dump());
      handler(c, d);
    });
  }

 private:
  std::string m_name;
  Log& m_log;
};

NetPacket pkt(int cmd, std::optional<std::string> body = "{}", int code = CODE_TYPE_HALL) {
  return NetPacket{code, cmd, std::move(body)};
}

class DispatchTest : public ::testing::Test {
 protected:
  std::shared_ptr<TestProcesser> make(const std::string& name,
                                      std::initializer_list<int> cmds = {}) {
    auto p = std::make_shared<TestProcesser>(name, log);
    for (int c : cmds) p->take(c);
    return p;
  }

  Log log;
  PacketDispatcher dispatcher;
};

TEST_F(DispatchTest, OnePacketPerFrameInArrivalOrder) {
  auto hall = make("hall", {1, 2, 3});
  dispatcher.addSocketProcesser(hall);
  for (int cmd : {1, 2, 3}) dispatcher.receivePacket(pkt(cmd, "{\"n\":" + std::to_string(cmd) + "}"));

  EXPECT_TRUE(dispatcher.dispatchOne());
  EXPECT_EQ(log, (Log{"hall 1 {\"n\":1}"}));
  EXPECT_TRUE(dispatcher.dispatchOne());
  EXPECT_TRUE(dispatcher.dispatchOne());
  EXPECT_EQ(log, (Log{"hall 1 {\"n\":1}", "hall 2 {\"n\":2}", "hall 3 {\"n\":3}"}));
  EXPECT_FALSE(dispatcher.dispatchOne());
}

TEST_F(DispatchTest, AbsentOrBrokenBodyReachesTheHandlerAsNull) {
  auto hall = make("hall", {1});
  dispatcher.addSocketProcesser(hall);
  for (const auto& body : {std::optional<std::string>(), std::optional<std::string>("{\"a\":")}) {
    dispatcher.receivePacket(pkt(1, body));
    dispatcher.dispatchOne();
  }
  EXPECT_EQ(log, (Log{"hall 1 null", "hall 1 null"}));
}

TEST_F(DispatchTest, NewestProcesserHoldingTheCommandTakesItEvenWithoutAHandler) {
  auto main = make("main", {7, 8, 9});
  auto room = make("room", {8});
  auto top = make("top");
  top->takeWithoutHandler(9);
  dispatcher.addSocketProcesser(main);
  dispatcher.addSocketProcesser(room);
  dispatcher.addSocketProcesser(top);

  for (int cmd : {7, 8, 9, 10, 7}) dispatcher.receivePacket(pkt(cmd));
  while (dispatcher.dispatchOne()) {
  }
  // 9 is taken by `top`, which has no handler, so `main` never sees it; nobody takes 10.
  EXPECT_EQ(log, (Log{"main 7 {}", "room 8 {}", "main 7 {}"}));
}

TEST_F(DispatchTest, SyncPacketReachesTheUserDataProcesserFirstThenTheChainAsCodeAndContent) {
  auto sync = make("sync", {1003});
  auto hall = make("hall", {1003});
  dispatcher.setUserDataProcesser(sync);
  dispatcher.addSocketProcesser(hall);

  dispatcher.receivePacket(pkt(1003, R"([{"diamond":5}])", CODE_TYPE_UPDATE));
  dispatcher.dispatchOne();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "sync 21 [{\"diamond\":5}]");  // the sync handler gets the code type
  EXPECT_EQ(Json::parse(log[1].substr(10)), Json::parse(R"({"code":21,"content":[{"diamond":5}]})"));
  EXPECT_EQ(log[1].substr(0, 10), "hall 1003 ");
}

TEST_F(DispatchTest, SyncPacketWithUnknownCommandOrBadListStillReachesTheChain) {
  auto sync = make("sync", {1001});
  auto hall = make("hall", {1001, 1005});
  dispatcher.setUserDataProcesser(sync);
  dispatcher.addSocketProcesser(hall);
  dispatcher.receivePacket(pkt(1005, "[]", CODE_TYPE_INSERT));
  dispatcher.receivePacket(pkt(1001, "not json", CODE_TYPE_DELETE));
  while (dispatcher.dispatchOne()) {
  }
  EXPECT_EQ(log, (Log{"hall 1005 {\"code\":20,\"content\":[]}", "sync 22 null",
                      "hall 1001 {\"code\":22,\"content\":null}"}));
}

TEST_F(DispatchTest, RegisteringTwiceKeepsOneEntryAndRemovingAStrangerChangesNothing) {
  auto main = make("main", {1});
  auto other = make("other", {1});
  dispatcher.addSocketProcesser(main);
  dispatcher.addSocketProcesser(other);
  dispatcher.addSocketProcesser(main);  // stays where it is, behind `other`
  EXPECT_EQ(dispatcher.processerCount(), 2u);
  EXPECT_EQ(dispatcher.newestProcesser(), other);

  auto stranger = make("stranger", {1});
  dispatcher.removeSocketProcesser(stranger.get());
  EXPECT_EQ(dispatcher.processerCount(), 2u);

  dispatcher.removeSocketProcesser(other.get());
  dispatcher.receivePacket(pkt(1));
  dispatcher.dispatchOne();
  EXPECT_EQ(log, (Log{"main 1 {}"}));
  dispatcher.removeSocketProcesser(main.get());
  EXPECT_EQ(dispatcher.processerCount(), 0u);
  EXPECT_EQ(dispatcher.newestProcesser(), nullptr);
}

TEST_F(DispatchTest, WindowOpenedByAHandlerTakesCommandsFromTheNextPacket) {
  auto main = make("main", {5});
  auto created = make("created", {5});
  main->takeWith(6, [&](int, const Json&) { dispatcher.addSocketProcesser(created); });
  dispatcher.addSocketProcesser(main);
  for (int cmd : {6, 5}) dispatcher.receivePacket(pkt(cmd));
  dispatcher.dispatchOne();
  dispatcher.dispatchOne();
  EXPECT_EQ(log, (Log{"main 6 {}", "created 5 {}"}));
}

TEST_F(DispatchTest, WindowClosingItselfFromItsHandlerIsSafeAndHandsCommandsBack) {
  auto main = make("main", {5});
  auto window = make("window", {5});
  std::weak_ptr<TestProcesser> watch = window;
  window->takeWith(6, [&](int, const Json&) {
    // The window closes: its processor leaves the chain and the window drops it.
    dispatcher.removeSocketProcesser(window.get());
    window.reset();
  });
  dispatcher.addSocketProcesser(main);
  dispatcher.addSocketProcesser(window);
  for (int cmd : {6, 5}) dispatcher.receivePacket(pkt(cmd));
  dispatcher.dispatchOne();
  EXPECT_TRUE(watch.expired());
  dispatcher.dispatchOne();
  EXPECT_EQ(log, (Log{"window 6 {}", "main 5 {}"}));
}

TEST_F(DispatchTest, ProcesserDestroyedWithoutRemovalIsSkipped) {
  auto main = make("main", {5});
  auto window = make("window", {5});
  dispatcher.addSocketProcesser(main);
  dispatcher.addSocketProcesser(window);
  window.reset();
  dispatcher.receivePacket(pkt(5));
  dispatcher.dispatchOne();
  EXPECT_EQ(log, (Log{"main 5 {}"}));
  EXPECT_EQ(dispatcher.newestProcesser(), main);
}

TEST_F(DispatchTest, FailingHandlerLosesItsPacketButNotTheDispatch) {
  test::LogCapture capture;
  auto hall = make("hall", {2});
  hall->takeWith(1, [](int, const Json& d) { (void)d.at("missing"); });  // throws
  dispatcher.addSocketProcesser(hall);
  for (int cmd : {1, 2}) dispatcher.receivePacket(pkt(cmd));
  dispatcher.dispatchOne();
  dispatcher.dispatchOne();
  EXPECT_EQ(log, (Log{"hall 1 {}", "hall 2 {}"}));
  EXPECT_TRUE(capture.contains("packet handler failed: code=1 cmd=1"));
}

// Connection events reach the delegate of the newest processor only.
TEST_F(DispatchTest, NetworkEventsGoToTheNewestProcessersDelegate) {
  struct Window : SocketProcesserDelegate {
    explicit Window(Log& l, std::string n) : log(l), name(std::move(n)) {}
    void onNetWorkConnected() override { log.push_back(name + " connected"); }
    void onNetWorkClosed() override { log.push_back(name + " closed"); }
    Log& log;
    std::string name;
  };
  Window hallWnd(log, "hall");
  Window loginWnd(log, "login");
  auto hall = std::make_shared<TestProcesser>("hall", log, &hallWnd);
  auto login = std::make_shared<TestProcesser>("login", log, &loginWnd);
  dispatcher.addSocketProcesser(hall);
  dispatcher.addSocketProcesser(login);
  dispatcher.newestProcesser()->onNetWorkConnected();
  dispatcher.removeSocketProcesser(login.get());
  dispatcher.newestProcesser()->onNetWorkClosed();
  dispatcher.newestProcesser()->onNetWorkConnectWeak();  // the window has no reaction
  EXPECT_EQ(log, (Log{"login connected", "hall closed"}));

  TestProcesser orphan("orphan", log);  // no delegate: events go nowhere
  orphan.onNetWorkConnectException();
  EXPECT_EQ(log.size(), 2u);
}

// --- hold of game-start and game-resume ---

class HoldTest : public DispatchTest {
 protected:
  void SetUp() override {
    game = make("game", {31001, 31009, 31002, 1});
    dispatcher.addSocketProcesser(game);
    dispatcher.setEntryCompleteQuery([this] { return entryComplete; });
  }
  void drain() {
    while (dispatcher.dispatchOne()) {
    }
  }
  static std::string line(int cmd) { return "game " + std::to_string(cmd) + " {}"; }

  std::shared_ptr<TestProcesser> game;
  bool entryComplete = false;
};

TEST_F(HoldTest, HeldPacketWaitsForTheRestartThenTheRestFollowInOrder) {
  dispatcher.receivePacket(pkt(1));
  dispatcher.receivePacket(pkt(31002));
  dispatcher.receivePacket(pkt(31001));  // entry not complete: the hold begins
  // What came before it has been dispatched at once.
  EXPECT_EQ(log, (Log{line(1), line(31002)}));
  EXPECT_TRUE(dispatcher.isHolding());

  dispatcher.receivePacket(pkt(31009));  // held already: it waits behind the held packet
  dispatcher.receivePacket(pkt(31002));
  EXPECT_FALSE(dispatcher.dispatchOne());
  EXPECT_FALSE(dispatcher.dispatchOne());
  EXPECT_EQ(log.size(), 2u);

  entryComplete = true;
  dispatcher.reStartReceivePacket();
  EXPECT_EQ(log.back(), line(31001));  // at once, before the next frame
  EXPECT_EQ(dispatcher.queuedCount(), 2u);
  EXPECT_TRUE(dispatcher.dispatchOne());
  EXPECT_EQ(log.back(), line(31009));
  EXPECT_TRUE(dispatcher.dispatchOne());
  EXPECT_EQ(log, (Log{line(1), line(31002), line(31001), line(31009), line(31002)}));
  EXPECT_FALSE(dispatcher.isHolding());
}

TEST_F(HoldTest, GameResumeIsHeldLikeGameStart) {
  dispatcher.receivePacket(pkt(31009));
  dispatcher.receivePacket(pkt(1));
  drain();
  EXPECT_TRUE(log.empty());
  dispatcher.reStartReceivePacket();
  drain();
  EXPECT_EQ(log, (Log{line(31009), line(1)}));
}

TEST_F(HoldTest, NoHoldOnceTheEntryIsComplete) {
  entryComplete = true;
  dispatcher.receivePacket(pkt(31001));
  EXPECT_FALSE(dispatcher.isHolding());
  EXPECT_TRUE(log.empty());  // queued like any packet
  drain();
  EXPECT_EQ(log, (Log{line(31001)}));
}

TEST_F(HoldTest, WithoutAnEntryQueryTheEntryCountsAsIncomplete) {
  PacketDispatcher fresh;
  fresh.addSocketProcesser(game);
  fresh.receivePacket(pkt(31001));
  EXPECT_TRUE(fresh.isHolding());
}

TEST_F(HoldTest, RestartWithNothingHeldChangesNothing) {
  dispatcher.receivePacket(pkt(1));
  dispatcher.reStartReceivePacket();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(dispatcher.queuedCount(), 1u);
  drain();
  EXPECT_EQ(log, (Log{line(1)}));
}

TEST_F(HoldTest, FailedGameEntryReleasesTheHeldPacket) {
  dispatcher.receivePacket(pkt(31001));
  dispatcher.receivePacket(pkt(1));
  dispatcher.releaseHold();  // the game could not be loaded: entry never completes
  EXPECT_FALSE(dispatcher.isHolding());
  EXPECT_FALSE(dispatcher.heldPacket());
  drain();
  EXPECT_EQ(log, (Log{line(31001), line(1)}));
  // And a later hold works as the first did.
  dispatcher.receivePacket(pkt(31009));
  EXPECT_TRUE(dispatcher.isHolding());
}

TEST_F(HoldTest, SceneEnteredWhileThePacketsBeforeTheHoldRunKeepsTheirOrder) {
  // A handler of an earlier packet completes the entry and restarts at once.
  game->takeWith(2, [&](int, const Json&) {
    entryComplete = true;
    dispatcher.reStartReceivePacket();
  });
  dispatcher.receivePacket(pkt(2));
  dispatcher.receivePacket(pkt(1));
  dispatcher.receivePacket(pkt(31001));
  EXPECT_EQ(log, (Log{"game 2 {}", line(1), line(31001)}));
  EXPECT_FALSE(dispatcher.isHolding());
}

TEST_F(HoldTest, ReplayEntryDispatchesTheFirstRecordedPacketAtOnceWithoutTheHold) {
  std::deque<NetPacket> recorded;
  dispatcher.onRecordReceivePacket(recorded);
  EXPECT_TRUE(log.empty());

  recorded = {pkt(31001), pkt(31002), pkt(1)};
  dispatcher.onRecordReceivePacket(recorded);
  EXPECT_EQ(log, (Log{line(31001)}));
  EXPECT_EQ(recorded.size(), 2u);
  EXPECT_FALSE(dispatcher.isHolding());
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Either bound refuses the packet that would pass it and keeps what was queued, in order.
TEST(DispatchBoundTest, APacketPastEitherBoundIsRefusedAndTheQueueKept) {
  struct Case {
    const char* name;
    std::size_t bodyBytes;
    std::size_t fits;
  };
  // Small packets meet the count; 2 MiB bodies meet the bytes after three (with headers).
  for (const Case& c : {Case{"count", 2, 4096}, Case{"bytes", 2 * 1024 * 1024, 3}}) {
    SCOPED_TRACE(c.name);
    PacketDispatcher dispatcher;
    Log seen;
    auto taker = std::make_shared<TestProcesser>("t", seen);
    dispatcher.addSocketProcesser(taker);
    const std::string body(c.bodyBytes, '1');
    int next = 0;
    while (dispatcher.receivePacket(NetPacket{CODE_TYPE_HALL, next, body})) taker->take(next++);
    EXPECT_EQ(static_cast<std::size_t>(next), c.fits);
    EXPECT_EQ(dispatcher.queuedCount(), c.fits);
    EXPECT_EQ(dispatcher.queuedBytes(), c.fits * (PacketBuffer::HEAD_LEN + body.size()));
    // A list refused part-way drops the rest of it.
    std::vector<NetPacket> more{NetPacket{CODE_TYPE_HALL, next, body}, NetPacket{CODE_TYPE_HALL, next + 1, body}};
    EXPECT_FALSE(dispatcher.receivePackets(more));
    EXPECT_TRUE(more.empty());
    // One dispatched, the oldest, makes room for one more.
    EXPECT_TRUE(dispatcher.dispatchOne());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].substr(0, 4), "t 0 ");
    EXPECT_TRUE(dispatcher.receivePacket(NetPacket{CODE_TYPE_HALL, next, body}));
    EXPECT_FALSE(dispatcher.receivePacket(NetPacket{CODE_TYPE_HALL, next + 1, body}));
  }
}

}  // namespace
}  // namespace app
