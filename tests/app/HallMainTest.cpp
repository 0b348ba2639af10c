// The main hall: the road back into a room after a login, the review gate, the create button,
// the notice line, the newcomer tips, the server's notices and the player's panel.
#include <filesystem>
#include <fstream>

#include "LobbyTestSupport.h"
#include "app/hall/friendRoom/FriendRoomScene.h"
#include "app/hall/wnds/NewerTipsWnd.h"

namespace app::test {
namespace {

class HallMainTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // The tips have their own test; elsewhere they would stand on top of the hall.
    kLoginInfo().setIsNewer(false);
  }

  // The hall as the login window leaves it: the user id stored by the login reply.
  std::shared_ptr<HallMain> openHall() {
    kUserInfo().setUserId(kUserId);
    return stack().replaceWnd<HallMain>();
  }
  std::shared_ptr<HallMain> hall() const { return stack().getWnd<HallMain>(); }
  static std::shared_ptr<CommonDialog> topDialog() {
    return std::dynamic_pointer_cast<CommonDialog>(stack().getTopWnd());
  }
  void tapButton(const std::string& name) {
    auto* button = widget<engine::ui::Button>(*hall(), name);
    ASSERT_NE(button, nullptr) << name;
    tap(*button);
  }
};

// A player seated in a waiting room: 22013, 22006 (the loading text), then 20018 with state 4
// opens the waiting room, which shows the room.
TEST_F(HallMainTest, SeatedInAWaitingRoomAfterTheLoginOpensIt) {
  loginThroughTheServer(Json{{"seated", {{"gaT", 4}, {"roomNumber", 654321}}}});
  ASSERT_TRUE(runUntil([] { return topClass() == "FriendRoomScene"; }));
  EXPECT_EQ(countOf("FriendRoomScene"), 1u);
  EXPECT_EQ(kFriendRoomInfo().getRoomInfo().pa(), 654321);
  // The room state hid the loading view of the room information.
  EXPECT_FALSE(loadingVisible());
  auto room = std::dynamic_pointer_cast<FriendRoomScene>(stack().getTopWnd());
  ASSERT_NE(room, nullptr);
  EXPECT_NE(room->getContent().find("654321"), std::string::npos);
  // The waiting room's processor now stands first: a new 22006 reaches it, not the hall.
  deliver(CODE_TYPE_ROOM, 22006, Json{{"pa", 654321}, {"pl", Json::array({Json{{"usI", 1}, {"niN", "甲"}}})}});
  EXPECT_NE(room->getContent().find("甲"), std::string::npos);
  EXPECT_FALSE(loadingVisible());
}

// A player whose room is in a game: 20018 with state 5 sends 22016 (room code type, empty body);
// the room's 22016 sends the resume request 30005 (game code type) with its `plI`; the reply
// enters the game with the kept room and game ids and the resume mark.
TEST_F(HallMainTest, SeatedInARunningGameResumesIt) {
  registerGame();
  loginThroughTheServer(Json{{"seated", {{"gaT", 5}, {"roomNumber", 777777}, {"plI", 424242}}}});
  ASSERT_TRUE(runUntil([this] { return !m_entries.empty(); }));
  const auto starts = peerFrames(22016);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["code"], CODE_TYPE_ROOM);
  EXPECT_EQ(starts[0]["body"], Json::object());
  const auto resumes = peerFrames(30005);
  ASSERT_EQ(resumes.size(), 1u);
  EXPECT_EQ(resumes[0]["code"], CODE_TYPE_GAME);
  EXPECT_EQ(resumes[0]["body"], (Json{{"plI", 424242}}));

  ASSERT_EQ(m_entries.size(), 1u);
  const Json& entry = m_entries[0];
  EXPECT_EQ(entry["re"], 1);
  EXPECT_EQ(entry["roI"], 777777);
  EXPECT_EQ(entry["gaI"], 10007);
  EXPECT_EQ(entry["isRusumeGame"], true);
  EXPECT_TRUE(kFriendRoomInfo().isFriendRoom());
}

TEST_F(HallMainTest, RefusedResumeStaysInTheHall) {
  registerGame();
  auto wnd = openHall();
  deliver(CODE_TYPE_ROOM, 20018, Json{{"gaT", 5}, {"gaI", 10007}, {"roI", 1}, {"plI", 2}});
  deliver(CODE_TYPE_GAME, 30005, Json{{"re", 0}});
  EXPECT_EQ(toast(), std::optional<std::string>(HallMain::kResumeFailedText));
  EXPECT_TRUE(m_entries.empty());
  EXPECT_EQ(topClass(), "HallMain");
}

