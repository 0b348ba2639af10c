// A test opens every window: each window class of the client is built from its layout at the
// portrait and the landscape design size, and every widget its code binds must be there.
//
// The table below lists the windows; a window class found in the sources that is neither in
// the table nor on the skip list fails, so a new window cannot go untested by accident.
//
// With MJ_WINDOW_SHOTS set to a folder, each window is also drawn there as a PNG
// (<class>-<orientation>.png), to look at as a player would.
#include "ShellTestSupport.h"
#include "games/InRoomFixture.h"

#include <ostream>

#include "app/games/common/wnd/RoomChargeView.h"
#include "app/games/common/wnd/RoomChatView.h"
#include "app/games/common/wnd/RoomMenuView.h"
#include "app/games/common/wnd/RoomPlayerInfoView.h"
#include "app/games/common/wnd/RoomSettingView.h"
#include "app/games/common/mj/MJCommonDialog.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/mediator/game/dialog/GameOverDialog.h"
#include "app/games/rizirave/mediator/game/dialog/SetDialog.h"
#include "app/games/common/wnd/mj/DismissDeskView.h"
#include "app/games/rizirave/mediator/game/dialog/FriendOverView.h"
#include "app/games/common/wnd/mj/FriendTotalOverView.h"
#include "app/games/common/wnd/mj/MJFanMa.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/common/CommonTipsDialog.h"
#include "app/hall/main/HallLogin.h"
#include "app/hall/main/HallMain.h"
#include "app/hall/friendRoom/FriendRoomCode.h"
#include "app/hall/friendRoom/FriendRoomCreate.h"
#include "app/hall/friendRoom/FriendRoomCreate_HongZhong.h"
#include "app/hall/friendRoom/FriendRoomCreate_VuVidi.h"
#include "app/hall/friendRoom/FriendRoomEnter.h"
#include "app/hall/friendRoom/FriendRoomEnterInfo.h"
#include "app/hall/friendRoom/FriendRoomEnterInfo_HongZhong.h"
#include "app/hall/friendRoom/FriendRoomEnterInfo_VuVidi.h"
#include "app/hall/friendRoom/FriendRoomRedPacket.h"
#include "app/hall/friendRoom/FriendRoomScene.h"
#include "app/hall/wnds/NewerTipsWnd.h"
#include "app/hall/wnds/record/MatchRecordDialog.h"
#include "app/hall/wnds/record/RecordDialog.h"
#include "app/hall/wnds/rule/RuleDialog.h"
#include "app/hall/wnds/set/HallSetDialog.h"
#include "app/hall/wnds/share/ShareDialog.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/more/HallHelp.h"
#include "app/hall/more/HallMoreHelpQuestion.h"
#include "app/hall/more/HallSetting.h"
#include "app/hall/playerInfo/ActiveSuccessWnd.h"
#include "app/hall/playerInfo/BindPhoneWnd.h"
#include "app/hall/playerInfo/BrokeNumWnd.h"
#include "app/hall/playerInfo/ChangePhoneWnd.h"
#include "app/hall/playerInfo/CommonActiveWnd.h"
#include "app/hall/playerInfo/CommonTipWnd.h"
#include "app/hall/playerInfo/FortuneRankWnd.h"
#include "app/hall/playerInfo/GradeIntroduceWnd.h"
#include "app/hall/playerInfo/GradeWnd.h"
#include "app/hall/playerInfo/IdBindWnd.h"
#include "app/hall/playerInfo/ModifyPwdWnd.h"
#include "app/hall/playerInfo/MostPokerTypeWnd.h"
#include "app/hall/playerInfo/PhoneActiveWnd.h"
#include "app/hall/playerInfo/PlayerInfoDataManger.h"
#include "app/hall/playerInfo/PlayerInfoWnd.h"
#include "app/hall/playerInfo/UploadHeadWnd.h"
#include "app/hall/playerInfo/WeiXinBindWnd.h"
#include "app/hall/playerInfo/WinRateWnd.h"
#include "app/hall/retrievepassword/HallComplaintDetailed.h"
#include "app/hall/retrievepassword/HallComplaintInputInfo.h"
#include "app/hall/retrievepassword/HallComplaintOperationYes.h"
#include "app/hall/retrievepassword/HallPhoneNewPassword.h"
#include "app/hall/retrievepassword/HallPhoneOperationYes.h"
#include "app/hall/retrievepassword/HallPhoneRetrieve.h"
#include "app/hall/retrievepassword/HallRetrievePassword.h"
#include "../support/LoopbackSockets.h"
#include "engine/util/Json.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Drawables.h"
#include "engine/ui/LayoutCheck.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace app::test {
namespace {

struct WindowEntry {
  const char* className;
  std::function<std::shared_ptr<UIWndBase>()> open;
  // Tells apart two entries of one class (opened in two modes); the class name when null.
  const char* label = nullptr;
};

// Every window class of the client, opened as its callers open it.
const std::vector<WindowEntry>& windowTable() {
  static const std::vector<WindowEntry> table = {
      {"CommonDialog",
       [] {
         CommonDialogData data;
         data.type = 2;
         data.content = "确定要退出游戏吗？";
         return UIManager::getInstance().pushWnd<CommonDialog>(std::move(data));
       }},
      {"CommonTipsDialog",
       [] {
         CommonTipsDialogData data;
         data.title = "玩法说明";
         data.content = "每局四人，庄家先出牌。\n胡牌时按番数计分，流局不计分。";
         return UIManager::getInstance().pushWnd<CommonTipsDialog>(std::move(data));
       }},
      {"HallLogin", [] { return UIManager::getInstance().pushWnd<HallLogin>(); }},
      {"HallMain", [] { return UIManager::getInstance().pushWnd<HallMain>(); }},
      {"NewerTipsWnd", [] { return UIManager::getInstance().pushWnd<NewerTipsWnd>(); }},
      {"FriendRoomScene", [] { return UIManager::getInstance().pushWnd<FriendRoomScene>(); }},
      {"FriendRoomCode", [] { return UIManager::getInstance().pushWnd<FriendRoomCode>(); }},
      {"FriendRoomCreate", [] { return UIManager::getInstance().pushWnd<FriendRoomCreate>(); }},
      {"FriendRoomCreate_HongZhong", [] { return UIManager::getInstance().pushWnd<FriendRoomCreate_HongZhong>(); }},
      {"FriendRoomCreate_VuVidi", [] { return UIManager::getInstance().pushWnd<FriendRoomCreate_VuVidi>(); }},
      {"FriendRoomRedPacket", [] { return UIManager::getInstance().pushWnd<FriendRoomRedPacket>(); }},
      {"FriendRoomEnter", [] { return UIManager::getInstance().pushWnd<FriendRoomEnter>(); }},
      {"FriendRoomEnterInfo", [] { return UIManager::getInstance().pushWnd<FriendRoomEnterInfo>(); }},
      {"FriendRoomEnterInfo_VuVidi", [] { return UIManager::getInstance().pushWnd<FriendRoomEnterInfo_VuVidi>(); }},
      {"FriendRoomEnterInfo_HongZhong", [] { return UIManager::getInstance().pushWnd<FriendRoomEnterInfo_HongZhong>(); }},
      {"RecordDialog", [] { return UIManager::getInstance().pushWnd<RecordDialog>(); }},
      // A room row opens it with the row's room id.
      {"MatchRecordDialog", [] { return UIManager::getInstance().pushWnd<MatchRecordDialog>(engine::Json(123456)); }},
      {"RuleDialog", [] { return UIManager::getInstance().pushWnd<RuleDialog>(); }},
      {"ShareDialog", [] { return UIManager::getInstance().pushWnd<ShareDialog>(); }},
      // The hall opens it in hall mode 1.
      {"HallSetDialog", [] { return UIManager::getInstance().pushWnd<HallSetDialog>(engine::Json(1)); }},
      // The table's pao selector and continue-ready overlay open it in game mode 2.
      {"HallSetDialog", [] { return UIManager::getInstance().pushWnd<HallSetDialog>(HallSetDialog::kGameMode); },
       "HallSetDialogGame"},
      // The password recovery: the hub opens a connection of its own, here to a port where it waits.
      {"HallRetrievePassword",
       [] {
         static testsupport::StalledListener stalled;
         G().SERVIER_PORT = std::to_string(stalled.port());
         return UIManager::getInstance().pushWnd<HallRetrievePassword>();
       }},
      {"HallPhoneRetrieve", [] { return UIManager::getInstance().pushWnd<HallPhoneRetrieve>(); }},
      {"HallPhoneNewPassword",
       [] { return UIManager::getInstance().pushWnd<HallPhoneNewPassword>(engine::Json{{"re", 1}, {"id", "13800138000"}}); }},
      {"HallPhoneOperationYes", [] { return UIManager::getInstance().pushWnd<HallPhoneOperationYes>(); }},
      {"HallComplaintInputInfo", [] { return UIManager::getInstance().pushWnd<HallComplaintInputInfo>(); }},
      {"HallComplaintDetailed",
       [] {
         return UIManager::getInstance().pushWnd<HallComplaintDetailed>(
             engine::Json{{"accountId", "player001"}, {"compellation", "张三"}, {"idCard", "110101199001011234"}});
       }},
      {"HallComplaintOperationYes", [] { return UIManager::getInstance().pushWnd<HallComplaintOperationYes>(); }},
      // The player-info centre, as an opener would push it with the statistics record.
      {"PlayerInfoWnd",
       [] {
         return UIManager::getInstance().pushWnd<PlayerInfoWnd>(engine::Json{
             {"acI", 10086}, {"yu", 12345678}, {"wiTA", 3200}, {"wiMPI", 128}, {"maLI", 12}, {"wiS", 5600000},
             {"ra", 37}, {"brOT", 5}, {"beBT", 2}});
       }},
      {"PhoneActiveWnd", [] { return UIManager::getInstance().pushWnd<PhoneActiveWnd>(std::string("3000")); }},
      {"CommonActiveWnd", [] { return UIManager::getInstance().pushWnd<CommonActiveWnd>(std::string("2000")); }},
      {"ActiveSuccessWnd",
       [] {
         return UIManager::getInstance().pushWnd<ActiveSuccessWnd>(engine::Json{{"account", "player01"}, {"pwd", "abc123"}});
       }},
      {"BindPhoneWnd", [] { return UIManager::getInstance().pushWnd<BindPhoneWnd>(std::string("3000")); }},
      {"ChangePhoneWnd", [] { return UIManager::getInstance().pushWnd<ChangePhoneWnd>(); }},
      {"IdBindWnd", [] { return UIManager::getInstance().pushWnd<IdBindWnd>(std::string("2000")); }},
      {"ModifyPwdWnd", [] { return UIManager::getInstance().pushWnd<ModifyPwdWnd>(); }},
      {"CommonTipWnd",
       [] { return UIManager::getInstance().pushWnd<CommonTipWnd>(engine::Json{{"tip", "恭喜您，绑定手机成功！"}}); }},
      {"UploadHeadWnd", [] { return UIManager::getInstance().pushWnd<UploadHeadWnd>(); }},
      {"WeiXinBindWnd", [] { return UIManager::getInstance().pushWnd<WeiXinBindWnd>(); }},
      // The statistics windows show what the ranking cache holds.
      {"WinRateWnd",
       [] {
         kPlayerInfoDataManger().winRateRankRecord() = engine::Json::array(
             {{{"gaN", "徐州麻将"}, {"wiN", 12}, {"toN", 30}, {"wiP", 40}}, {{"gaN", "常州麻将"}, {"wiN", 5}, {"toN", 9}, {"wiP", 55}}});
         return UIManager::getInstance().pushWnd<WinRateWnd>();
       }},
      {"GradeWnd",
       [] {
         kPlayerInfoDataManger().gradeRankRecord() =
             engine::Json::array({{{"gaN", "徐州麻将"}, {"ex", 420}, {"leT", "雀圣"}}, {{"gaN", "常州麻将"}, {"ex", 35}, {"leT", "新手"}}});
         return UIManager::getInstance().pushWnd<GradeWnd>();
       }},
      {"GradeIntroduceWnd", [] { return UIManager::getInstance().pushWnd<GradeIntroduceWnd>(); }},
      {"FortuneRankWnd",
       [] {
         engine::Json rows = engine::Json::array();
         for (int i = 1; i <= 12; ++i) rows.push_back({{"usN", "玩家" + std::to_string(i)}, {"ca", 9000000 - i * 350000}});
         kPlayerInfoDataManger().fortuneRankRecord() = rows;
         kPlayerInfoDataManger().selfFortuneRankRecord() = {{"ra", 3}, {"usN", "阿明"}, {"ca", 8000000}};
         return UIManager::getInstance().pushWnd<FortuneRankWnd>();
       }},
      // The centre loads the tile atlases that the best hands draw from.
      {"MostPokerTypeWnd",
       [] {
         rizirave::loadTableAtlases();
         kPlayerInfoDataManger().pokerTypeRankRecord() = engine::Json::array(
             {{{"gaN", "徐州麻将"}, {"maD", 24}, {"fl", {51, 55}}, {"ca", {11, 11, 11, 12, 13, 14, 45, 45, 22, 22, 22, 33, 33}},
               {"la", 45}, {"hu", 33}, {"maDT", "2026-12-01 20:15"}}});
         return UIManager::getInstance().pushWnd<MostPokerTypeWnd>();
       }},
      {"BrokeNumWnd",
       [] {
         *kPlayerInfoDataManger().otherBrokeRankRecord(1) = engine::Json::array(
             {{{"niN", "小红"}, {"gaN", "徐州麻将"}, {"ca", 12000}, {"nu", 2}, {"onD", "12-01"}}});
         return UIManager::getInstance().pushWnd<BrokeNumWnd>(engine::Json{{"brokeType", 1}});
       }},
      // The help area; the FAQ list shows the one FAQ list there is.
      {"HallHelp", [] { return UIManager::getInstance().pushWnd<HallHelp>(); }},
      {"HallMoreHelpQuestion",
       [] {
         auto wnd = UIManager::getInstance().pushWnd<HallMoreHelpQuestion>();
         wnd->setQuestionContent(1);
         return wnd;
       }},
      {"HallSetting", [] { return UIManager::getInstance().pushWnd<HallSetting>(); }},
      // The table opens it with the store's quick phrases.
      {"RoomChatView",
       [] {
         return UIManager::getInstance().pushWnd<RoomChatView>(std::vector<std::string>{
             "快点吧，我等得花儿都谢了", "又断线了，网络怎么这么差", "和你合作真是太愉快了", "我们交个朋友吧",
             "你是MM还是GG", "不要走，决战到天亮", "你的牌打得也太好了", "各位，真不好意思，我要离开一会",
             "再见了，我会想念大家的", "别吵了，专心玩游戏吧", "大家好，很高兴见到各位"});
       }},
      // The in-room menu and its audio settings, over nothing (no window of this client opens them).
      {"RoomMenuView", [] { return UIManager::getInstance().pushWnd<RoomMenuView>(); }},
      {"RoomSettingView", [] { return UIManager::getInstance().pushWnd<RoomSettingView>(); }},
      // Another player's card, with the props to throw at that player.
      {"RoomPlayerInfoView",
       [] {
         return UIManager::getInstance().pushWnd<RoomPlayerInfoView>(engine::Json{
             {"heU", "2"}, {"plN", "小红"}, {"plI", 20001}, {"se", 1}, {"fo", 128000}, {"le", "雀神"}, {"to", 36}, {"wi", 17}});
       }},
      // The hongzhong table's bonus-tile show (no module of this client opens it).
      {"MJFanMa", [] { return UIManager::getInstance().pushWnd<MJFanMa>(); }},
      // The charge prompt of a bean room, for an item of the charge list, in the hall's portrait
      // form and the table's landscape form.
      {"RoomChargeView",
       [] {
         kChargeListInfo().setChargeList(engine::Json::array({{{"Id", 7}, {"pa0", 6}, {"trI", "10001:60000"}}}));
         return UIManager::getInstance().pushWnd<RoomChargeView>(engine::Json{{"chargeId", 7}});
       }},
      {"RoomChargeView",
       [] {
         kChargeListInfo().setChargeList(engine::Json::array({{{"Id", 7}, {"pa0", 6}, {"trI", "10001:60000"}}}));
         return UIManager::getInstance().pushWnd<RoomChargeView>(
             engine::Json{{"chargeId", 7}, {"notChargeExit", true}, {"landScape", true}});
       },
       "RoomChargeViewLandscape"},
      // The game layer opens it at a hand's end, at the fixture table.
      {"FriendOverView",
       [] {
         rizirave::loadTableAtlases();
         seatFixtureTable();
         return UIManager::getInstance().pushWnd<FriendOverView>(fixtureHandResult());
       }},
      // The room controller opens it with the end-of-room ranking, at the fixture table.
      {"FriendTotalOverView",
       [] {
         seatFixtureTable();
         const engine::Json ranking{{"plL",
                                     {{{"usI", 10086}, {"niN", "阿明"}, {"to", 1012}, {"hu", 3}},
                                      {{"usI", 20001}, {"niN", "小红"}, {"to", 995}, {"hu", 1}},
                                      {{"usI", 20002}, {"niN", "老王"}, {"to", 1012}, {"hu", 2}},
                                      {{"usI", 20003}, {"niN", "张三丰收大吉"}, {"to", 981}, {"hu", 0}}}}};
         return UIManager::getInstance().pushWnd<FriendTotalOverView>(ranking);
       }},
      // The room controller opens it at a vote's first broadcast, at the fixture table.
      {"DismissDeskView",
       [] {
         seatFixtureTable();
         auto wnd = UIManager::getInstance().pushWnd<DismissDeskView>();
         wnd->updateUI(engine::Json{{"usI", 20001}, {"niN", "小红"}, {"re", 1}, {"CoD", 30}});
         return wnd;
       }},
  };
  return table;
}

// Window classes that are not opened here, and why.
const std::set<std::string>& skipList() {
  static const std::set<std::string> skipped = {
      // The shared base of the two create windows; each of them is opened.
      "FriendRoomCreateBase",
      // The shared bases of the account windows, of the three that ask for SMS codes and of the
      // statistics lists.
      "FormWnd",
      "AccountWndBase",
      "VerifyCodeWnd",
      "RankListWnd",
      // The shared bases of the password-recovery windows and of its two notices.
      "RetrieveWndBase",
      "RetrieveNoticeWnd",
      // The friend room's controller during a game: a window's kind, never shown, on the
      // empty layout; the game tests make it.
      "OpenRoomGame",
      // The shared base of the two lists of past games; each of them is opened.
      "RecordListWnd",
  };
  return skipped;
}

// The window classes declared in the client's sources: every class deriving from UIWndBase
// or from another window class.
std::set<std::string> windowClassesInSources() {
  std::map<std::string, std::string> baseOf;
  const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+))");
  const std::filesystem::path root = std::filesystem::path(MJ_SOURCE_DIR) / "src" / "app";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it) {
      baseOf[(*it)[1].str()] = (*it)[2].str();
    }
  }
  std::set<std::string> windows;
  for (const auto& [name, base] : baseOf) {
    std::string b = base;
    for (int depth = 0; depth < 16 && !b.empty(); ++depth) {
      if (b == "UIWndBase") {
        windows.insert(name);
        break;
      }
      auto next = baseOf.find(b);
      b = next == baseOf.end() ? "" : next->second;
    }
  }
  return windows;
}

