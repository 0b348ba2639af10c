/*
 * Drives the game manager from outside: it feeds in server records, host replies and room lists,
 * then checks what comes out, namely messages on the socket link, commands to the native host,
 * toasts and the loading view. A fixture replaces the manager's socket link with a vector and
 * gives it a local packet dispatcher, so a message is checked without a connection. Game variants
 * are fakes that note the order in which they are called. The tests fall into three groups:
 * entering a friend-room game, payments, and choosing a game or room by beans. Much of the state
 * lives in singletons, so the fixture releases them before and after a test.
 */
#include "app/hall/common/GameManager.h"

#include "app/common/NativeCall.h"
#include "app/common/NativeHost.h"
#include "app/common/config.h"
#include "app/hall/common/GameModuleRegistry.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/common/SecretMask.h"
#include "app/common/Singletons.h"
#include "app/scenes/MainScene.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ScratchStore.h"
#include "../support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace app {
namespace {

using nlohmann::json;

// Drops the command, since the tests read outgoing commands from NativeCall's own list. A reply
// comes only when a test calls NativeCallReply.
class QuietHost : public NativeHost {
 public:
  void send(const json&, bool) override {}
  const char* platformName() const override { return "test"; }
};

// One message the manager passed to the socket link, kept in sending order with its three
// arguments unchanged.
struct Sent {
  int codeType;
  int cmd;
  json body;
};

// gtest builds a new fixture object for each test, so the dispatcher and the three vectors start
// empty; only the singletons, the director and the global config need resetting by hand.
class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    // Must come before the wiring and the setters below, because releasing the singletons
    // afterwards would throw away the scene, host and link they were given.
    resetAll();
    // The game manager reads the hall's records through the shell's wiring; the messages it
    // sends come here instead.
    MainScene::wireShell();
    m_scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(m_scene);
    UIManager::getInstance().setCurScene(m_scene.get());
    NativeCall::getInstance().setHost(std::make_unique<QuietHost>());
    // The link is a pair: the first function sends, the second lets the dispatcher go on after a
    // held game start. Both capture the fixture, so they must not be called once it is destroyed.
    kGameManager().setSocketLink({[this](int code, int cmd, const json& body) { sent.push_back({code, cmd, body}); },
                                  [this] { dispatcher.releaseHold(); }});
    // Lets the dispatcher ask, when a game start arrives, whether the scene is ready. A yes means
    // the packet is taken at once, a no means it is held.
    dispatcher.setEntryCompleteQuery([] { return kGameManager().isEntryComplete(); });
  }
  void TearDown() override {
    resetAll();
    engine::Director::reset();
    // Tests write to the global config, for example CACHEDIR in the screen-sharing test, and those
    // values would otherwise carry over into the next one.
    G() = Config{};
  }
  static void resetAll() { Singletons::releaseAll(); }

  // A variant that writes down what the game manager asks of it.
  void registerFake(const std::string& type = "rizirave") {
    GameModule fake;
    fake.loadGameConfig = [this] {
      steps.push_back("GameConfig");
      return true;
    };
    fake.loadTypeConfig = [this] { steps.push_back("TypeConfig"); };
    fake.enterGame = [this](const json& entry) {
      // Reads the friend-room mark at the moment of entry, so the recorded text proves that the
      // mark was set before enterGame ran and not after it.
      steps.push_back(kFriendRoomInfo().isFriendRoom() ? "enterGame (friend room)" : "enterGame");
      entries.push_back(entry);
    };
    fake.gameRuleStr = "规则";
    GameModuleRegistry::getInstance().registerGame(type, std::move(fake));
  }
  // Puts the dispatcher into the held state, which works only while the entry flag is absent or
  // false. A failing ASSERT here leaves just this helper, and the calling test would carry on.
  void holdGameStart() {
    dispatcher.receivePacket(NetPacket{3, PacketDispatcher::kGameStartCmd, std::string("{}")});
    ASSERT_TRUE(dispatcher.isHolding());
  }
  // Asks hasInstance first, so that "no toast was shown" comes back as nullopt, distinct from a
  // toast with some text.
  std::optional<std::string> toast() const {
    if (!Toast::hasInstance()) return std::nullopt;
    return Toast::getInstance().getShownText();
  }
  const std::deque<std::string>& nativeSent() { return NativeCall::getInstance().getSentCommands(); }
  void frames(int n) { engine::Director::getInstance().stepFrames(n); }

  // Members are built before SetUp and destroyed after TearDown, in reverse order, so the log
  // capture and the scratch store cover both of those steps as well as the test body.
  testsupport::LogCapture m_engineLog;
  test::ScratchStore m_scratch;
  engine::ScenePtr m_scene;
  PacketDispatcher dispatcher;
  std::vector<Sent> sent;
  std::vector<std::string> steps;
  std::vector<json> entries;
};

