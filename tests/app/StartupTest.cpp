// Start-up as each platform takes it, the folders and search lists, the main scene's first
// entry and its returns from a game, the background and foreground notices, the back key and
// the error trace.
#include "ShellTestSupport.h"
#include "app/hall/data/LoginInfo.h"

#include <ostream>

#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/main/HallLogin.h"
#include "app/hall/main/HallMain.h"
#include "app/scenes/MainScene.h"
#include "engine/util/Json.h"

#include <algorithm>

namespace app::test {
namespace {

class StartupTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ISocketManager::install(&m_socket);
    // The newcomer tips would stand over the main hall of a first run.
    kLoginInfo().setIsNewer(false);
  }

  // The entry, then the first frame, in which the main scene is entered.
  MyApp& start() {
    MyApp& app = startClient();
    frames(1);
    return app;
  }

  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& e : UIManager::getInstance().getWnds()) out.push_back(e.key);
    return out;
  }

  // The last three entries of the resource search list.
  static std::vector<std::string> lastSearchPaths(std::size_t n) {
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    if (paths.size() < n) return paths;
    return {paths.end() - static_cast<std::ptrdiff_t>(n), paths.end()};
  }

  // Leaves the hall for a "game" scene and comes back, as a game's exit does.
  void playAGame() {
    stack().popAllWnd();
    director().pushScene(engine::Scene::create());
    frames(1);
    director().popScene();
    frames(1);
  }

  StatusSocketManager m_socket;
};

TEST_F(StartupTest, DesktopStartEntersTheMainSceneAfterRunAndPushesTheLogin) {
  kSettingInfo().setGameSoundValue(30);
  kSettingInfo().setGameMusicValue(70);
  MyApp& app = startClient();
  EXPECT_EQ(MyAppInstance(), &app);
  // The scene is made inside run; it is entered in the next frame.
  ASSERT_NE(app.getMainScene(), nullptr);
  EXPECT_EQ(G().hall_version, 1);
  EXPECT_NE(m_socket.userDataProcesser, nullptr);
  EXPECT_EQ(director().getAnimationInterval(), 0.025);
  EXPECT_TRUE(stack().getWnds().empty());
  frames(1);
  EXPECT_EQ(director().getRunningScene(), app.getMainScene().get());
  EXPECT_TRUE(app.getMainScene()->isAdded());
  EXPECT_EQ(keys(), (std::vector<std::string>{"HallLogin"}));
  EXPECT_TRUE(stack().getWnd<HallLogin>()->mayLogInByItself());
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.3f);
  EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.7f);
  EXPECT_EQ(stack().getScreenOrient(), 0);  // a portrait frame is left alone
  EXPECT_EQ(stack().getCurScene(), app.getMainScene().get());
}

TEST_F(StartupTest, DesktopFoldersAndSearchLists) {
  const std::string writable = engine::FileUtils::getInstance().getWritablePath();
  start();
  EXPECT_EQ(G().WRITEABLEPATH, writable);
  EXPECT_EQ(G().CACHEDIR, writable + "cache/");
  EXPECT_EQ(MyApp::modulePath(), writable + "update/src/;src/");
  EXPECT_EQ(lastSearchPaths(3), (std::vector<std::string>{writable + "cache/", writable + "update/res/", "res/"}));
  EXPECT_EQ(G().OS, 4);
  EXPECT_EQ(G().MODEL, "desktop-pc");
  // The start-up lines are printed whatever the debug level.
  EXPECT_TRUE(m_log.contains("writable path: " + writable));
  // The search path once, as it is set up.
  EXPECT_EQ(m_log.count("module search path"), 1u);
  EXPECT_TRUE(m_log.contains("module search path: " + writable + "update/src/;src/"));
}

TEST_F(StartupTest, IosKeepsTheCacheInTheWritableRootAndNamesItsDevice) {
  setDevicePlatform(DevicePlatform::IOS);
  start();
  EXPECT_EQ(G().CACHEDIR, G().WRITEABLEPATH);
  EXPECT_EQ(G().OS, 2);
  EXPECT_EQ(G().MODEL, deviceModel());
}

TEST_F(StartupTest, AndroidAsksForTheCachePathBeforeTheLoginIsPushed) {
  setDevicePlatform(DevicePlatform::Android);
  startClient();
  EXPECT_EQ(G().WRITEABLEPATH, "/storage/emulated/0/tavrin/");
  EXPECT_EQ(G().CACHEDIR, "/storage/emulated/0/tavrin/cache/");
  const auto& sent = NativeCall::getInstance().getSentCommands();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(engine::decodeJson(sent[0]), (engine::Json{{"cmd", 1004}}));
  EXPECT_TRUE(stack().getWnds().empty());
  frames(1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"HallLogin"}));
}

struct CacheAnswer {
  const char* name;
  const char* reply;       // JSON text of the host's answer
  const char* root;        // WRITEABLEPATH afterwards
  bool printed;            // "cache path: ..." printed
};
// Test names and failure lines show the case by its name.
void PrintTo(const CacheAnswer& c, std::ostream* os) { *os << c.name; }