// Other room states do nothing; state 4 while a waiting room is open pops it first.
TEST_F(HallMainTest, RoomStatesOtherThanFourAndFive) {
  auto wnd = openHall();
  for (int state : {0, 1, 2, 3, 6}) {
    deliver(CODE_TYPE_ROOM, 20018, Json{{"gaT", state}});
    EXPECT_EQ(topClass(), "HallMain") << state;
  }
  EXPECT_EQ(wnd->getResumePlayId(), Json());

  deliver(CODE_TYPE_ROOM, 20018, Json{{"gaT", 4}});
  auto first = stack().getTopWnd();
  ASSERT_EQ(topClass(), "FriendRoomScene");
  // The waiting room's processor does not take 20018, so the hall still hears it.
  deliver(CODE_TYPE_ROOM, 20018, Json{{"gaT", 4}});
  EXPECT_EQ(countOf("FriendRoomScene"), 1u);
  EXPECT_NE(stack().getTopWnd(), first);
  EXPECT_EQ(stack().getWnds().size(), 2u);
}

// Review flag set and no saved account: create and join lead back to the login window; the
// other buttons still open their windows.
TEST_F(HallMainTest, ReviewGate) {
  struct Row {
    const char* button;
    bool saved;
    const char* opens;  // "" : back to the login window
  };
  const Row rows[] = {
      {"btn_new", false, ""},
      {"btn_join", false, ""},
      {"btn_new", true, "FriendRoomCreate_VuVidi"},
      {"btn_join", true, "FriendRoomCode"},
      {"btn_record", false, "RecordDialog"},
      {"btn_help", false, "RuleDialog"},
      {"btn_share", false, "ShareDialog"},
      {"btn_setting", false, "HallSetDialog"},
      {"btn_ad", false, "FriendRoomRedPacket"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.button << " saved " << row.saved);
    restart();
    kLoginInfo().setIsNewer(false);
    kLoginInfo().setIsReview();
    if (row.saved) saveAccount();
    auto wnd = openHall();
    deliverDiamonds(5);
    tapButton(row.button);
    if (*row.opens) {
      EXPECT_EQ(topClass(), row.opens);
      EXPECT_EQ(countOf("HallMain"), 1u);
    } else {
      EXPECT_EQ(topClass(), "HallLogin");
      EXPECT_EQ(stack().getWnds().size(), 1u);
      auto login = std::dynamic_pointer_cast<HallLogin>(stack().getTopWnd());
      ASSERT_NE(login, nullptr);
      EXPECT_TRUE(login->isExit());
      EXPECT_EQ(toast(), std::optional<std::string>(HallMain::kWeChatOnlyText));
    }
  }
}

// The create button: the recharge text when diamonds are short and rooms cost, else the create
// window of the build's game type.
TEST_F(HallMainTest, CreateButtonByDiamondsFeeAndGameType) {
  struct Row {
    int gameId;
    double diamonds;
    const char* fee;  // isNeedRoomFee
    const char* opens;
  };
  const Row rows[] = {
      {10007, 0, "Y", "CommonDialog"},
      {10007, 0, "N", "FriendRoomCreate_VuVidi"},
      {10007, 0.5, "Y", "CommonDialog"},
      {10007, 1, "Y", "FriendRoomCreate_VuVidi"},
      {10008, 3, "Y", "FriendRoomCreate"},
      {10006, 3, "Y", "FriendRoomCreate_HongZhong"},
      {10008, 0, "N", "FriendRoomCreate"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.gameId << " diamonds " << row.diamonds << " fee " << row.fee);
    restart();
    kLoginInfo().setIsNewer(false);
    G().CONFIG_GAEMID = row.gameId;
    FriendRoomInfo::releaseInstance();  // the game type follows the build's game id
    auto wnd = openHall();
    deliver(CODE_TYPE_HALL, 10005, Json{{"reT", "请联系客服%d购买钻石"}});
    deliverDiamonds(row.diamonds);
    deliverRoomConfig(Json{{"isNeedRoomFee", row.fee}, {"reviewVersion", G().VERSION}});
    EXPECT_EQ(widget<engine::ui::Text>(*wnd, "activeLable")->isVisible(), std::string(row.fee) == "N");
    tapButton("btn_new");
    EXPECT_EQ(topClass(), row.opens);
    if (auto dialog = topDialog()) {
      EXPECT_EQ(dialog->getInfo().content, std::optional<std::string>("请联系客服%d购买钻石"));
      EXPECT_EQ(dialog->getInfo().type, std::optional<int>(1));
    }
  }
}

// The diamond button in this build (not an iOS-store build): the recharge text.
TEST_F(HallMainTest, DiamondButtonShowsTheRechargeText) {
  auto wnd = openHall();
  deliver(CODE_TYPE_HALL, 10005, Json{{"reT", "充值请联系客服"}});
  tapButton("btn_money");
  auto dialog = topDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getInfo().content, std::optional<std::string>("充值请联系客服"));
  EXPECT_TRUE(nativeSent(NativeCall::CMD_CHARGE).empty());
}

