// The road into a table and back: the game manager's entry by game type, the loaders of the
// three carried games, the mediator's lifecycle, the game scene and the friend-room controller.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../ShellTestSupport.h"
#include "../SocketManagerFixture.h"
#include "GameSocketFixture.h"
#include "app/common/Singletons.h"
#include "app/games/common/wnd/mj/DismissDeskView.h"
#include "app/games/common/wnd/mj/HandResultRules.h"
#include "app/games/doziriruzid/DoziriruzidRules.h"
#include "app/games/doziriruzid/mediator/MjMediator.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rerovazizid/REROVAZIZIDConfig.h"
#include "app/games/rizirave/GameConfig.h"
#include "app/games/rizirave/RIZIRAVEConfig.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/init.h"
#include "app/games/rizirave/mediator/MjGameScene.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/model/SeatRules.h"
#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/GameModuleRegistry.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/games/common/wnd/OpenRoomGame.h"
#include "app/hall/network/SocketManager.h"
#include "app/scenes/MainScene.h"
#include "engine/audio/HeadlessAudioEngine.h"

namespace app::test {
namespace {

using nlohmann::json;
using rizirave::GameLayer;
using rizirave::kVAViroru;
using rizirave::MjGameScene;
using rizirave::MjMediator;
using rizirave::MjProxy;

// Drives whole table visits from the game manager's entry to the mediator's exit and checks what
// is built and what is left. The cases enter with an entry record, look at mediator, store, scene
// and event bus through their global accessors, and leave through exitGame, which must bring the
// hall scene back. Game id, rules and socket processors are shared state, so several cases run
// visits one after another to show that nothing carries over. The main fixture puts a counter on
// the socket link, while the last case runs the same road against a socket peer.
json entryRecord(json extra = json::object()) {
  json record = {{"re", 1}, {"gaI", 10007}, {"roI", 3}};
  record.update(extra);
  return record;
}

// Makes the hall the running scene first, so leaving a table has a scene to return to.
// m_holdReleases counts how often the manager lets go of held socket messages.
class GameEntryTest : public ShellTest {
 protected:
  // The headless audio engine goes in before the hall scene runs, so no sound device is needed.
  // The send half of the link does nothing; the release half counts and then still releases the
  // socket manager's hold.
  void SetUp() override {
    ShellTest::SetUp();
    engine::AudioEngine::setInstance(std::make_unique<engine::HeadlessAudioEngine>());
    m_hall = runScene();
    stack().setCurScene(m_hall.get());
    MainScene::wireShell();
    kGameManager().setSocketLink({[](int, int, const json&) {}, [this] {
                                    ++m_holdReleases;
                                    SocketManager::getInstance().releaseHold();
                                  }});
  }
  // A case that ends at the table is left here first, while the audio engine and the shell still
  // exist. Without a mediator there is nothing to leave, so cases that already left are
  // unaffected.
  void TearDown() override {
    if (MjMediator* mediator = MjMediator::current()) mediator->exitGame();
    engine::AudioEngine::destroyInstance();
    ShellTest::TearDown();
  }

  // The build's game id, before the friend-room model reads it.
  static void useGameId(int id) {
    G().CONFIG_GAEMID = id;
    // Dropping the model makes its next use build it anew with this id, so call this before enter
    // and not during a visit.
    FriendRoomInfo::releaseInstance();
  }
  static void enter(const json& record = entryRecord()) { kGameManager().enterFriendRoomGame(record); }
  // Null while the hall is running, because the cast fails for other scenes; cases use that to
  // tell whether an entry landed.
  static MjGameScene* gameScene() { return dynamic_cast<MjGameScene*>(director().getRunningScene()); }
  static GameLayer* tableRoot() { return MjMediator::current() ? MjMediator::current()->getGameLayer() : nullptr; }
  static engine::HeadlessAudioEngine& audio() {
    return static_cast<engine::HeadlessAudioEngine&>(engine::AudioEngine::getInstance());
  }