// --- friend-room games ------------------------------------------------------------------------

class StartResultTest : public GameManagerTest, public ::testing::WithParamInterface<json> {};

// The variant is registered on purpose: a refusal can then only come from the result value. The
// absent toast tells this case apart from a missing game, which does show one.
TEST_P(StartResultTest, ResultOtherThanOneDoesNothing) {
  registerFake();
  EXPECT_FALSE(kGameManager().enterFriendRoomGame(GetParam()));
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(kFriendRoomInfo().getStartGameType(), StartGameType::NONE);
  EXPECT_EQ(toast(), std::nullopt);
}

// The result has to be the number 1, so the string "1" is refused just like 0 and 2. The last
// value is a JSON null, on which nlohmann's value() throws, so the record's type matters before
// its fields are read.
INSTANTIATE_TEST_SUITE_P(Cases, StartResultTest,
                         ::testing::Values(json{{"re", 0}}, json{{"re", 2}}, json{{"re", "1"}},
                                           json{{"gaI", 10007}}, json::object(), json()));

TEST_F(GameManagerTest, RegisteredVariantIsLoadedMarkedAndEnteredWithTheRecord) {
  registerFake();
  const json record = {{"re", 1}, {"gaI", 10007}, {"roI", 3301}, {"isRusumeGame", true}};
  EXPECT_TRUE(kGameManager().enterFriendRoomGame(record));
  EXPECT_EQ(steps, (std::vector<std::string>{"GameConfig", "TypeConfig", "enterGame (friend room)"}));
  ASSERT_EQ(entries.size(), 1u);
  // The whole record reaches the variant, including fields such as isRusumeGame that the checks
  // here do not otherwise touch.
  EXPECT_EQ(entries[0], record);
  EXPECT_EQ(kFriendRoomInfo().getStartGameType(), StartGameType::FIRENDROOM);

  // The next game loads the configuration anew.
  kGameManager().enterFriendRoomGame(record);
  // Three steps per entry, so two entries give six; a cached configuration would leave fewer.
  EXPECT_EQ(steps.size(), 6u);
  EXPECT_EQ(toast(), std::nullopt);
}

TEST_F(GameManagerTest, MissingTypeShowsTheToastAndReleasesTheHold) {
  registerFake("doziriruzid");  // another variant: the build's "rizirave" is not carried
  // Clears the name the lookup uses, so the fake registered under the other name is the only one
  // added here and must not be picked as a substitute.
  GameModuleRegistry::getInstance().unregisterGame("rizirave");
  holdGameStart();
  EXPECT_FALSE(kGameManager().enterFriendRoomGame(json{{"re", 1}}));
  EXPECT_EQ(toast(), std::optional<std::string>("请先下载此游戏！"));
  EXPECT_EQ(kFriendRoomInfo().getStartGameType(), StartGameType::NONE);
  // The release travels through the second function of the socket link. Without it the dispatcher
  // would keep holding for a game that is never entered.
  EXPECT_FALSE(dispatcher.isHolding()) << "the client goes on dispatching";
  EXPECT_TRUE(steps.empty());
}

TEST_F(GameManagerTest, FailingGameConfigCountsAsMissing) {
  GameModule broken;
  // The exception must not escape enterFriendRoomGame: it ends as a false return and the same
  // toast as an unregistered variant, with enterGame not reached.
  broken.loadGameConfig = []() -> bool { throw std::runtime_error("GameConfig: no such module"); };
  broken.enterGame = [this](const json&) { steps.push_back("enterGame"); };
  GameModuleRegistry::getInstance().registerGame("rizirave", broken);
  holdGameStart();
  EXPECT_FALSE(kGameManager().enterFriendRoomGame(json{{"re", 1}}));
  EXPECT_EQ(toast(), std::optional<std::string>("请先下载此游戏！"));
  EXPECT_FALSE(dispatcher.isHolding());
  EXPECT_TRUE(steps.empty());
}