TEST(WindowTable, EveryWindowClassIsInTheTableOrOnTheSkipList) {
  std::set<std::string> listed;
  for (const auto& entry : windowTable()) listed.insert(entry.className);
  const std::set<std::string> found = windowClassesInSources();
  EXPECT_FALSE(found.empty());
  for (const std::string& name : found) {
    EXPECT_TRUE(listed.contains(name) || skipList().contains(name))
        << name << " is a window but neither in the window table nor on the skip list";
  }
  for (const std::string& name : listed) EXPECT_TRUE(found.contains(name)) << name << " is not declared in src/app";
}

struct Orientation {
  const char* name;
  float width;
  float height;
  const char* policy;
};
// Test names and failure lines show the case by its name.
void PrintTo(const Orientation& c, std::ostream* os) { *os << c.name; }

class EveryWindow : public ShellTest,
                    public ::testing::WithParamInterface<std::tuple<std::size_t, Orientation>> {
 protected:
  void TearDown() override {
    // Windows first (the recovery hub takes its processor out of the socket manager and closes
    // the connection it opened), then the records, before the Director goes.
    UIManager::getInstance().popAllWnd();
    SocketManager::releaseInstance();
    rizirave::MjProxy::releaseInstance();
    FriendRoomInfo::releaseInstance();
    PlayerInfoDataManger::releaseInstance();
    ShellTest::TearDown();
  }
};

