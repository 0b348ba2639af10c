// A game start or resume that reaches the hall, against the scripted game server: the dispatch
// is held for it only while a game entry is under way (the hall's own start began one, in the
// same write or before); one that arrives when no entry can follow (the table was left, no
// game was started) is dropped with one line and the hall's packets go on.
#include <string>
#include <vector>

#include "../support/LogCapture.h"
#include "SocketManagerFixture.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/GameModuleRegistry.h"

namespace app::test {
namespace {

constexpr int kRoomInfo = 22006;
constexpr int kRoomStart = 22016;
constexpr int kGameStart = 31001;
constexpr int kGameResume = 31009;

// The waiting room: its start message enters the game, as the hall does.
class StartingProcesser : public SocketProcesser {
 public:
  explicit StartingProcesser(Journal& journal) : SocketProcesser(nullptr) {
    bindCmd(kRoomStart, [&journal](int cmd, const Json& body) {
      journal.add(std::to_string(cmd) + " " + body.dump());
      kGameManager().enterFriendRoomGame(body);
    });
  }
};

class LateGameStartTest : public SocketManagerFixture {
 protected:
  void SetUp() override {
    SocketManagerFixture::SetUp();
    // The shell's wiring of the hold to the game manager.
    sm().setEntryCompleteQuery([] { return kGameManager().isEntryComplete(); });
    sm().setEntryUnderWayQuery([] { return kGameManager().isEntryUnderWay(); });
    GameManager::HallRecords records;
    records.gameType = [] { return std::optional<std::string>("rizirave"); };
    records.markFriendRoom = [](bool) {};
    kGameManager().setHallRecords(std::move(records));
    kGameManager().setSocketLink(GameManager::SocketLink{
        [](int code, int cmd, const Json& body) { sm().send(code, cmd, body); }, [] { sm().releaseHold(); }});
    GameModule game;
    game.loadGameConfig = [] { return true; };
    game.enterGame = [this](const Json&) { m_journal.add("enterGame"); };  // the scene is on its way
    GameModuleRegistry::getInstance().registerGame("rizirave", std::move(game));
  }

  // One write of the server: these frames, in order.
  void serverWrites(const std::vector<std::pair<int, Json>>& frames) {
    Json batch = {{"do", "batch"}, {"frames", Json::array()}};
    for (const auto& [cmd, body] : frames) {
      batch["frames"].push_back({{"code", cmd >= 30000 ? CODE_TYPE_GAME : CODE_TYPE_ROOM}, {"command", cmd}, {"body", body}});
    }
    ASSERT_TRUE(m_peer->command("push " + batch.dump()));
  }
  // Connected, with the waiting room's processor in front.
  void inTheWaitingRoom() {
    startPeer(Json::object());
    listen({kGameStart, kRoomInfo});
    connect();
    m_waitingRoom = std::make_shared<StartingProcesser>(m_journal);
    sm().addSocketProcesser(m_waitingRoom);
  }
  static std::string entry(int cmd, const Json& body) { return std::to_string(cmd) + " " + body.dump(); }

  testsupport::LogCapture m_log;
  std::shared_ptr<StartingProcesser> m_waitingRoom;
};

struct NoEntry {
  const char* name;
  int cmd;
  bool leftAGame;  // a game was entered and left before the packet came
};

class NoEntryFollowsTest : public LateGameStartTest, public ::testing::WithParamInterface<NoEntry> {};

TEST_P(NoEntryFollowsTest, ThePacketIsDroppedWithOneLineAndTheHallGoesOn) {
  startPeer(Json::object());
  listen({kGameStart, kGameResume, kRoomInfo});
  connect();
  if (GetParam().leftAGame) {
    kGameManager().setEntryComplete(false);  // the mediator, entering
    kGameManager().setEntryComplete(true);   // the scene ready
    kGameManager().setEntryComplete(false);  // left (the 2 s fallback, no 20014 answer)
  }
  const Json room = {{"pa", 123456}, {"noRS", 1}};
  serverWrites({{GetParam().cmd, {{"re", 1}}}});
  serverWrites({{kRoomInfo, room}});
  ASSERT_TRUE(pump([&] {
    frames(1);
    return m_journal.has(entry(kRoomInfo, room));
  }));

  EXPECT_FALSE(sm().isHolding());
  EXPECT_TRUE(sm().isDispatching());
  EXPECT_FALSE(m_journal.has(entry(GetParam().cmd, {{"re", 1}})));
  EXPECT_EQ(m_log.count("with no game being entered: dropped"), 1u) << m_log.all();
}

INSTANTIATE_TEST_SUITE_P(Cases, NoEntryFollowsTest,
                         ::testing::Values(NoEntry{"GameStartAfterLeaving", kGameStart, true},
                                           NoEntry{"GameResumeAfterLeaving", kGameResume, true},
                                           NoEntry{"GameStartBeforeAnyGame", kGameStart, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LateGameStartTest, AStartThatBeginsTheEntryInTheSameWriteHoldsTheGameStartUntilTheScene) {
  ASSERT_NO_FATAL_FAILURE(inTheWaitingRoom());
  const Json start = {{"re", 1}, {"roI", 123456}};
  const Json room = {{"pa", 123456}};
  serverWrites({{kRoomStart, start}, {kGameStart, {{"re", 1}, {"plID", 7}}}, {kRoomInfo, room}});
  ASSERT_TRUE(pump([] { return sm().isHolding(); }));

  // The start went out at once and began the entry; the game start waits for the scene.
  EXPECT_EQ(m_journal.names(), (std::vector<std::string>{"connected", entry(kRoomStart, start), "enterGame"}));
  EXPECT_TRUE(kGameManager().isEntryUnderWay());
  frames(10);
  settle();
  EXPECT_EQ(m_journal.names().size(), 3u);

  kGameManager().setEntryComplete(true);  // the scene is ready and restarts the dispatch
  sm().reStartReceivePacket();
  EXPECT_EQ(m_journal.names().back(), entry(kGameStart, {{"re", 1}, {"plID", 7}}));
  frames(2);
  EXPECT_EQ(m_journal.names().back(), entry(kRoomInfo, room));
  EXPECT_EQ(m_log.count("dropped"), 0u);
}

TEST_F(LateGameStartTest, AGameLeftBeforeItsSceneWasReadyReleasesTheHold) {
  ASSERT_NO_FATAL_FAILURE(inTheWaitingRoom());
  const Json room = {{"pa", 123456}};
  serverWrites({{kRoomStart, {{"re", 1}}}, {kGameStart, {{"re", 1}}}, {kRoomInfo, room}});
  ASSERT_TRUE(pump([] { return sm().isHolding(); }));

  kGameManager().setEntryComplete(false);  // the table left before its scene ran
  EXPECT_FALSE(sm().isHolding());
  frames(2);
  EXPECT_EQ(m_journal.names().back(), entry(kRoomInfo, room));
}

}  // namespace
}  // namespace app::test