// A loader or an entry that throws counts as a missing game: the toast, the friend-room mark
// taken down again, the hold released.
TEST_F(GameManagerTest, LoaderOrEntryThatFailsCountsAsMissing) {
  // The first round fails before entry, the second inside enterGame, when the mark is already set
  // and has to be undone.
  for (bool loaderFails : {true, false}) {
    SCOPED_TRACE(loaderFails ? "loader" : "entry");
    GameModule failing;
    failing.loadGameConfig = [] { return true; };
    failing.loadTypeConfig = [loaderFails] {
      if (loaderFails) throw std::runtime_error("no modules");
    };
    failing.enterGame = [](const json&) { throw std::runtime_error("no table"); };
    GameModuleRegistry::getInstance().registerGame("rizirave", failing);
    holdGameStart();
    EXPECT_FALSE(kGameManager().enterFriendRoomGame(json{{"re", 1}}));
    EXPECT_FALSE(dispatcher.isHolding());
    EXPECT_EQ(toast(), std::optional<std::string>("请先下载此游戏！"));
    EXPECT_FALSE(kFriendRoomInfo().isFriendRoom());
    // Without this the second round could pass on the toast left over from the first.
    Toast::releaseInstance();
  }
}

// The flag has three states: absent, false and true. isEntryComplete answers false for the first
// two, and only hasEntryFlag tells them apart.
TEST_F(GameManagerTest, EntryFlagIsAbsentUntilTheMediatorSetsIt) {
  EXPECT_FALSE(kGameManager().hasEntryFlag());
  EXPECT_FALSE(kGameManager().isEntryComplete());
  holdGameStart();  // a game start in the hall is held
  kGameManager().setEntryComplete(true);
  EXPECT_TRUE(kGameManager().isEntryComplete());
  // Setting the flag does not serve as the release here; the hold is ended explicitly so that the
  // next check sees the effect of the second packet alone.
  dispatcher.releaseHold();
  dispatcher.receivePacket(NetPacket{3, PacketDispatcher::kGameStartCmd, std::string("{}")});
  EXPECT_FALSE(dispatcher.isHolding()) << "a ready scene takes it at once";
  kGameManager().setEntryComplete(false);
  EXPECT_TRUE(kGameManager().hasEntryFlag());
  EXPECT_FALSE(kGameManager().isEntryComplete());
}

// --- payments ---------------------------------------------------------------------------------

struct OrderCase {
  // Becomes the suffix of the gtest test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  json order;
  json command;  // null: nothing sent
};

class ReChargeTest : public GameManagerTest, public ::testing::WithParamInterface<OrderCase> {};

// Compares the parsed command, not its text, so the order of the keys does not matter.
TEST_P(ReChargeTest, ForwardsThePayWaysToTheHost) {
  kGameManager().reCharge(GetParam().order);
  if (GetParam().command.is_null()) {
    EXPECT_TRUE(nativeSent().empty());
    return;
  }
  ASSERT_EQ(nativeSent().size(), 1u);
  EXPECT_EQ(json::parse(nativeSent()[0]), GetParam().command);
  // Only way 2 waits for an answer from the host. The order whose buW is a string would make
  // value() throw here, but its command is null and the test has already returned.
  EXPECT_EQ(NativeCall::getInstance().hasPendingCallback(1010), GetParam().order.value("buW", 0) == 2);
}