TEST_P(EveryWindow, OpensFromItsLayoutWithEveryBoundWidget) {
  const WindowEntry& entry = windowTable()[std::get<0>(GetParam())];
  const Orientation& orientation = std::get<1>(GetParam());
  G().CONFIG_SCREEN_WIDTH = static_cast<int>(orientation.width);
  G().CONFIG_SCREEN_HEIGHT = static_cast<int>(orientation.height);
  G().CONFIG_SCREEN_AUTOSCALE = orientation.policy;
  director().setFrameSize(orientation.width, orientation.height);
  UIManager::applyScreenConfig();
  ASSERT_EQ(display().width, orientation.width);
  runScene();

  std::shared_ptr<UIWndBase> wnd = entry.open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_STREQ(wnd->getClassName(), entry.className);
  ASSERT_NE(wnd->getRoot(), nullptr) << entry.className << ": layout " << wnd->getUIConfig() << " did not load";
  EXPECT_TRUE(wnd->getMissingWidgets().empty())
      << entry.className << " (" << wnd->getUIConfig() << ") lacks: "
      << ::testing::PrintToString(wnd->getMissingWidgets());
  // Full-screen windows cover the screen of either orientation.
  EXPECT_EQ(wnd->getRoot()->getContentSize().width, orientation.width);
  EXPECT_EQ(wnd->getRoot()->getContentSize().height, orientation.height);
  step(0.3);

  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    const std::string path =
        std::string(folder) + "/" + (entry.label ? entry.label : entry.className) + "-" + orientation.name + ".png";
    EXPECT_TRUE(engine::renderNodeToFile(*director().getRunningScene(), director().getWinSize(), path));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryWindow,
    ::testing::Combine(::testing::Range<std::size_t>(0, windowTable().size()),
                       ::testing::Values(Orientation{"portrait", 720, 1280, "FIXED_HEIGHT"},
                                         Orientation{"landscape", 1280, 720, "FIXED_WIDTH"})),
    [](const auto& tc) {
      const WindowEntry& entry = windowTable()[std::get<0>(tc.param)];
      return std::string(entry.label ? entry.label : entry.className) + "_" + std::get<1>(tc.param).name;
    });