// The room configuration sets the review flag when it names another version or none, and never
// clears it.
TEST_F(HallMainTest, RoomConfigurationSetsTheReviewFlag) {
  auto wnd = openHall();
  deliverRoomConfig(Json{{"reviewVersion", G().VERSION}});
  EXPECT_FALSE(kLoginInfo().getIsReview());
  deliverRoomConfig(Json::object());
  EXPECT_TRUE(kLoginInfo().getIsReview());
  deliverRoomConfig(Json{{"reviewVersion", G().VERSION}});
  EXPECT_TRUE(kLoginInfo().getIsReview());
}

// The notice line: from x 600 leftwards at 100 units a second, over 600 + its width; it starts
// again at x 600 when the pass ends, and a new text restarts it at once.
TEST_F(HallMainTest, NoticeLineRunsAtItsSpeedAndRestarts) {
  auto wnd = openHall();
  auto* label = widget<engine::ui::Text>(*wnd, "lab_notice");
  ASSERT_NE(label, nullptr);
  deliver(CODE_TYPE_BROCAST, 60011, Json{{"co", "第一条公告%s"}});
  EXPECT_EQ(label->getString(), "第一条公告%s");
  EXPECT_EQ(kServerInfo().getAdTxt(), std::optional<std::string>("第一条公告%s"));
  frames(1);
  const float width = label->getContentSize().width;
  ASSERT_GT(width, 0);
  step(1.0);
  EXPECT_NEAR(label->getPosition().x, 600 - 100 * 1.0, 4.0);
  EXPECT_NEAR(label->getPosition().y, 20, 0.01);
  // Just before and just after the end of the pass.
  const double pass = (600 + width) / 100.0;
  step(pass - 1.0 - 0.05);
  EXPECT_NEAR(label->getPosition().x, -width + 5, 4.0);
  step(0.1);
  EXPECT_GT(label->getPosition().x, 590);

  // A second text mid-pass: back at x 600 with the new text.
  step(2.0);
  deliver(CODE_TYPE_BROCAST, 60011, Json{{"co", "第二条"}});
  EXPECT_EQ(label->getString(), "第二条");
  frames(1);
  EXPECT_NEAR(label->getPosition().x, 600, 4.0);
  step(1.0);
  EXPECT_NEAR(label->getPosition().x, 500, 4.0);
}

// A stored notice shows when the hall opens.
TEST_F(HallMainTest, StoredNoticeShowsOnOpening) {
  kServerInfo().setAdTxt("已有公告");
  auto wnd = openHall();
  EXPECT_EQ(widget<engine::ui::Text>(*wnd, "lab_notice")->getString(), "已有公告");
}

// The newcomer tips open on the first show on a device only.
TEST_F(HallMainTest, NewcomerTipsOnce) {
  kLoginInfo().setIsNewer(true);
  openHall();
  EXPECT_EQ(topClass(), "NewerTipsWnd");
  EXPECT_FALSE(kLoginInfo().getIsNewer());
  auto tips = stack().getTopWnd();
  EXPECT_EQ(widget<engine::ui::Text>(*tips, "txt_content")->getString(), NewerTipsWnd::kContent);
  // It takes no touch during its 0.2 s pop-in.
  EXPECT_FALSE(tips->getRoot()->isTouchEnabled());
  step(0.25);
  EXPECT_TRUE(tips->getRoot()->isTouchEnabled());
  tap(*widget<engine::ui::Button>(*tips, "btn_close"));
  EXPECT_EQ(topClass(), "HallMain");

  stack().replaceWnd<HallMain>();
  EXPECT_EQ(topClass(), "HallMain");
  EXPECT_EQ(countOf("NewerTipsWnd"), 0u);
}

// 60009 by kind: 3 a toast, 4 the kicked dialog (connection closed; its close brings the login
// window), 5 a dialog; texts as they came, never as formats; other kinds nothing.
TEST_F(HallMainTest, ServerNotices) {
  auto wnd = openHall();
  deliver(CODE_TYPE_BROCAST, 60009, Json{{"ti", 3}, {"co", "维护通知%d%s"}});
  EXPECT_EQ(toast(), std::optional<std::string>("维护通知%d%s"));

  deliver(CODE_TYPE_BROCAST, 60009, Json{{"ti", 5}, {"co", "公告内容%n"}});
  auto dialog = topDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getInfo().content, std::optional<std::string>("公告内容%n"));
  stack().popWnd();

  const std::size_t windows = stack().getWnds().size();
  deliver(CODE_TYPE_BROCAST, 60009, Json{{"ti", 9}, {"co", "x"}});
  EXPECT_EQ(stack().getWnds().size(), windows);
}