// Ways 1 to 3 are forwarded with buW as type and the short keys renamed, for instance apI to
// appid. Way 4, a missing way and the string "2" send nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReChargeTest,
    ::testing::Values(
        OrderCase{"WeChat",
                  json{{"buW", 2}, {"apI", "wxa"}, {"mcID", "m1"}, {"prPI", "p1"}, {"noS", "n1"},
                       {"si", "s1"}, {"tiS", "1700000000"}},
                  json{{"cmd", 1010}, {"type", 2}, {"appid", "wxa"}, {"partnerid", "m1"},
                       {"prepayid", "p1"}, {"noncestr", "n1"}, {"sign", "s1"},
                       {"timestamp", "1700000000"}}},
        OrderCase{"WayOne", json{{"buW", 1}, {"orI", "o1"}, {"si", "s1"}, {"siT", "RSA"}},
                  json{{"cmd", 1010}, {"type", 1}, {"orderInfo", "o1"}, {"sign", "s1"},
                       {"signType", "RSA"}}},
        OrderCase{"WayThree", json{{"buW", 3}, {"tn", "t1"}},
                  json{{"cmd", 1010}, {"type", 3}, {"tn", "t1"}}},
        OrderCase{"Store", json{{"buW", 4}, {"tn", "t1"}}, json()},
        OrderCase{"Absent", json{{"tn", "t1"}}, json()},
        OrderCase{"NotANumber", json{{"buW", "2"}}, json()}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameManagerTest, WeChatPaymentWithoutWeChatShowsTheToast) {
  // This call registers the callback for command 1010 that the reply below needs. The order has no
  // other fields, so missing ones must be tolerated.
  kGameManager().reCharge(json{{"buW", 2}});
  NativeCallReply(json{{"cmd", 1010}, {"errCode", -8}});
  // Pins the delay: after three frames the reply has had no visible effect, and the fourth brings
  // the toast.
  frames(3);
  EXPECT_EQ(toast(), std::nullopt);
  frames(1);
  EXPECT_EQ(toast(), std::optional<std::string>("您手机未安装微信"));
}

TEST_F(GameManagerTest, StorePurchaseIsReportedToTheServer) {
  // Supplies the game, the room and the payment path of the report: 10007 and 12 appear as gaI and
  // roI, and paW is 4 where it would be 2 without an environment.
  kChargeListInfo().setChargeEnvironment(ChargeListInfo::RECHARGE_PATH_ROOM, 10007, 12);
  NativeCall::getInstance().callNative({{"cmd", 1010}, {"type", 4}, {"product", "10070"}},
                                       [](const json& reply) { kGameManager().sendIOSCharge(reply); });
  NativeCallReply(json{{"cmd", 1010}, {"errCode", 0}, {"bodyString", "receipt"}, {"product", "10070"},
                       {"price", "6"}});
  frames(4);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].codeType, 9);
  EXPECT_EQ(sent[0].cmd, 90005);
  // The host sends product and price as strings, but the server gets numbers: "10070" becomes
  // 10070 and "6" becomes 6.
  EXPECT_EQ(sent[0].body, (json{{"boS", "receipt"}, {"stID", 10070}, {"buW", 4}, {"gaI", 10007},
                                {"roI", 12}, {"pa", 6}, {"paW", 4}}));
  ASSERT_TRUE(LoadingView::hasInstance());
  EXPECT_TRUE(LoadingView::getInstance().getVisible());
  EXPECT_EQ(LoadingView::getInstance().getText(), "正在为您加豆,请稍后...");
}

TEST_F(GameManagerTest, StoreReceiptOfTheReportNeverReachesTheLog) {
  kGameManager().sendIOSCharge(json{{"errCode", 0}, {"bodyString", "RECEIPT-91"}, {"product", "10070"}});
  ASSERT_EQ(sent.size(), 1u);
  // Masking goes by command number and key, so the body is checked together with the command it
  // was really sent under. The receipt is replaced while the product number stays readable.
  const json shown = maskSecrets(sent[0].cmd, sent[0].body);
  EXPECT_EQ(shown["boS"], kMaskedValue);
  EXPECT_EQ(shown["stID"], 10070);
}

// With no environment set, game and room are 0 and the path is 2. The price arrives as a number
// this time and keeps its fraction.
TEST_F(GameManagerTest, StorePurchaseDefaultsWithoutAChargeEnvironment) {
  kGameManager().sendIOSCharge(json{{"cmd", 1010}, {"errCode", 0}, {"bodyString", "r"},
                                    {"product", "10071"}, {"price", 6.5}});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, (json{{"boS", "r"}, {"stID", 10071}, {"buW", 4}, {"gaI", 0}, {"roI", 0},
                                {"pa", 6.5}, {"paW", 2}}));
}