  engine::ScenePtr m_hall;
  int m_holdReleases = 0;
};

// --- entry by game type -------------------------------------------------------------------------

TEST_F(GameEntryTest, EachCarriedGameEntersItsOwnClassesAndLandsOnTheTable) {
  // A type_info can't be copied, so the rows hold references to the objects typeid yields, which
  // live until the program ends.
  struct Case {
    int gameId;
    const std::type_info& mediator;
    const std::type_info& store;
    std::size_t listeners;
  };
  const Case cases[] = {
      {10007, typeid(MjMediator), typeid(MjProxy), 13},
      {10008, typeid(doziriruzid::MjMediator), typeid(doziriruzid::MjProxy), 12},
      {10006, typeid(MjMediator), typeid(MjProxy), 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameId);
    useGameId(c.gameId);
    enter();
    ASSERT_NE(gameScene(), nullptr) << "no game scene";
    MjMediator* mediator = MjMediator::current();
    ASSERT_NE(mediator, nullptr);
    // typeid on the dereferenced pointer gives the dynamic type, so 10008 must show its own
    // derived class although it is reached through the base class's current().
    EXPECT_EQ(typeid(*mediator), c.mediator);
    const MjProxy& store = MjProxy::getInstance();
    EXPECT_EQ(typeid(store), c.store);
    EXPECT_EQ(mediator->getListeners().size(), c.listeners);
    // Equal to the mediator's own count, so the bus holds no listener from the game entered
    // before.
    EXPECT_EQ(kVAViroru().listenerCount(), c.listeners);
    // The store's game id decides the xuzhou-only rules: on only for 10007.
    EXPECT_EQ(MjProxy::getInstance().getGameId(), c.gameId);
    EXPECT_EQ(MjProxy::getInstance().getGameId() == rizirave::Define::gameId_vuvidi, c.gameId == 10007);
    // The changzhou seats read 0 for a pao bet not made yet.
    EXPECT_EQ(MjProxy::getInstance().newPlayer()->getPaoNum(), c.gameId == 10008 ? 0 : -1);

    ASSERT_NE(tableRoot(), nullptr);
    EXPECT_EQ(tableRoot()->getParent(), gameScene());
    EXPECT_EQ(gameScene()->getRunningLayer(), tableRoot());
    EXPECT_EQ(tableRoot()->getName(), "GameLayer");
    EXPECT_TRUE(kGameManager().isEntryComplete());
    EXPECT_TRUE(kFriendRoomInfo().isFriendRoom());
    EXPECT_NE(gameScene()->getFriendOpenRoom(), nullptr);
    EXPECT_EQ(stack().getScreenOrient(), 1) << "landscape";
    EXPECT_EQ(rizirave::kDefine().visibleWidth, 1280);
    EXPECT_EQ(rizirave::kDefine().g_pai_out_x, 475);
    EXPECT_EQ(rizirave::kDefine().g_other_pai_y, 640);
    ASSERT_TRUE(rizirave::gm().mj);
    EXPECT_EQ(rizirave::gm().mj->msgReadId.msgRead_gameStart, 31001);
    // A good entry does not ask for the release through this link, while the failed ones further
    // down do so exactly once. The count is not reset between games, so it also covers the leave
    // before.
    EXPECT_EQ(m_holdReleases, 0);

    mediator->exitGame();
    EXPECT_EQ(director().getRunningScene(), m_hall.get());
    EXPECT_FALSE(kFriendRoomInfo().isFriendRoom());
    EXPECT_EQ(MjMediator::current(), nullptr);
  }
}

// Each carried game's loader installs that game's rules, also over what the game before left:
// the xuzhou ones, the changzhou ones with that tree's own-seat rules, the hongzhong ones (its
// own loader over the rizirave one).
TEST_F(GameEntryTest, EachCarriedGamesLoaderInstallsItsOwnRules) {
  struct Case {
    int gameId;
    const rizirave::TableRules& table;
    const rizirave::SeatRules& seat;
    const HandResultRules& result;
  };
  // The order of the rows matters: 10006 comes after 10008 and must put the rizirave seat rules
  // back in place of that game's own.
  const Case cases[] = {
      {10007, rizirave::RIZIRAVEConfig::tableRules(), rizirave::SeatRules::rizirave(),
       rizirave::RIZIRAVEConfig::handResultRules()},
      {10008, doziriruzid::tableRules(), doziriruzid::seatRules(), doziriruzid::handResultRules()},
      {10006, rerovazizid::REROVAZIZIDConfig::tableRules(), rizirave::SeatRules::rizirave(),
       rerovazizid::REROVAZIZIDConfig::handResultRules()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameId);
    useGameId(c.gameId);
    enter();
    ASSERT_NE(MjMediator::current(), nullptr);
    // Addresses are compared, not contents: the loader has to install the very object its accessor
    // returns.
    EXPECT_EQ(&rizirave::TableRules::current(), &c.table);
    EXPECT_EQ(&rizirave::SeatRules::current(), &c.seat);
    EXPECT_EQ(&HandResultRules::current(), &c.result);
    MjMediator::current()->exitGame();
  }
}

TEST_F(GameEntryTest, AGameThisClientDoesNotCarryOrThatFailsToLoadLeavesNothingBehind) {
  // Run after each failed entry. It checks the single hold release and then zeroes the count, and
  // it drops the toast, so the next failure has to produce both again.
  const auto expectNothingLeft = [this](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Toast::getInstance().getShownText(), std::optional<std::string>(GameManager::kMissingGameToast));
    EXPECT_EQ(director().getRunningScene(), m_hall.get());
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_EQ(MjMediator::current(), nullptr);
    EXPECT_EQ(MjProxy::current(), nullptr);
    EXPECT_EQ(SocketManager::getInstance().processerCount(), 0u);
    EXPECT_EQ(kVAViroru().listenerCount(), 0u);
    EXPECT_FALSE(kFriendRoomInfo().isFriendRoom());
    EXPECT_EQ(m_holdReleases, 1);
    m_holdReleases = 0;
    Toast::releaseInstance();
  };