class CachePathAnswers : public StartupTest, public ::testing::WithParamInterface<CacheAnswer> {};

TEST_P(CachePathAnswers, OnlyAnotherFolderMovesTheRoot) {
  const CacheAnswer& c = GetParam();
  setDevicePlatform(DevicePlatform::Android);
  start();
  const auto& before = engine::FileUtils::getInstance().getSearchPaths();
  const auto resEntries = std::count(before.begin(), before.end(), "res/");
  const auto entries = before.size();
  m_log.clear();
  NativeCall::getInstance().callReply(std::string(c.reply));
  step(0.125);
  const std::string root = c.root;
  EXPECT_EQ(G().WRITEABLEPATH, root);
  EXPECT_EQ(G().CACHEDIR, root + "cache/");
  EXPECT_EQ(MyApp::modulePath(), root + "update/src/;src/");
  EXPECT_EQ(m_log.contains("cache path: "), c.printed) << m_log.all();
  // The new root's folders take the old one's places: no folder of the old root is searched.
  EXPECT_EQ(lastSearchPaths(3), (std::vector<std::string>{root + "cache/", root + "update/res/", "res/"}));
  const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
  EXPECT_EQ(paths.size(), entries);
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "res/"), resEntries);
  if (root != "/storage/emulated/0/tavrin/") {
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/storage/emulated/0/tavrin/cache/"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CachePathAnswers,
    ::testing::Values(
        CacheAnswer{"SameFolder", R"({"cmd":1004,"path":"/storage/emulated/0/tavrin/"})", "/storage/emulated/0/tavrin/", false},
        CacheAnswer{"NoPath", R"({"cmd":1004})", "/storage/emulated/0/tavrin/", false},
        CacheAnswer{"PathNotAText", R"({"cmd":1004,"path":7})", "/storage/emulated/0/tavrin/", false},
        CacheAnswer{"OtherFolder", R"({"cmd":1004,"path":"/data/user/0/app/files/"})", "/data/user/0/app/files/", true},
        CacheAnswer{"OtherFolderWithoutSlash", R"({"cmd":1004,"path":"/data/user/0/app/files"})", "/data/user/0/app/files/", true}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(StartupTest, LandscapeFrameTurnsToPortraitOnTheFirstEntry) {
  director().setFrameSize(1280, 720);
  start();
  EXPECT_EQ(stack().getScreenOrient(), 2);
  EXPECT_EQ(director().getFrameSize().width, 720);
  EXPECT_EQ(director().getFrameSize().height, 1280);
  EXPECT_EQ(director().getWinSize().height, 1280);
}

struct ReturnCase {
  const char* name;
  int status;
  const char* window;
  bool autoLogin;
};
// Test names and failure lines show the case by its name.
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class ReturnFromGame : public StartupTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnFromGame, TheNetworkStatusPicksTheHallOrTheLogin) {
  start();
  m_socket.status = GetParam().status;
  // The game turned the screen and left a window open (its exit normally empties the stack).
  stack().changeToLandscape();
  director().pushScene(engine::Scene::create());
  frames(1);
  stack().pushWnd<CommonDialog>();
  director().popScene();
  frames(1);
  EXPECT_EQ(keys(), (std::vector<std::string>{GetParam().window}));
  EXPECT_EQ(stack().getScreenOrient(), 2);
  EXPECT_EQ(G().CONFIG_SCREEN_WIDTH, 720);
  if (auto login = stack().getWnd<HallLogin>()) {
    EXPECT_EQ(login->mayLogInByItself(), GetParam().autoLogin);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ReturnFromGame,
                         ::testing::Values(ReturnCase{"Connected", NETWORK_NORMAL, "HallMain", false},
                                           ReturnCase{"NotConnected", NETWORK_EXCEPTION, "HallLogin", false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(StartupTest, ReturnFromGameOnAPhoneFreesTheTableAtlasesWithoutHarm) {
  setDevicePlatform(DevicePlatform::IOS);
  start();
  gameArmatureFileInfoCfg() = std::map<std::string, std::string>{{"hu", "games/common/mj/anim/hu.ExportJson"}};
  playAGame();
  EXPECT_EQ(keys(), (std::vector<std::string>{"HallLogin"}));
}

// Coming back to the foreground: what is paused or hidden by what the stack holds.
struct ForegroundCase {
  const char* name;
  const char* window;  // the hall window on the stack, or "" for a game
  std::optional<double> soundPause;
  bool animPause;
  bool loadingHidden;
};
// Test names and failure lines show the case by its name.
void PrintTo(const ForegroundCase& c, std::ostream* os) { *os << c.name; }

class Foreground : public StartupTest, public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(Foreground, PausesOrHidesByTheWindowsOpen) {
  const ForegroundCase& c = GetParam();
  start();
  stack().popAllWnd();
  if (std::string(c.window) == "HallMain") stack().pushWnd<HallMain>();
  if (std::string(c.window) == "HallLogin") stack().pushWnd<HallLogin>();
  LoadingView::getInstance().show("请稍后", 0);
  director().applicationWillEnterForeground();
  EXPECT_EQ(SoundManager::lastPauseSeconds(), c.soundPause);
  EXPECT_EQ(CommonAnimManager::getInstance().isPause(), c.animPause);
  EXPECT_EQ(LoadingView::getInstance().getVisible(), !c.loadingHidden);
  step(1.05);
  EXPECT_FALSE(SoundManager::isPaused());
  EXPECT_FALSE(CommonAnimManager::getInstance().isPause());
}

INSTANTIATE_TEST_SUITE_P(Table, Foreground,
                         ::testing::Values(ForegroundCase{"Hall", "HallMain", 0.01, false, false},
                                           ForegroundCase{"Login", "HallLogin", std::nullopt, false, true},
                                           ForegroundCase{"Game", "", 1.0, true, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

class HandlerScene : public engine::Scene, public IAppSceneHandler {
 public:
  void onEnterBackGround() override { ++background; }
  void onEnterForeground() override { ++foreground; }
  int background = 0;
  int foreground = 0;
};

TEST_F(StartupTest, RunningSceneHearsTheNoticesOnlyWhenItHasHandlers) {
  start();
  auto scene = std::make_shared<HandlerScene>();
  director().pushScene(scene);
  frames(1);
  director().applicationDidEnterBackground();
  director().applicationWillEnterForeground();
  EXPECT_EQ(scene->background, 1);
  EXPECT_EQ(scene->foreground, 1);
  // A scene without them is left alone.
  director().replaceScene(engine::Scene::create());
  frames(1);
  director().applicationDidEnterBackground();
  director().applicationWillEnterForeground();
  EXPECT_EQ(scene->background, 1);
}

TEST_F(StartupTest, BackKeyGoesFromTheMainSceneToTheTopWindow) {
  MyApp& app = start();
  int exits = 0;
  app.setExitHandler([&exits] { ++exits; });
  pressBack();
  auto dialog = stack().getWnd<CommonDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getInfo().content, "确定要退出游戏吗？");
  step(0.25);
  // The loading view holds the key back.
  LoadingView::getInstance().show();
  pressBack();
  EXPECT_NE(stack().getWnd<CommonDialog>(), nullptr);
  LoadingView::getInstance().hide();
  pressBack();
  EXPECT_EQ(stack().getWnd<CommonDialog>(), nullptr);
  EXPECT_EQ(exits, 0);
}

TEST_F(StartupTest, ErrorCaughtAtACallbackBoundaryIsPrintedAsATraceAndTheClientGoesOn) {
  start();
  int after = 0;
  director().getScheduler().scheduleOnce([] { throw std::runtime_error("attempt to index a nil value"); }, 0);
  director().getScheduler().scheduleOnce([&after] { ++after; }, 0);
  frames(1);
  EXPECT_EQ(after, 1);
  const std::string dashes(40, '-');
  const auto& lines = m_log.lines();
  auto it = std::find(lines.begin(), lines.end(), dashes);
  ASSERT_NE(it, lines.end()) << m_log.all();
  ASSERT_GE(lines.end() - it, 6);
  EXPECT_EQ(*(it + 1), "ERROR: attempt to index a nil value");
  EXPECT_EQ(*(it + 2), "");
  EXPECT_EQ(*(it + 3), "stack traceback:");
  EXPECT_EQ(*(it + 4), "\ttimer");
  EXPECT_EQ(*(it + 5), dashes);
}

struct PortraitQuery {
  const char* name;
  int state;
  bool portrait;
  std::optional<int> orient;  // the 1002 sent, if any
};
// Test names and failure lines show the case by its name.
void PrintTo(const PortraitQuery& c, std::ostream* os) { *os << c.name; }

class ScreenQuery : public StartupTest, public ::testing::WithParamInterface<PortraitQuery> {};

TEST_P(ScreenQuery, AnswerOfTheOrientationQuery) {
  const PortraitQuery& c = GetParam();
  MyApp& app = start();
  stack().setScreenOrient(c.state);
  app.getScreenOriatationPortrait();
  NativeCall::getInstance().callReply(engine::Json{{"cmd", 1011}, {"portrait", c.portrait}});
  step(0.125);
  const auto& sent = NativeCall::getInstance().getSentCommands();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(engine::decodeJson(sent.front()), (engine::Json{{"cmd", 1011}}));
  if (c.orient) {
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(engine::decodeJson(sent.back()), (engine::Json{{"cmd", 1002}, {"orient", *c.orient}}));
  } else {
    EXPECT_EQ(sent.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenQuery,
                         ::testing::Values(PortraitQuery{"PortraitWhileLandscape", 1, true, 1},
                                           PortraitQuery{"LandscapeWhilePortrait", 2, false, 2},
                                           PortraitQuery{"PortraitWhilePortrait", 2, true, std::nullopt},
                                           PortraitQuery{"NeverSwitched", 0, false, std::nullopt}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(StartupTest, ExitEndsTheApplicationThroughTheProgram) {
  MyApp& app = start();
  bool ended = false;
  app.setExitHandler([&ended] { ended = true; });
  app.exit();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(app.isExitRequested());
}

}  // namespace
}  // namespace app::test