class OverlayShots : public ShellTest {
 protected:
  // The table's screen: landscape at the design size, a scene running.
  void runLandscapeScene() {
    G().CONFIG_SCREEN_WIDTH = 1280;
    G().CONFIG_SCREEN_HEIGHT = 720;
    G().CONFIG_SCREEN_AUTOSCALE = "FIXED_WIDTH";
    director().setFrameSize(1280, 720);
    UIManager::applyScreenConfig();
    runScene();
  }
};

// The loading view and a toast over the login window, drawn for a look when shots are asked for.
TEST_F(OverlayShots, LoadingViewAndToastOverAWindow) {
  runScene();
  UIManager::getInstance().pushWnd<HallLogin>();
  LoadingView::getInstance().show();
  Toast::getInstance().show("重连成功");
  step(0.5);
  EXPECT_TRUE(LoadingView::getInstance().getVisible());
  EXPECT_EQ(Toast::getInstance().getShownText(), "重连成功");
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    EXPECT_TRUE(engine::renderNodeToFile(*director().getRunningScene(), director().getWinSize(),
                                         std::string(folder) + "/overlays-portrait.png"));
  }
}

// The game scene's message box, spinner and toast over the hand result, in landscape.
TEST_F(OverlayShots, GameNoticesOverTheTable) {
  runLandscapeScene();
  rizirave::loadTableAtlases();
  seatFixtureTable();
  UIManager::getInstance().pushWnd<FriendOverView>(fixtureHandResult());
  auto box = MJCommonDialog::show(
      {.tipStr = "金豆不够，速配失败！", .btnNum = 1, .confirmStr = "确定", .confirmCallBack = [] {}});
  rizirave::MJLoadingView::getInstance().show("正在重连...");
  rizirave::MJToast::getInstance().show("还有4张牌流局");
  step(0.5);
  EXPECT_EQ(box->getParent(), director().getRunningScene());
  EXPECT_TRUE(rizirave::MJLoadingView::getInstance().getVisible());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    EXPECT_TRUE(engine::renderNodeToFile(*director().getRunningScene(), director().getWinSize(),
                                         std::string(folder) + "/game-notices-landscape.png"));
  }
  UIManager::getInstance().popAllWnd();
  rizirave::MJLoadingView::releaseInstance();
  rizirave::MJToast::releaseInstance();
  rizirave::MjProxy::releaseInstance();
  FriendRoomInfo::releaseInstance();
}