  useGameId(10019);  // anqingmj: not carried
  enter();
  expectNothingLeft("10019");

  useGameId(10007);
  GameModule throwingLoader = rizirave::GameConfig::module([] { throw std::runtime_error("loader broke"); });
  // Registering under a name already taken replaces that game's module, so the id 10007 now leads
  // to the broken loader.
  GameModuleRegistry::getInstance().registerGame("rizirave", throwingLoader);
  enter();
  expectNothingLeft("loader");

  // An entry that breaks after the mediator pushed its scene.
  struct BreakingMediator : MjMediator {
    void onGameEntry(const engine::Json& data) override {
      // With the base entry done, the cleanup has to take back the scene, the mediator, the store
      // and the listeners, unlike the two failures above, which stop earlier.
      MjMediator::onGameEntry(data);
      throw std::runtime_error("entry broke");
    }
  };
  GameModule throwingEntry = rizirave::GameConfig::module([] {
    rizirave::RIZIRAVEConfig::load();
    // The factory is set after the regular load, so the breaking mediator is the one that gets
    // made.
    MjMediator::setFactory([] { return std::make_shared<BreakingMediator>(); });
  });
  GameModuleRegistry::getInstance().registerGame("rizirave", throwingEntry);
  enter();
  expectNothingLeft("entry");
}

TEST_F(GameEntryTest, TheResumeMarkOfTheEntryRecordBuildsAResumingTableRoot) {
  struct Case {
    json mark;  // null: absent
    bool resume;
  };
  // A number counts as well as a boolean: 1 resumes like true. With null the key is left out of
  // the record, which means a plain entry.
  const Case cases[] = {{true, true}, {1, true}, {false, false}, {nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark.dump());
    json extra = json::object();
    if (!c.mark.is_null()) extra["isRusumeGame"] = c.mark;
    EXPECT_EQ(rizirave::isResumeEntry(entryRecord(extra)), c.resume);
    enter(entryRecord(extra));
    ASSERT_NE(tableRoot(), nullptr);
    EXPECT_EQ(tableRoot()->isResume(), c.resume);
    EXPECT_FALSE(tableRoot()->isContinue());
    EXPECT_EQ(gameScene()->getEntryData(), entryRecord(extra));
    MjMediator::current()->exitGame();
  }
}

// --- two visits ---------------------------------------------------------------------------------

TEST_F(GameEntryTest, EveryVisitHasItsOwnStateAndLeavesNoneOfItBehind) {
  rizirave::VAViroru* bus = &kVAViroru();
  std::vector<std::int64_t> users = {501, 502};
  std::vector<std::shared_ptr<rizirave::MjRecord>> records;
  for (std::int64_t user : users) {
    SCOPED_TRACE(user);
    kUserInfo().setUserId(user);
    enter();
    ASSERT_NE(MjMediator::current(), nullptr);
    EXPECT_EQ(&kVAViroru(), bus);
    ASSERT_TRUE(rizirave::gm().mj);
    EXPECT_EQ(rizirave::gm().mj->userId, user);
    // Holding the first record keeps its memory in use, so the second can't be given the same
    // address and the inequality at the end really proves two records.
    records.push_back(rizirave::gm().mj);

    // The visit hears each event once, on its own table root.
    kVAViroru().dispatchCustomEvent(rizirave::MJ_EVENT::GAME_startAniEnd);
    EXPECT_EQ(tableRoot()->callCount("on_startAniEnd"), 1u);
    kVAViroru().dispatchCustomEvent(rizirave::MJ_EVENT::GAME_putDownMj,
                                    {std::int64_t{1}, 10.0, 20.0, std::int64_t{11}});
    EXPECT_EQ(tableRoot()->callCount("on_putDownMj"), 1u);

    // Weak references are taken before leaving, so the checks themselves keep nothing alive. One
    // that is still valid afterwards means that some owner, such as a bus listener, is holding on
    // to the old visit.
    const std::weak_ptr<MjMediator> mediator = MjMediator::weakInstance();
    const std::weak_ptr<MjProxy> store = MjProxy::weakInstance();
    const std::weak_ptr<rizirave::MjGameSocketProcesser> processer = MjMediator::current()->getSocketProcesser();
    const std::weak_ptr<engine::Scene> scene = director().getRunningScenePtr();
    std::weak_ptr<engine::Node> root = tableRoot()->shared_from_this();
    const std::weak_ptr<OpenRoomGame> controller =
        std::static_pointer_cast<OpenRoomGame>(gameScene()->getFriendOpenRoom()->shared_from_this());

    MjMediator::current()->exitGame();
    // Expiry is looked at after one more frame, which gives anything put off to the next frame its
    // chance to let go.
    frames(1);
    EXPECT_TRUE(mediator.expired());
    EXPECT_TRUE(store.expired());
    EXPECT_TRUE(processer.expired());
    EXPECT_TRUE(scene.expired());
    EXPECT_TRUE(root.expired());
    EXPECT_TRUE(controller.expired());
    EXPECT_FALSE(rizirave::gm().mj);
    EXPECT_EQ(kVAViroru().listenerCount(), 0u) << "no mediator handler is left on the bus";
    EXPECT_EQ(SocketManager::getInstance().processerCount(), 0u);
    EXPECT_FALSE(kGameManager().isEntryComplete());

    // Raised after the visit, the names reach no handler and make no mediator.
    for (const char* name : {rizirave::MJ_EVENT::MSG_SEND, rizirave::MJ_EVENT::GAME_startAniEnd,
                             rizirave::MJ_EVENT::GAME_distrubuteEnd, rizirave::MJ_EVENT::GAME_msgPlayCard,
                             rizirave::enMjEventUi::ACTION_SHOW_BTN_NTF}) {
      kVAViroru().dispatchCustomEvent(name);
    }
    // An accessor that builds its object on demand would bring a mediator back here; current()
    // staying null shows that none was made.
    EXPECT_EQ(MjMediator::current(), nullptr);
  }
  EXPECT_NE(records[0], records[1]);
}

TEST_F(GameEntryTest, TheWallValuesTheTableWroteDoNotReachTheNextVisit) {
  enter();
  // These stand for what a table writes into the shared layout values. The second visit must read
  // the starting values, false and 0, or its layout would begin from the last table's.
  rizirave::kDefine().isVisibleTrick = true;
  rizirave::kDefine().cards_tricks_position_x = 300;
  MjMediator::current()->exitGame();
  enter();
  EXPECT_FALSE(rizirave::kDefine().isVisibleTrick);
  EXPECT_EQ(rizirave::kDefine().cards_tricks_position_x, 0);
}

// --- the chain ----------------------------------------------------------------------------------

TEST_F(GameEntryTest, TheRoomControllersProcessorStandsBeforeTheGamesUntilTheTableIsLeft) {
  enter();
  SocketManager& sockets = SocketManager::getInstance();
  OpenRoomGame* controller = gameScene()->getFriendOpenRoom();
  ASSERT_NE(controller, nullptr);
  // Two processors stand at the table: the game's own and the room controller's. The controller's
  // has to be added later, because the newest one is in front and gets the connection events.
  EXPECT_EQ(sockets.processerCount(), 2u);
  EXPECT_EQ(sockets.newestProcesser(), controller->getSocketProcesser()) << "it hears the connection events";
  EXPECT_EQ(controller->getHostScene(), gameScene());

  const auto gameProcesser = MjMediator::current()->getSocketProcesser();
  EXPECT_TRUE(gameProcesser->holdsCommand(20014));
  MjMediator::current()->exitGame();
  EXPECT_EQ(sockets.processerCount(), 0u);
  EXPECT_FALSE(kFriendRoomInfo().isFriendRoom());
}

TEST_F(GameEntryTest, AReplayEnteredThroughTheFriendRoomRoadGetsAController) {
  // The replay's entry record: no resume, the build's game id.
  enter(json{{"isRusumeGame", false}, {"re", 1}, {"roI", 123456}, {"gaI", 10007}});
  ASSERT_NE(gameScene(), nullptr);
  EXPECT_NE(gameScene()->getFriendOpenRoom(), nullptr);
  EXPECT_FALSE(tableRoot()->isResume());
}

// --- leaving ------------------------------------------------------------------------------------

TEST_F(GameEntryTest, LeavingTwiceIsOneLeaveAndTheHallScenesStay) {
  enter();
  MjMediator& mediator = *MjMediator::current();
  // Leaving drops the mediator's last owner, so without this reference the second call would run
  // on a destroyed object.
  const std::shared_ptr<MjMediator> keep = MjMediator::weakInstance().lock();
  stack().pushWnd<DismissDeskView>();
  ASSERT_NE(stack().getTopWnd(), nullptr);

  mediator.exitGame();
  EXPECT_EQ(stack().getTopWnd(), nullptr) << "the window opened at the table closed";
  EXPECT_EQ(director().getSceneCount(), 1u);
  // The second call must find nothing to do: another scene pop here would take the hall itself
  // away.
  mediator.exitGame();
  EXPECT_EQ(director().getSceneCount(), 1u);
  EXPECT_EQ(director().getRunningScene(), m_hall.get());
}

TEST_F(GameEntryTest, AVoicePlaybackEndingAfterTheTableMakesNoMediator) {
  kUserInfo().setUserId(501);
  enter();
  NativeCall::getInstance().onPlayerFinished(NativeMessage(json{{"usI", 777}}));
  // The end of a playback goes to the table root as on_hideSpeaking; the same message after the
  // leave must find no table and must not build one.
  EXPECT_EQ(tableRoot()->callCount("on_hideSpeaking"), 1u);
  MjMediator::current()->exitGame();

  // Created after the leave, so only the second message can supply the line looked for. With
  // logging switched off the check passes without it.
  testsupport::LogCapture log;
  NativeCall::getInstance().onPlayerFinished(NativeMessage(json{{"usI", 777}}));
  EXPECT_EQ(MjMediator::current(), nullptr);
  EXPECT_TRUE(log.contains("voice playback ended with no table") || !Log::enabled());
  EXPECT_EQ(SocketManager::getInstance().processerCount(), 0u);
}

TEST_F(GameEntryTest, TheBackKeyAtTheTableReachesOnlyTheTableRoot) {
  enter();
  pressBack();
  EXPECT_EQ(tableRoot()->callCount("onKeyboard"), 1u);
  EXPECT_EQ(stack().getTopWnd(), nullptr) << "no leave or quit question";
  EXPECT_NE(gameScene(), nullptr);
}

// --- the scene's music --------------------------------------------------------------------------

TEST_F(GameEntryTest, BackgroundAndForegroundPauseAndResumeTheMusicOnlyWhenItIsOn) {
  enter();
  MjGameScene* scene = gameScene();
  // Keeps just play, pause and resume, in call order, so other audio calls in between can't upset
  // the comparison. It needs no capture because audio() is static.
  const auto ops = [] {
    std::vector<std::string> names;
    for (const auto& call : audio().calls()) {
      if (call.op == engine::AudioOp::PauseMusic || call.op == engine::AudioOp::ResumeMusic ||
          call.op == engine::AudioOp::PlayMusic) {
        names.push_back(call.op == engine::AudioOp::PlayMusic ? "play " + call.path : engine::audioOpName(call.op));
      }
    }
    return names;
  };

  // The status is set before the calls are cleared, so whatever the setting itself does to the
  // music isn't counted.
  kSettingInfo().setMusicStatus(true);
  audio().clearCalls();
  scene->onEnterForeground();  // nothing was playing: the table's music starts
  EXPECT_EQ(ops(), (std::vector<std::string>{std::string("play ") + MjGameScene::kBgMusic}));

  // Any file the headless engine finds stands for a track that plays.
  ASSERT_TRUE(audio().playBackgroundMusic("hall/toast.json"));
  audio().clearCalls();
  scene->onEnterBackGround();
  scene->onEnterForeground();
  EXPECT_EQ(ops(), (std::vector<std::string>{engine::audioOpName(engine::AudioOp::PauseMusic),
                                             engine::audioOpName(engine::AudioOp::ResumeMusic)}));

  // With music off neither direction may touch the music, even though a track was started earlier
  // in the case.
  kSettingInfo().setMusicStatus(false);
  audio().clearCalls();
  scene->onEnterBackGround();
  scene->onEnterForeground();
  EXPECT_TRUE(ops().empty());
}

// --- the hold, through the real socket manager --------------------------------------------------

class GameEntryHoldTest : public GameSocketFixture {};

TEST_F(GameEntryHoldTest, AGameStartArrivingDuringTheEntryMeetsTheTableRootOnceAndTheRestFollowsInOrder) {
  // The room's start, the game start and a notice in one write: the start enters the game in
  // the frame that reads them, the game start waits for the table and reaches the game's
  // processor, which stands in front of the hall's by then.
  json frames = json::array({
      {{"code", 2}, {"command", 22016}, {"body", {{"re", 1}, {"gaI", 10007}, {"roI", 3}}}},
      {{"code", 3}, {"command", 31001}, {"body", {{"plN", 1}, {"usII", {{{"usID", 10086}}}}}}},
      {{"code", 3}, {"command", 60011}, {"body", {{"n", 2}}}},
  });
  // One reply to command 100 delivers the three frames as a batch, which is what makes the later
  // two arrive before the entry is finished.
  startPeer({{"replies", {{"100", {{"do", "batch"}, {"frames", frames}}}}}});
  // The hall's processor, behind the game's (they are added later, so in front of it).
  std::vector<std::string> seen;
  // A local struct can't use the case's local variables, so it gets a pointer to the list. Its
  // 31001 branch is not expected to run: the game's processor takes that command first, and an
  // entry in the list would show that it leaked through to the hall.
  struct Hall : SocketProcesserDelegate {
    std::vector<std::string>* seen;
    void handleSocketCmd(int cmd, const Json& body) override {
      if (cmd == 22016) {
        seen->push_back("start");
        kGameManager().enterFriendRoomGame(body);
      } else if (cmd == 31001) {
        GameLayer* root = MjMediator::current() ? MjMediator::current()->getGameLayer() : nullptr;
        seen->push_back(root ? "31001 at the table" : "31001 without a table");
      } else {
        seen->push_back(std::to_string(cmd));
      }
    }
  } delegate;
  delegate.seen = &seen;
  auto processer = std::make_shared<RecordingProcesser>(&delegate, std::initializer_list<int>{22016, 31001, 60011});
  sm().addSocketProcesser(processer);
  sm().openSocket();
  ASSERT_TRUE(pump([] { return sm().isConnected(); })) << "no connection";

  sm().send(CODE_TYPE_HALL, 100, Json::object());
  // Two entries are enough to see the notice; settle then runs on, so that a late or doubled
  // message would still land in the list before it is compared.
  ASSERT_TRUE(pump([&] { return seen.size() >= 2; }));
  settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "60011"}));
  ASSERT_NE(MjMediator::current(), nullptr);
  ASSERT_NE(MjMediator::current()->getGameLayer(), nullptr);
  EXPECT_EQ(MjMediator::current()->getGameLayer()->callCount("on_gameStart"), 1u);
  // The hold must be over once the table stands, or later messages would be kept back.
  EXPECT_FALSE(sm().isHolding());
}

}  // namespace
}  // namespace app::test