TEST_F(GameManagerTest, FailedStorePurchaseHidesTheLoadingViewAndSaysSo) {
  LoadingView::getInstance().show(std::string("正在获取支付信息,请稍后..."));
  // A reply without errCode counts as a failure, not as code 0, so nothing may be reported to the
  // server for it.
  for (const json& reply : {json{{"errCode", 2}}, json::object()}) {
    kGameManager().sendIOSCharge(reply);
    EXPECT_FALSE(LoadingView::getInstance().getVisible());
    EXPECT_EQ(toast(), std::optional<std::string>("支付失败"));
  }
  EXPECT_TRUE(sent.empty());
}

TEST_F(GameManagerTest, ShareScreenCapturesToTheCacheFolderThenAsksTheHost) {
  // The file name is appended directly to this value, so it must end with a slash.
  G().CACHEDIR = engine::FileUtils::getInstance().getWritablePath() + "cache/";
  kGameManager().shareScreen();
  EXPECT_TRUE(nativeSent().empty()) << "not before the capture has finished";
  frames(1);
  EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(G().CACHEDIR + "screen.jpg"));
  ASSERT_EQ(nativeSent().size(), 1u);
  EXPECT_EQ(json::parse(nativeSent()[0]), (json{{"cmd", 1013}}));
  // The host is told about the picture but no answer is awaited, so no callback may stay behind.
  EXPECT_FALSE(NativeCall::getInstance().hasPendingCallback(1013));
}

// --- bean-room path ---------------------------------------------------------------------------

class BeanRoomTest : public GameManagerTest {
 protected:
  // The record is found by the user's id, so the id set here and the keyID have to agree.
  void setBeans(double beans) {
    kUserInfo().setUserId(7);
    kUserData_userPointInfo().syncData(20, json::array({{{"keyID", "7"}, {"takenCash", beans}}}));
  }
};

// Both rooms admit 500 beans and have the same middle: (100 + 1000) / 2 = 550 and (0 + 1100) / 2 =
// 550. On a tie the later entry wins. A game without a room list yields nullopt.
TEST_F(BeanRoomTest, FastRoomKeepsTheLaterRoomAmongEquals) {
  setBeans(500);
  kGameManager().setRoomListInfo(
      10007, json::array({{{"id", 1}, {"thM", 100}, {"thM0", 1000}}, {{"id", 2}, {"thM", 0}, {"thM0", 1100}}}));
  auto best = kGameManager().getFastRoomInfo(10007);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->value("id", 0), 2);
  EXPECT_EQ(kGameManager().getFastRoomInfo(10008), std::nullopt);
}

// With 500 beans, room 1 asks for at least 600 and room 2 ends at 400, so both drop out. A thM0 of
// -1 means no upper bound, yet it enters the middle as it is, which puts room 3 well below room 4
// with (300 + 900) / 2 = 600.
TEST_F(BeanRoomTest, FastRoomSkipsRoomsOutOfBoundsAndTakesTheSmallestMiddle) {
  setBeans(500);
  kGameManager().setRoomListInfo(10007, json::array({{{"id", 1}, {"thM", 600}, {"thM0", -1}},
                                                     {{"id", 2}, {"thM", 100}, {"thM0", 400}},
                                                     {{"id", 3}, {"thM", 200}, {"thM0", -1}},
                                                     {{"id", 4}, {"thM", 300}, {"thM0", 900}}}));
  auto best = kGameManager().getFastRoomInfo(10007);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->value("id", 0), 3) << "(200 - 1) / 2 is the smallest middle";
}

// For 500 beans, item 1 is judged by its first 10001 pair, 300, and fails although 800 follows;
// item 2 offers 600 and is taken. For 700 neither 300 nor 600 is enough, so the result is nullopt.
TEST_F(BeanRoomTest, ChargeItemIsDecidedByTheFirstBeansPairOnly) {
  kChargeListInfo().setChargeList(json::array({{{"Id", 1}, {"trI", "20001:9,10001:300,10001:800"}},
                                               {{"Id", 2}, {"trI", "10001:600"}}}));
  auto item = kGameManager().getChargeItem(500);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->value("Id", 0), 2);
  EXPECT_EQ(kGameManager().getChargeItem(700), std::nullopt);
}