TEST_F(HallMainTest, KickNoticeClosesTheConnectionAndLeadsToTheLoginWindow) {
  loginThroughTheServer();
  runUntil([] { return !widget<engine::ui::Text>(*stack().getWnd<HallMain>(), "lab_notice")->getString().empty(); });
  // Another dialog is open already (the recharge text), and a loading view.
  tapButton("btn_money");
  ASSERT_EQ(topClass(), "CommonDialog");
  LoadingView::getInstance().show(std::string("正在加载中"));
  deliver(CODE_TYPE_BROCAST, 60009, Json{{"ti", 4}});
  EXPECT_EQ(countOf("CommonDialog"), 2u);
  EXPECT_FALSE(loadingVisible());
  EXPECT_FALSE(SocketManager::getInstance().hasSocket());
  auto dialog = topDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getContentType(), std::optional<int>(COMNONDIALOG_TYPE_KICKED));
  EXPECT_EQ(dialog->getInfo().content, std::optional<std::string>(HallMain::kKickedText));
  // The server has seen the connection go.
  ASSERT_TRUE(runUntil([this] { return m_peer->log().count("close") == 1; }));
  step(0.25);  // the dialog's pop-in
  tap(*widget<engine::ui::Button>(*dialog, "btn_close"));
  EXPECT_EQ(topClass(), "HallLogin");
  EXPECT_EQ(stack().getWnds().size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<HallLogin>(stack().getTopWnd())->isExit());
}

// The player's panel follows the records: name, "ID:" and the id, diamonds; the built-in head
// for a head value of four characters or fewer, the cached picture named after the user id for
// an address.
TEST_F(HallMainTest, PlayerPanel) {
  auto wnd = openHall();
  deliverUser(Json{{"nickName", "张三%s"}, {"imgId", "1234"}});
  deliverDiamonds(12);
  EXPECT_EQ(widget<engine::ui::Text>(*wnd, "nickName")->getString(), "张三%s");
  EXPECT_EQ(widget<engine::ui::Text>(*wnd, "lb_id")->getString(), "ID:10086");
  EXPECT_EQ(widget<engine::ui::Text>(*wnd, "money")->getString(), "12");
  auto* head = widget<engine::ui::ImageView>(*wnd, "img_head");
  EXPECT_EQ(head->getShownImage(), HallMain::kDefaultHead);

  // An address: the picture kept for it is <user id>.jpg in the cache folder, whatever the
  // address says, loaded by its full path.
  G().CACHEDIR = engine::FileUtils::getInstance().getWritablePath() + "cache/";
  std::filesystem::create_directories(G().CACHEDIR);
  const std::string address = "http://127.0.0.1/head/../../evil.png";
  const std::string file = HttpManager::headPictureFile(10086);
  EXPECT_EQ(file, G().CACHEDIR + "10086.jpg");
  std::filesystem::copy_file(std::string(MJ_SOURCE_DIR) + "/res/hall/Common/default_head_2.png", file,
                             std::filesystem::copy_options::overwrite_existing);
  std::ofstream(file + ".url") << address;
  deliverUser(Json{{"nickName", "张三"}, {"imgId", address}});
  EXPECT_EQ(head->getShownImage(), file);
  EXPECT_EQ(HttpManager::pendingCount(), 0u);
}

// A return from a replay reopens the list of past games 0.3 s after the hall opens.
TEST_F(HallMainTest, ReturnFromAReplayReopensTheRecords) {
  kPlaybackInfo().setVideoReturn(true);
  openHall();
  EXPECT_FALSE(kPlaybackInfo().getVideoReturn());
  step(0.2);
  EXPECT_EQ(topClass(), "HallMain");
  step(0.15);
  EXPECT_EQ(topClass(), "RecordDialog");
}

// The charge result: toast "购买成功".
TEST_F(HallMainTest, ChargeResult) {
  auto wnd = openHall();
  deliver(CODE_TYPE_CHARGE, 90003, Json::object());
  EXPECT_EQ(toast(), std::optional<std::string>(HallMain::kBoughtText));
}

// The back key asks first; confirming closes the connection and brings the login window.
TEST_F(HallMainTest, BackKeyLeadsToTheLoginWindow) {
  auto wnd = openHall();
  stack().disPatchKeyBackEvent();
  auto dialog = topDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->getInfo().yesCallback);
  stack().popWnd();
  dialog->getInfo().yesCallback();
  EXPECT_EQ(topClass(), "HallLogin");
  EXPECT_TRUE(std::dynamic_pointer_cast<HallLogin>(stack().getTopWnd())->isExit());
}

}  // namespace
}  // namespace app::test