// The table's settings dialog over the hand result, in landscape.
TEST_F(OverlayShots, TableSettingsDialog) {
  runLandscapeScene();
  engine::installDrawables();  // the switches are menu items
  rizirave::loadTableAtlases();
  seatFixtureTable();
  UIManager::getInstance().pushWnd<FriendOverView>(fixtureHandResult());
  auto dialog = rizirave::SetDialog::create(rizirave::MjProxy::getInstance());
  director().getRunningScene()->addChild(dialog, 100);
  step(0.5);
  EXPECT_EQ(dialog->getParent(), director().getRunningScene());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    EXPECT_TRUE(engine::renderNodeToFile(*director().getRunningScene(), director().getWinSize(),
                                         std::string(folder) + "/set-dialog-landscape.png"));
  }
  dialog->removeFromParent();
  UIManager::getInstance().popAllWnd();
  rizirave::MjProxy::releaseInstance();
  FriendRoomInfo::releaseInstance();
}

// The bean-room hand result over the table: a self-drawn win of the right-hand player with two
// melds and a wild tile, in landscape.
TEST_F(OverlayShots, BeanRoomHandResult) {
  runLandscapeScene();
  rizirave::loadTableAtlases();
  rizirave::MjProxy& store = seatFixtureTable();
  FriendOverView::HandResult result = fixtureHandResult();
  result.scoreItems[2].readRow(engine::Json{{"usID", 20001}, {"niN", "小红"}, {"toG", 12}, {"PoN", {"自摸", "清一色", "一条龙"}},
                                    {"PoS", {2, 4, 8}}, {"clC", {11, 25, 17, 25, 11, 18, 19, 11}}});
  result.scoreItems[3].readRow(engine::Json{{"usID", 20002}, {"niN", "老王"}, {"toG", -4}, {"ba", 1}});
  rizirave::MjGameOverData over;
  over.winnerId = 20001;
  over.scoreItems = result.scoreItems;
  over.winType = 1;
  over.huCount = 1;
  store._gameOverData = over;
  store.setHuMj(11);
  rizirave::MjGameStartData start;
  start.bankPlay = 20001;
  store._gameStartData = start;
  auto dialog = rizirave::GameOverDialog::create(rizirave::MjProxy::getInstance());
  director().getRunningScene()->addChild(dialog, 100);
  step(0.5);
  EXPECT_EQ(dialog->getParent(), director().getRunningScene());
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    EXPECT_TRUE(engine::renderNodeToFile(*director().getRunningScene(), director().getWinSize(),
                                         std::string(folder) + "/game-over-landscape.png"));
    rizirave::kVAViroru().dispatchCustomEvent(rizirave::enMjEventUi::GAME_OVER_PANEL_DETAIL_BTN, {rizirave::MjEventValue{std::int64_t{3}}});
    step(0.1);
    EXPECT_TRUE(engine::renderNodeToFile(*director().getRunningScene(), director().getWinSize(),
                                         std::string(folder) + "/game-over-detail-landscape.png"));
  }
  dialog->removeFromParent();
  rizirave::MjProxy::releaseInstance();
  FriendRoomInfo::releaseInstance();
}