TEST_F(BeanRoomTest, ShieldRuleHidesGamesThatAreNotOpen) {
  kGameManager().setOpenGameListInfo(json::array({10007}));
  kGameManager().setGameListInfo(json::array({{{"Id", 10007}, {"le", 1}, {"clP", "rizirave"}},
                                              {{"Id", 10008}, {"le", 1}, {"clP", "doziriruzid"}},
                                              {{"Id", 10019}, {"le", 10}}}));
  const json& games = kGameManager().getGameListInfo();
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].value("Id", 0), 10007);
  // The defaults are the opposite of the expected values, so a key that was never written fails
  // the check.
  EXPECT_FALSE(m_scratch.store().getBoolForKey("isNewClient", true));
  EXPECT_TRUE(m_scratch.store().getBoolForKey("isShieldGame", false));

  // A list that matches the open list lifts the shield.
  kGameManager().setGameListInfo(json::array({{{"Id", 10007}, {"le", 1}}, {{"Id", 10008}, {"le", 10}}}));
  EXPECT_FALSE(m_scratch.store().getBoolForKey("isShieldGame", true));
  EXPECT_EQ(kGameManager().getGameListInfo().size(), 2u);
}

// Before any list has arrived, single lookups give nullopt and list getters give something empty,
// so callers need no separate check for "not loaded yet".
TEST_F(BeanRoomTest, ListsStayEmptyInThisClient) {
  EXPECT_EQ(kGameManager().getGameInfo(10007), std::nullopt);
  EXPECT_EQ(kGameManager().getRoomInfo(10007, 1), std::nullopt);
  EXPECT_TRUE(kGameManager().getRoomListInfo(10007).empty());
  EXPECT_TRUE(kGameManager().getGameListInfo().empty());
  EXPECT_FALSE(kGameManager().IsFriendRoomOpen());
  kGameManager().setFunctionOpenList(json::array({3, 50}));
  EXPECT_TRUE(kGameManager().IsFriendRoomOpen());
}

TEST_F(BeanRoomTest, EnterGameAsksForTheRoomListFirstThenStartsTheRoomThatFits) {
  registerFake();
  kGameManager().setGameListInfo(json::array({{{"Id", 10007}, {"le", 1}, {"clP", "rizirave"}, {"gaN", "徐州麻将"}}}));
  EXPECT_EQ(kGameManager().getGameNameById(10007), std::optional<std::string>("徐州麻将"));
  // The name comes from the game list, the rule from the registered module, which is found through
  // the entry's clP.
  EXPECT_EQ(kGameManager().getGameRule(10007), std::optional<std::string>("规则"));

  kGameManager().enterGame(10008);
  EXPECT_EQ(toast(), std::optional<std::string>("玩命开发中！"));

  // No beans have been set yet, and the request for the room list still goes out: the list is
  // fetched before any room is chosen.
  kGameManager().enterGame(10007);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].cmd, 20001);
  EXPECT_EQ(sent[0].body, (json{{"gaI", 10007}}));

  setBeans(500);
  kGameManager().setRoomListInfo(10007, json::array({{{"id", 5}, {"ty", 2}, {"thM", 100}, {"thM0", -1}}}));
  // Room 5 starts at 100 beans without an upper bound, so 500 fits and the start message follows.
  // The vector still holds the list request, hence a size of two.
  kGameManager().enterGame(10007, 5);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].codeType, 2);
  EXPECT_EQ(sent[1].cmd, 20011);
  EXPECT_EQ(sent[1].body, (json{{"gaI", 10007}, {"plT", 2}, {"roI", 5}, {"ty", 0}}));
  EXPECT_TRUE(LoadingView::getInstance().getVisible());

  kGameManager().enterGame(10007, 6);
  EXPECT_EQ(toast(), std::optional<std::string>("该房间不存在！"));
  // With no room named, the manager has to choose one itself; 10 beans are below the minimum of
  // 100, so nothing fits and the player is told so.
  setBeans(10);
  kGameManager().enterGame(10007);
  EXPECT_EQ(toast(), std::optional<std::string>("金豆不足"));
}

}  // namespace
}  // namespace app