// The bonus-tile show once it has run: the hits lit, the other cards dimmed, in landscape.
TEST_F(OverlayShots, BonusTileShowAtItsEnd) {
  runLandscapeScene();
  auto show = UIManager::getInstance().pushWnd<MJFanMa>();
  step(1.2);
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    EXPECT_TRUE(engine::renderNodeToFile(*director().getRunningScene(), director().getWinSize(),
                                         std::string(folder) + "/fanma-shine-landscape.png"));
  }
  step(0.5);
  EXPECT_EQ(show->getLightNum(), 2);
  if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
    EXPECT_TRUE(engine::renderNodeToFile(*director().getRunningScene(), director().getWinSize(),
                                         std::string(folder) + "/fanma-end-landscape.png"));
  }
  UIManager::getInstance().popAllWnd();
}

// The overlays that are not windows bind widgets of their own layouts (the game scene's spinner
// and toast are the hall's overlays on layers of their own, so they bind the same layouts).
TEST(OverlayLayouts, HoldTheWidgetsTheOverlaysBind) {
  engine::FileUtils::getInstance().setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
  engine::FileUtils::getInstance().setSearchPaths({"res/"});
  using engine::ui::WidgetKind;
  const std::vector<std::pair<const char*, std::vector<engine::ui::ExpectedWidget>>> table = {
      {"hall/null_layer", {{"root", WidgetKind::Widget}}},
      {"hall/loading", {{"img_load", WidgetKind::ImageView}, {"txt_load", WidgetKind::Text}}},
      {"hall/toast", {{"txt", WidgetKind::Text}}},
      {"games/common/mj/setting",
       {{"Btn_close", WidgetKind::Button},
        {"Pan_bg", WidgetKind::Layout},
        {"Lab_music", WidgetKind::Text},
        {"Lab_sound", WidgetKind::Text},
        {"Lab_dialect", WidgetKind::Text},
        {"Lab_single_click", WidgetKind::Text}}},
      {"games/common/mj/gameover",
       {{"Btn_continue", WidgetKind::Button},
        {"Btn_change", WidgetKind::Button},
        {"Btn_exit", WidgetKind::Button},
        {"btn_friendRoomContinue", WidgetKind::Button},
        {"Pan_bottom", WidgetKind::Layout},
        {"Pan_right", WidgetKind::Layout},
        {"Pan_top", WidgetKind::Layout},
        {"Pan_left", WidgetKind::Layout},
        {"pan_detail", WidgetKind::Layout},
        {"pan_de_right", WidgetKind::Layout},
        {"pan_de_top", WidgetKind::Layout},
        {"pan_de_left", WidgetKind::Layout},
        {"pan_poker", WidgetKind::Layout},
        {"img_ypdx", WidgetKind::ImageView}}},
      {"games/common/mj/over_item",
       {{"Lab_nick", WidgetKind::Text},
        {"Lab_bean", WidgetKind::Text},
        {"Img_pochan", WidgetKind::ImageView},
        {"img_zhuang", WidgetKind::ImageView},
        {"Img_head", WidgetKind::ImageView},
        {"btn_detail", WidgetKind::Button}}},
      {"games/common/mj/over_item_detail",
       {{"Lab_nick", WidgetKind::Text},
        {"Lab_bean", WidgetKind::Text},
        {"Img_pochan", WidgetKind::ImageView},
        {"img_zhuang", WidgetKind::ImageView},
        {"Img_head", WidgetKind::ImageView},
        {"btn_close", WidgetKind::Button},
        {"pan_ScrollView", WidgetKind::ScrollView},
        {"lab_detail", WidgetKind::Text}}},
  };
  for (const auto& [layout, expected] : table) {
    EXPECT_EQ(engine::ui::missingWidgets(layout, expected), std::vector<std::string>{}) << layout;
  }
  engine::FileUtils::destroyInstance();
}

}  // namespace
}  // namespace app::test
