// The player-info centre: its lines, the actions by account status and platform, the gender and
// built-in head choice with their save on closing, the picture head, the ranking buttons with
// their windows, and the end-to-end roads of a nickname change and a phone binding against the
// scripted game server on 127.0.0.1.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LoginTestSupport.h"
#include "PlayerInfoTestSupport.h"
#include "app/common/DevicePlatform.h"
#include "app/hall/playerInfo/BindPhoneWnd.h"
#include "app/hall/playerInfo/BrokeNumWnd.h"
#include "app/hall/playerInfo/FortuneRankWnd.h"
#include "app/hall/playerInfo/MjRecordTile.h"
#include "app/hall/playerInfo/MostPokerTypeWnd.h"
#include "app/hall/playerInfo/WinRateWnd.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/ListView.h"

namespace app::test {
namespace {

// --- lines and actions --------------------------------------------------------------------------

TEST(PlayerInfoActionsTest, TheStatusTheBoundFieldsAndThePlatformPickTheActions) {
  // A null record stands for a player without any user record, which the loop passes on as a null
  // pointer. That differs from a record that merely lacks its status field, so both have a row.
  struct Case {
    const char* what;
    Json record;  // null: no record
    bool iOS;
    std::vector<int> actions;
  };
  // Each row gives the full list in order. Action 3, the head upload, appears only off iOS: status
  // 1 gives 4, 5, 7 on iOS and 3, 4, 5, 7 elsewhere. A missing status counts as 0, while an
  // unknown or non-numeric one gives no actions. A phone of 11 digits together with an ID card
  // outranks the status: status 5 alone gives nothing, but with both fields it gives 4, 5, 6. With
  // a phone of 10 digits the status decides again, so status 1 keeps its 7.
  const std::vector<Case> cases = {
      {"guest on iOS", Json{{"status", 0}}, true, {1}},
      {"guest elsewhere", Json{{"status", 0}}, false, {1, 3}},
      {"activated on iOS", Json{{"status", 1}}, true, {4, 5, 7}},
      {"activated elsewhere", Json{{"status", 1}}, false, {3, 4, 5, 7}},
      {"phone bound on iOS", Json{{"status", 2}}, true, {4, 5, 6}},
      {"phone bound elsewhere", Json{{"status", 2}}, false, {3, 4, 5, 6}},
      {"another status", Json{{"status", 5}}, false, {}},
      {"a status that is no number", Json{{"status", "x"}}, false, {}},
      {"phone and ID card with status 1", Json{{"status", 1}, {"phoneNum", "13800138000"}, {"iDcard", "X1"}}, false,
       {3, 4, 5, 6}},
      {"phone and ID card with status 5", Json{{"status", 5}, {"phoneNum", "13800138000"}, {"iDcard", "X1"}}, true,
       {4, 5, 6}},
      {"a phone of 10 with an ID card", Json{{"status", 1}, {"phoneNum", "1380013800"}, {"iDcard", "X1"}}, false,
       {3, 4, 5, 7}},
      {"no status field", Json{{"nickName", "a"}}, false, {1, 3}},
      {"no record", Json(), false, {1, 3}},
  };
  for (const Case& c : cases) {
    // The ternary is what separates the no-record case from an empty one, as &c.record of a null
    // Json would still be a valid pointer.
    EXPECT_EQ(PlayerInfoWnd::actionsFor(c.record.is_null() ? nullptr : &c.record, c.iOS), c.actions) << c.what;
  }
}

// Every figure comes in by the road the running game uses: the user record by sync, the beans by a
// second record, the awards by the system configuration and the statistics as the argument of the
// window.
TEST_F(PlayerInfoTest, TheLinesShowTheRecordAndTheTipsCarryTheAwards) {
  // The platform has to be set before the centre opens, since it decides whether the upload row is
  // listed. The reset after opening keeps the setting from leaking into later tests.
  setDevicePlatform(DevicePlatform::Android);
  signIn(Json{{"nickName", "一二三四五六七八"}, {"accountName", "player01"}, {"status", 0}, {"imgId", "3"}});
  deliver(CODE_TYPE_INSERT, 1003, Json::array({Json{{"keyID", std::to_string(kUserId)}, {"takenCash", 12345678}}}));
  // One award is a number and the other a text, and both must end up in the tips further down as
  // plain figures.
  kSystemConfig().setSystemConfigList(Json::array({Json{{"ke", "bind_mobile_award_cash"}, {"va", 3000}},
                                                   Json{{"ke", "upload_head_photon"}, {"va", "800"}}}));
  auto centre = openCentre(Json{{"acI", 10086}, {"yu", 52000}, {"wiS", 123456789}, {"ra", -1}, {"brOT", 3}});
  resetDevicePlatform();
  // The label cuts the eight characters to seven and adds two dots, while the edit box keeps the
  // full name, so editing starts from the real nickname and not from the shortened one.
  EXPECT_EQ(textOf(*centre, "lab_nick"), "一二三四五六七..");
  EXPECT_EQ(field(*centre, "tf_nick")->getText(), "一二三四五六七八");
  // Large amounts are cut, not rounded: 12345678 is 1234.5678 times ten thousand and shows as
  // 1234.5, where rounding would give 1234.6.
  EXPECT_EQ(textOf(*centre, "lab_bean"), "1234.5万");
  EXPECT_EQ(textOf(*centre, "lab_account2"), "player01");
  EXPECT_EQ(textOf(*centre, "lab_id2"), "10086");
  EXPECT_EQ(textOf(*centre, "lab_ingot"), "52000");
  EXPECT_EQ(textOf(*centre, "lab_win_bean2"), "1.2亿");
  // A rank of -1 means no place in the ranking and must never show as a number.
  EXPECT_EQ(textOf(*centre, "lab_fortune_rank2"), "未上榜");
  EXPECT_EQ(textOf(*centre, "lab_broke_other"), "3");

  auto* list = widget<engine::ui::ListView>(*centre, "lv_content");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItems().size(), 2u);
  // The row index is not checked here, so the size assertion above has to come first. A missing
  // label gives an empty text, which then fails the comparison.
  auto rowText = [&](std::size_t i, const char* name) {
    auto* label = engine::ui::findWidget<engine::ui::Text>(list->getItems()[i].get(), name);
    return label ? label->getString() : std::string();
  };
  EXPECT_EQ(rowText(0, "lab_action"), "手机激活");
  EXPECT_EQ(rowText(0, "lab_tip"), "首次绑定即送3000金豆");
  EXPECT_EQ(rowText(1, "lab_action"), "上传头像");
  EXPECT_EQ(rowText(1, "lab_tip"), "首次上传即送800金豆");

  // A row's button opens its window with the award.
  tap(*engine::ui::findWidget<engine::ui::Button>(list->getItems()[0].get(), "btn_action"));
  EXPECT_EQ(topClass(), "PhoneActiveWnd");
  EXPECT_EQ(textOf(*stack().getTopWnd(), "lab_bean_num"), "3000");
}

TEST_F(PlayerInfoTest, TheUploadGoesToTheHostOnAndroidOnly) {
  signIn(Json{{"status", 0}});
  kServerInfo().setData(Json{{"heIURL", "http://127.0.0.1/head/"}});
  // Android expects one command and iOS none. The sign-in and the server data are shared by both
  // rounds, so the platform is the only difference between them.
  for (auto [platform, sent] : {std::pair{DevicePlatform::Android, 1u}, std::pair{DevicePlatform::IOS, 0u}}) {
    setDevicePlatform(platform);
    auto centre = openCentre();
    // The recorded native commands pile up across the rounds, so each round compares against the
    // count taken just before its tap. Without it the iOS round would still see the Android
    // command.
    const std::size_t before = nativeSent(NativeCall::CMD_CHANGE_HEADIMG).size();
    press(*centre, "btn_head");
    EXPECT_EQ(nativeSent(NativeCall::CMD_CHANGE_HEADIMG).size() - before, sent);
    stack().popAllWnd();
  }
  resetDevicePlatform();
  const auto commands = nativeSent(NativeCall::CMD_CHANGE_HEADIMG);
  // The total over both rounds must be one, which also guards the index used in the next lines.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].value("uid", ""), std::to_string(kUserId));
  EXPECT_EQ(commands[0].value("url", ""), "http://127.0.0.1/head/");
}

// --- gender and head ------------------------------------------------------------------------------

TEST_F(PlayerInfoTest, AGenderButtonMovesTheChosenHeadIntoThatGendersHeads) {
  // The sex and head are the signed-in state, and the expected value is the head chosen after the
  // button is pressed. The texture and the length of the head list are checked against it too.
  struct Case {
    int sex;
    const char* head;
    const char* button;
    int expected;
  };
  // The man's heads are 1 to 4 and the woman's 5 to 7. A head already in the pressed gender's
  // range stays, so 6 with the female button remains 6. Anything else falls to the first head of
  // that range: 2 becomes 5, 6 becomes 1, and both the out-of-range 9 and the empty value take the
  // first head of the pressed button.
  for (const Case& c : {Case{0, "2", "btn_female", 5}, Case{1, "6", "btn_male", 1}, Case{1, "6", "btn_female", 6},
                        Case{0, "9", "btn_male", 1}, Case{1, "", "btn_female", 5}}) {
    signIn(Json{{"sex", c.sex}, {"imgId", c.head}});
    auto centre = openCentre();
    press(*centre, c.button);
    EXPECT_EQ(centre->getHeadImgId(), c.expected) << c.head << " " << c.button;
    EXPECT_EQ(widget<engine::ui::ImageView>(*centre, "img_head")->getTextureName(),
              PlayerInfoWnd::headImage(c.expected));
    auto* heads = widget<engine::ui::ListView>(*centre, "lv_head");
    // The list is refilled for the pressed gender, four rows for the man and three for the woman.
    // A list that was appended to instead of refilled would be longer.
    ASSERT_EQ(heads->getItems().size(), std::string(c.button) == "btn_male" ? 4u : 3u);
    EXPECT_TRUE(widget<engine::ui::Widget>(*centre, "pan_head")->isVisible());
    stack().popAllWnd();
  }
}

TEST_F(PlayerInfoTest, TouchingAHeadChoosesItAndHidesTheHeadPanel) {
  signIn(Json{{"sex", 0}, {"imgId", "1"}});
  auto centre = openCentre();
  press(*centre, "btn_male");
  auto* heads = widget<engine::ui::ListView>(*centre, "lv_head");
  ASSERT_EQ(heads->getItems().size(), 4u);
  auto* third = engine::ui::findWidget<engine::ui::Button>(heads->getItems()[2].get(), "btn_head");
  ASSERT_NE(third, nullptr);
  // The tag carries the head's number, not the row index: row 2 of the man's list is head 3. The
  // highlight still sits on row 0, as head 1 is the chosen one until the tap.
  EXPECT_EQ(third->getTag(), 3);
  EXPECT_FALSE(engine::ui::findWidget<engine::ui::Widget>(heads->getItems()[2].get(), "img_light")->isVisible());
  EXPECT_TRUE(engine::ui::findWidget<engine::ui::Widget>(heads->getItems()[0].get(), "img_light")->isVisible());
  tap(*third);
  EXPECT_EQ(centre->getHeadImgId(), 3);
  EXPECT_FALSE(widget<engine::ui::Widget>(*centre, "pan_head")->isVisible());
  EXPECT_EQ(widget<engine::ui::ImageView>(*centre, "img_head")->getTextureName(), PlayerInfoWnd::headImage(3));
}

// Adds to the centre's fixture what a downloaded head needs: a cache folder on disk and a local
// HTTP peer that serves one picture. A test then only has to sign in with a picture name as the
// head value.
class PictureHeadTest : public PlayerInfoTest {
 protected:
  void SetUp() override {
    PlayerInfoTest::SetUp();
    G().CACHEDIR = engine::FileUtils::getInstance().getWritablePath() + "cache/";
    std::filesystem::create_directories(G().CACHEDIR);
    // The peer must be running before its base address is read, and the assertion ends the setup
    // here if it did not start. The picture's name is later joined to the head address, so ab.jpg
    // is requested as /files/ab.jpg.
    ASSERT_TRUE(m_http.started());
    m_http.addFile("ab.jpg", pngHead());
    kServerInfo().setData(Json{{"heIURL", m_http.base() + "/files/"}});
  }
  static std::string pngHead() {
    // A 1 x 1 PNG.
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
        0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF,
        0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the data contains zero bytes. Built from the pointer
    // alone, the string would end at the first of them.
    return {reinterpret_cast<const char*>(bytes), sizeof(bytes)};
  }
  HttpPeer m_http;
};

TEST_F(PictureHeadTest, ASafeNameIsFetchedFromTheHeadAddressAndShownWhenSaved) {
  signIn(Json{{"imgId", "ab.jpg"}});
  auto centre = openCentre();
  // A picture head has no built-in number, so the id is 0. Head 1 stands in as the image until the
  // download has been saved.
  EXPECT_EQ(centre->getHeadImgId(), 0);
  EXPECT_EQ(widget<engine::ui::ImageView>(*centre, "img_head")->getTextureName(), PlayerInfoWnd::headImage(1));
  // Both conditions are needed. The pending count can be 0 before a fetch begins, and a request
  // seen by the peer does not yet mean that its answer has been handled.
  ASSERT_TRUE(runUntil([&] { return HttpManager::pendingCount() == 0 && !m_http.requests("/files/ab.jpg").empty(); }));
  EXPECT_EQ(widget<engine::ui::ImageView>(*centre, "img_head")->getTextureName(), HttpManager::headPictureFile(kUserId));
  // A picture head has no head list: the gender buttons leave it alone.
  press(*centre, "btn_female");
  EXPECT_FALSE(widget<engine::ui::Widget>(*centre, "pan_head")->isVisible());
}

// The four values cover a step to the parent folder, a slash, a space and characters outside
// ASCII. None of them may become part of a request address or leave the head image blank.
TEST_F(PictureHeadTest, AnUnsafeNameShowsHeadOneAndFetchesNothing) {
  for (const char* value : {"../a.jpg", "a/b.jpg", "a b.jpg", "头像.jpg"}) {
    signIn(Json{{"imgId", value}});
    auto centre = openCentre();
    EXPECT_EQ(widget<engine::ui::ImageView>(*centre, "img_head")->getTextureName(), PlayerInfoWnd::headImage(1)) << value;
    stack().popAllWnd();
  }
  // Gives a wrongly started fetch the time to reach the peer. Checked at once, the empty request
  // list would prove little.
  settle();
  EXPECT_TRUE(m_http.requests().empty());
}

// The update carries only the key and the new head value and arrives while the centre is already
// open. The open window has to react by itself, going from built-in head 2 to the downloaded
// picture.
TEST_F(PictureHeadTest, AnUpdateOfTheHeadValueRefreshesTheHead) {
  signIn(Json{{"imgId", "2"}});
  auto centre = openCentre();
  deliver(CODE_TYPE_UPDATE, 1001, Json::array({Json{{"keyID", std::to_string(kUserId)}, {"imgId", "ab.jpg"}}}));
  ASSERT_TRUE(runUntil([&] { return !m_http.requests("/files/ab.jpg").empty() && HttpManager::pendingCount() == 0; }));
  EXPECT_EQ(widget<engine::ui::ImageView>(*centre, "img_head")->getTextureName(), HttpManager::headPictureFile(kUserId));
}

// --- closing --------------------------------------------------------------------------------------

class CentreClosingTest : public PlayerInfoTest {
 protected:
  // The extra fields steer the scripted server, for instance to refuse, award or stay silent. The
  // user entry is written last and replaces one given in extra, so each test here starts as a man
  // with the given head.
  void open(const std::string& head, Json extra = Json::object()) {
    Json scenario = std::move(extra);
    scenario["user"] = Json{{"niN", "阿明"}, {"sex", 0}, {"imgId", head}};
    signInThroughTheServer(scenario);
    m_centre = openCentre();
  }
  std::shared_ptr<PlayerInfoWnd> m_centre;
};

TEST_F(CentreClosingTest, WithoutAChangeTheCentrePopsAtOnceAndSendsNothing) {
  // A short head text outside 1-7 that the gender's list leaves alone ("0" for a man) stays the
  // chosen value: nothing differs on closing, though the picture shows the gender's first head.
  open("2");
  // Only the first round uses the centre opened through the server login. The second syncs the new
  // head value and opens another centre over the same connection, so the checks for absent frames
  // cover both rounds.
  for (const char* head : {"2", "0"}) {
    SCOPED_TRACE(head);
    if (std::string(head) != "2") {
      deliverUser(Json{{"imgId", head}});
      m_centre = openCentre();
      EXPECT_EQ(widget<engine::ui::ImageView>(*m_centre, "img_head")->getTextureName(), PlayerInfoWnd::headImage(1));
    }
    stack().disPatchKeyBackEvent();
    EXPECT_EQ(countOf("PlayerInfoWnd"), 0u);
    // The centre is already gone at this point. The wait is for the frames, since a save sent in
    // error would need a moment to show up at the peer.
    settle();
    EXPECT_TRUE(peerFrames(50007).empty());
    EXPECT_TRUE(peerFrames(50206).empty());
    stack().popAllWnd();
  }
}

// With a picture head there is no built-in head to send, so the gender goes alone in request 50007
// with ty 2. Request 50206, which carries head and gender together, must stay unused.
TEST_F(CentreClosingTest, AGenderChangeWithAPictureHeadSendsTheGenderAndTheReplyCloses) {
  open("ab.jpg");
  press(*m_centre, "btn_female");
  press(*m_centre, "btn_back");
  // The saving text shows that the tap on back did not pop the window directly: the centre stays
  // open until the reply arrives.
  EXPECT_TRUE(loadingShows(PlayerInfoWnd::kSavingText));
  ASSERT_TRUE(awaitClosed());
  EXPECT_EQ(bodyOf(peerFrames(50007).at(0)), (Json{{"ty", 2}, {"ge", 1}}));
  EXPECT_EQ(peerFrames(50007)[0].value("code", 0), CODE_TYPE_USER);
  EXPECT_TRUE(peerFrames(50206).empty());
  EXPECT_FALSE(loadingVisible());
  EXPECT_EQ(kUserInfo().getUserSex(), 1);  // the server's sync
}

// The gender's reply closes the centre and, when it carries an award, still shows it.
TEST_F(CentreClosingTest, AnAwardWithTheGendersReplyShowsAsTheCentreCloses) {
  // The award of 500 reaches the player as a toast, which has to outlive the window whose closing
  // it accompanies.
  open("ab.jpg", Json{{"award", 500}});
  press(*m_centre, "btn_female");
  press(*m_centre, "btn_back");
  ASSERT_TRUE(awaitClosed());
  EXPECT_EQ(toast(), std::optional<std::string>("恭喜您获赠500金豆"));
}

// A refusal on the gender-only road still closes the centre, with the server's text as a toast.
// The road for built-in heads behaves differently and keeps the centre open when refused.
TEST_F(CentreClosingTest, ARefusedGenderChangeToastsAndStillCloses) {
  open("ab.jpg", Json{{"refuse", "x"}});
  press(*m_centre, "btn_female");
  press(*m_centre, "btn_back");
  ASSERT_TRUE(awaitClosed());
  EXPECT_EQ(toast(), std::optional<std::string>("x"));
}

TEST_F(CentreClosingTest, ABuiltInHeadChangeSendsTheHeadAndGender) {
  // Going from head 2 to the female heads picks head 5, so one request 50206 carries both heI 5
  // and ge 1. No separate gender request may follow.
  open("2");
  press(*m_centre, "btn_female");
  // The head panel is up; the back key saves from there too.
  stack().disPatchKeyBackEvent();
  EXPECT_TRUE(loadingShows(PlayerInfoWnd::kSavingText));
  ASSERT_TRUE(awaitClosed());
  EXPECT_EQ(bodyOf(peerFrames(50206).at(0)), (Json{{"heI", 5}, {"ge", 1}}));
  EXPECT_TRUE(peerFrames(50007).empty());
  // The stored head value is a text even for a built-in head, though the request sent it as a
  // number.
  EXPECT_EQ(kUserInfo().getHeadImg(), "5");
}

TEST_F(CentreClosingTest, ARefusalToastsKeepsTheCentreAndTheNextBackPops) {
  open("2", Json{{"refuse", "头像修改失败"}});
  press(*m_centre, "btn_female");
  press(*m_centre, "pan_head");  // a tap on the head panel hides it
  EXPECT_FALSE(widget<engine::ui::Widget>(*m_centre, "pan_head")->isVisible());
  press(*m_centre, "btn_back");
  ASSERT_TRUE(awaitToast("头像修改失败"));
  EXPECT_EQ(topClass(), "PlayerInfoWnd");
  // The refusal must clear the pending change. If it stayed, the next back would send the save
  // again instead of popping, and the player could not leave as long as the server refuses. The
  // single 50206 frame at the end confirms this.
  EXPECT_FALSE(m_centre->needSaveData());
  // The refused choice is dropped: the screen shows what the server keeps.
  EXPECT_EQ(m_centre->getGender(), 0);
  press(*m_centre, "btn_back");
  EXPECT_EQ(countOf("PlayerInfoWnd"), 0u);
  settle();
  EXPECT_EQ(peerFrames(50206).size(), 1u);
}

TEST_F(CentreClosingTest, WithoutAReplyTheCentrePopsTenSecondsAfterTheBack) {
  // The server is told to leave 50206 unanswered, so neither a success nor a refusal can end the
  // saving.
  open("2", Json{{"unanswered", {50206}}});
  press(*m_centre, "btn_female");
  stack().disPatchKeyBackEvent();
  ASSERT_TRUE(awaitFrames(50206));
  // With the connection closed as well, no late frame can close the centre, and the pop has to
  // come from the timer alone.
  SocketManager::getInstance().closeSocket();
  // The two steps sit around the limit of ten seconds: after 9.5 the window is still on top, after
  // 10.5 it is gone. The half second left over absorbs the time spent waiting for the frame above.
  step(9.5);
  EXPECT_EQ(topClass(), "PlayerInfoWnd");
  step(1.0);
  EXPECT_EQ(countOf("PlayerInfoWnd"), 0u);
}

// --- statistics and rankings ---------------------------------------------------------------------

class RankingTest : public PlayerInfoTest {
 protected:
  void open(Json extra = Json::object()) {
    Json scenario = std::move(extra);
    scenario["user"] = Json{{"niN", "阿明"}, {"sex", 0}, {"imgId", "1"}};
    signInThroughTheServer(scenario);
    m_centre = openCentre();
  }
  // A missing list and an empty one both count 0, so a test expecting no rows should first make
  // sure that the right window is on top.
  static std::size_t rowsOf(const UIWndBase& wnd) {
    auto* list = widget<engine::ui::ListView>(wnd, "lv_content");
    return list ? list->getItems().size() : 0;
  }
  // The marker for a missing row differs from the empty text for a missing label, so a failed
  // comparison tells which of the two is absent.
  static std::string rowText(const UIWndBase& wnd, std::size_t row, const char* name) {
    auto* list = widget<engine::ui::ListView>(wnd, "lv_content");
    if (!list || row >= list->getItems().size()) return "<no row>";
    auto* label = engine::ui::findWidget<engine::ui::Text>(list->getItems()[row].get(), name);
    return label ? label->getString() : std::string();
  }
  std::shared_ptr<PlayerInfoWnd> m_centre;
};

TEST_F(RankingTest, AWinRateRowShowsItsPositionCountsAndPercent) {
  Json scenario;
  // The count column joins two fields of the row, wiN 12 and toN 30, into 12/30, and the position
  // comes from the row's place in the list.
  scenario["stats"]["win_rate"] = Json::array({Json{{"gaN", "徐州麻将"}, {"wiN", 12}, {"toN", 30}, {"wiP", 40}}});
  open(scenario);
  press(*m_centre, "btn_win");
  EXPECT_TRUE(loadingVisible());
  ASSERT_TRUE(awaitTop("WinRateWnd"));
  auto wnd = stack().getTopWnd();
  EXPECT_EQ(rowText(*wnd, 0, "lab_num"), "1");
  EXPECT_EQ(rowText(*wnd, 0, "lab_game"), "徐州麻将");
  EXPECT_EQ(rowText(*wnd, 0, "lab_winNum"), "12/30");
  EXPECT_EQ(rowText(*wnd, 0, "lab_winRate"), "40%");
  EXPECT_FALSE(loadingVisible());
  // The second tap opens it from the cache.
  stack().popWnd(*wnd);
  step(0.5);
  press(*m_centre, "btn_win");
  // There is no waiting here: the window must be on top as soon as the tap returns, which is
  // possible only when no request is made. The frame count after settling confirms that 50003 went
  // out once.
  EXPECT_EQ(topClass(), "WinRateWnd");
  settle();
  EXPECT_EQ(peerFrames(50003).size(), 1u);
  EXPECT_FALSE(peerFrames(50003)[0].contains("body"));
}

TEST_F(RankingTest, AnEmptyGradeListOpensAnEmptyWindowAndTheNextTapAsksAgain) {
  Json scenario;
  // An empty answer is still a valid list and opens the window. In the cache, however, empty reads
  // the same as never asked, so the second tap sends 50005 again.
  scenario["stats"]["grade"] = Json::array();
  open(scenario);
  press(*m_centre, "btn_grade");
  ASSERT_TRUE(awaitTop("GradeWnd"));
  EXPECT_EQ(rowsOf(*stack().getTopWnd()), 0u);
  stack().popWnd(*stack().getTopWnd());
  step(0.5);
  press(*m_centre, "btn_grade");
  ASSERT_TRUE(awaitFrames(50005, 2));
}

TEST_F(RankingTest, ThreeRankingPagesOpenAtMostAHundredRowsWithTheOwnRow) {
  // The requests ask for 40, 40 and 20 rows, but the server answers with more. A page of 41 adds
  // 40 rows, as the test with an empty third page shows by its 80. The last page fills up to 100
  // whether it brings 21 or 22.
  for (int last : {21, 22}) {
    Json scenario;
    scenario["fortune_pages"] = Json::array({41, 41, last});
    scenario["stats"]["self"] = Json{{"ra", -1}, {"usN", "阿明"}, {"ca", 1200}};
    open(scenario);
    press(*m_centre, "btn_fortune");
    ASSERT_TRUE(awaitTop("FortuneRankWnd")) << last;
    EXPECT_EQ(m_centre->getFortuneReplies(), 3);
    auto wnd = stack().getTopWnd();
    EXPECT_EQ(rowsOf(*wnd), 100u) << last;
    EXPECT_EQ(rowText(*wnd, 0, "lab_num"), "1");
    EXPECT_TRUE(engine::ui::findWidget<engine::ui::ImageView>(
                    widget<engine::ui::ListView>(*wnd, "lv_content")->getItems()[0].get(), "img_icon")
                    ->isVisible());
    // The medal picture belongs to the top places. Row 0 has it, while row 3, in fourth place,
    // shows just its number.
    EXPECT_EQ(rowText(*wnd, 3, "lab_num"), "4");
    EXPECT_FALSE(engine::ui::findWidget<engine::ui::ImageView>(
                     widget<engine::ui::ListView>(*wnd, "lv_content")->getItems()[3].get(), "img_icon")
                     ->isVisible());
    auto* self = widget<engine::ui::Widget>(*wnd, "pan_self");
    EXPECT_EQ(engine::ui::findWidget<engine::ui::Text>(self, "lab_num")->getString(), "未上榜");
    EXPECT_FALSE(engine::ui::findWidget<engine::ui::ImageView>(self, "img_icon")->isVisible());
    EXPECT_FALSE(loadingVisible());
    const auto pages = peerFrames(50011);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(bodyOf(pages[0]), (Json{{"stI", 0}, {"le", 40}}));
    EXPECT_EQ(bodyOf(pages[2]), (Json{{"stI", 80}, {"le", 20}}));
    // Only the first round needs the restart. It lets the second round log in afresh, so that its
    // page count of three does not include the frames sent before.
    if (last == 21) restart();
  }
}

TEST_F(RankingTest, AThirdPageWithoutRowsStillOpensTheRanking) {
  Json scenario;
  // The replies are what completes the round, not the number of rows. If the centre waited for 100
  // rows, an empty last page would leave the loading display up and the window closed.
  scenario["fortune_pages"] = Json::array({41, 41, 0});
  open(scenario);
  press(*m_centre, "btn_fortune");
  ASSERT_TRUE(awaitTop("FortuneRankWnd"));
  EXPECT_EQ(rowsOf(*stack().getTopWnd()), 80u);
  EXPECT_FALSE(loadingVisible());
}

TEST_F(RankingTest, EachRankingTapThatSendsStartsAFreshRound) {
  open();
  // Puts a leftover row in the cache. The tap has to drop it and reset the reply counter before
  // any page arrives, otherwise old rows would mix with the new ones and the count of three would
  // be reached too early.
  kPlayerInfoDataManger().fortuneRankRecord() = Json::array({Json{{"usN", "旧"}, {"ca", 1}}});
  press(*m_centre, "btn_fortune");
  EXPECT_EQ(m_centre->getFortuneReplies(), 0);
  EXPECT_TRUE(kPlayerInfoDataManger().fortuneRankRecord().empty());
  ASSERT_TRUE(awaitTop("FortuneRankWnd"));
  EXPECT_EQ(rowsOf(*stack().getTopWnd()), 100u);
}

TEST_F(RankingTest, TheOwnRowShowsItsPlaceAndMedal) {
  // A place that is no number is treated like -1, as not ranked. Place 3 gets both its number and
  // the medal picture of that number, place 15 the number only.
  for (auto [place, text, medal] : std::vector<std::tuple<Json, const char*, bool>>{
           {3, "3", true}, {-1, "未上榜", false}, {"abc", "未上榜", false}, {15, "15", false}}) {
    // The window reads its own row from the data manager, so filling the record before the push is
    // enough and no server takes part.
    kPlayerInfoDataManger().selfFortuneRankRecord() = Json{{"ra", place}, {"usN", "阿明"}, {"ca", 1200}};
    auto wnd = stack().pushWnd<FortuneRankWnd>();
    auto* self = widget<engine::ui::Widget>(*wnd, "pan_self");
    EXPECT_EQ(engine::ui::findWidget<engine::ui::Text>(self, "lab_num")->getString(), text) << place;
    auto* icon = engine::ui::findWidget<engine::ui::ImageView>(self, "img_icon");
    EXPECT_EQ(icon->isVisible(), medal) << place;
    if (medal) {
      EXPECT_EQ(icon->getTextureName(), "hall/Common/rank_icon3.png");
    }
    stack().popAllWnd();
  }
}

TEST_F(RankingTest, ABestHandShowsWildTilesFirstThenTheWinningTileAfterAGap) {
  // The atlases are loaded before the window builds its tiles, as this test enters no game table
  // that would have loaded them.
  rizirave::loadTableAtlases();
  kPlayerInfoDataManger().pokerTypeRankRecord() = Json::array(
      {Json{{"gaN", "徐州麻将"}, {"maD", 8}, {"fl", {51, 59, 58}}, {"ca", {11, 45, 12, 45, 99}}, {"la", 45}, {"hu", 45}},
       Json{{"gaN", "常州麻将"}, {"maD", 2}, {"ca", {12, 11}}, {"la", 0}}, Json{{"gaN", "x"}, {"fl", "no list"}}});
  auto wnd = stack().pushWnd<MostPokerTypeWnd>();
  auto* list = widget<engine::ui::ListView>(*wnd, "lv_content");
  ASSERT_EQ(list->getItems().size(), 3u);
  auto tilesOf = [&](std::size_t row) {
    // Each entry holds the tile's value, its x position and whether it bears the wild mark.
    // Children of the hand panel that are no record tiles are skipped.
    std::vector<std::tuple<int, float, bool>> out;
    auto* hand = engine::ui::findWidget<engine::ui::Widget>(list->getItems()[row].get(), "pan_poker");
    for (const auto& child : hand->getChildren()) {
      auto* tile = dynamic_cast<MjRecordTile*>(child.get());
      if (tile) out.emplace_back(tile->getValue(), tile->getPositionX(), tile->getChildByName("wild_mark") != nullptr);
    }
    return out;
  };
  using T = std::tuple<int, float, bool>;
  // With hu 45 the two 45s of ca move to the front, 11 and 12 follow in the order sent, and 99 is
  // dropped. Tiles stand 34 apart from 22 on, which would put the fifth at 158. The winning tile
  // from la stands at 164, a gap of 6 more, and has the wild mark as well.
  EXPECT_EQ(tilesOf(0), (std::vector<T>{{45, 22, true}, {45, 56, true}, {11, 90, false}, {12, 124, false}, {45, 164, true}}));
  // The hand is not sorted, so 12 stays before 11. A la of 0 means no winning tile and adds
  // nothing.
  EXPECT_EQ(tilesOf(1), (std::vector<T>{{12, 22, false}, {11, 56, false}}));
  EXPECT_TRUE(tilesOf(2).empty());
  auto flowers = engine::ui::findWidget<engine::ui::Widget>(list->getItems()[0].get(), "pan_flower");
  EXPECT_EQ(flowers->getChildren().size(), 2u);  // 59 is no flower
  EXPECT_EQ(engine::ui::findWidget<engine::ui::Text>(list->getItems()[0].get(), "lab_fan")->getString(), "8番");
  EXPECT_TRUE(engine::ui::findWidget<engine::ui::Widget>(list->getItems()[2].get(), "pan_flower")->getChildren().empty());
}

TEST_F(RankingTest, BankruptcyTabsAskOnceAndAReplyRefillsOnlyTheMarkedTab) {
  Json scenario;
  // One row for order 1 and two for order 2 let the row count alone tell which tab's data the list
  // shows.
  scenario["stats"]["broke_other"]["1"] = Json::array({Json{{"niN", "甲"}, {"ca", 100}, {"nu", 1}}});
  scenario["stats"]["broke_other"]["2"] = Json::array({Json{{"niN", "乙"}}, Json{{"niN", "丙"}}});
  open(scenario);
  press(*m_centre, "btn_broke_other");
  ASSERT_TRUE(awaitTop("BrokeNumWnd"));
  auto broke = std::dynamic_pointer_cast<BrokeNumWnd>(stack().getTopWnd());
  EXPECT_EQ(m_centre->getBrokeNumWnd(), broke);
  EXPECT_EQ(textOf(*broke, "lab_title"), "使对手破产次数");
  EXPECT_EQ(rowText(*broke, 0, "lab_nick"), "甲");
  EXPECT_EQ(bodyOf(peerFrames(50201).at(0)), (Json{{"orT", 1}}));

  press(*broke, "btn_bean");
  ASSERT_TRUE(runUntil([&] { return rowsOf(*broke) == 2; }));
  EXPECT_EQ(widget<engine::ui::Button>(*broke, "btn_bean")->getNormalTextureName(), BrokeNumWnd::kChosen);
  EXPECT_EQ(widget<engine::ui::ImageView>(*broke, "img_bean")->getTextureName(), "hall/playerInfo/text_rank_bean1.png");
  EXPECT_EQ(widget<engine::ui::ImageView>(*broke, "img_time")->getTextureName(), "hall/playerInfo/text_rank_time2.png");
  ASSERT_TRUE(awaitLoadingGone());
  press(*broke, "btn_time");
  // Checked right after the tap without waiting, so the rows must come from the cache. The same
  // holds for the return to the other tab.
  EXPECT_EQ(rowsOf(*broke), 1u);
  press(*broke, "btn_bean");
  EXPECT_EQ(rowsOf(*broke), 2u);
  settle();
  EXPECT_EQ(peerFrames(50201).size(), 2u);  // tab 1 never asks; tab 2 asked once

  // A reply of order 3 while tab 2 is marked fills the cache and leaves the list.
  deliver(CODE_TYPE_USER, 50202, Json{{"orT", 3}, {"li", Json::array({Json{{"niN", "丁"}}})}});
  EXPECT_EQ(broke->getMarkedOrder(), 2);
  EXPECT_EQ(rowText(*broke, 0, "lab_nick"), "乙");
  EXPECT_TRUE(kPlayerInfoDataManger().reqOtherBrokeRankRecord(3));

  // Closed and opened again within the visit: order 1, from the cache.
  stack().popWnd(*broke);
  press(*m_centre, "btn_broke_other");
  auto again = std::dynamic_pointer_cast<BrokeNumWnd>(stack().getTopWnd());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getMarkedOrder(), 1);
  EXPECT_EQ(rowText(*again, 0, "lab_nick"), "甲");
  settle();
  EXPECT_EQ(peerFrames(50201).size(), 2u);
}

TEST_F(RankingTest, AReplyWithoutAListOpensNothing) {
  signIn(Json{{"status", 0}});
  auto centre = openCentre();
  // A list field of the wrong type must be refused just like the missing one in the next reply.
  // Neither may open a ranking window on top of the centre.
  for (int reply : {50004, 50006, 50010}) deliver(CODE_TYPE_USER, reply, Json{{"li", "no list"}});
  deliver(CODE_TYPE_USER, 50204, Json{{"orT", 1}});
  EXPECT_EQ(topClass(), "PlayerInfoWnd");
  // A second centre opening empties the cache of the visit before.
  kPlayerInfoDataManger().winRateRankRecord() = Json::array({Json::object()});
  stack().popAllWnd();
  openCentre();
  EXPECT_TRUE(kPlayerInfoDataManger().isEmpty());
}

// The same reply is delivered twice. With the WeChat window on top it changes neither the window
// stack nor the cache. Once that window is popped, it opens the win-rate window as usual.
TEST_F(RankingTest, WhileTheWeChatWindowIsOpenTheRoutedRepliesAreDropped) {
  signIn(Json{{"status", 1}});
  auto centre = openCentre();
  centre->onAction(PlayerInfoWnd::ACTION_WEIXIN_BIND);
  auto weChat = stack().getTopWnd();
  ASSERT_EQ(topClass(), "WeiXinBindWnd");
  auto* list = widget<engine::ui::ListView>(*weChat, "list_content");
  ASSERT_EQ(list->getItems().size(), 1u);
  const Json rows{{"li", Json::array({Json{{"gaN", "徐州麻将"}}})}};
  deliver(CODE_TYPE_USER, 50004, rows);
  EXPECT_EQ(topClass(), "WeiXinBindWnd");
  EXPECT_TRUE(kPlayerInfoDataManger().winRateRankRecord().empty());
  stack().popWnd(*weChat);
  deliver(CODE_TYPE_USER, 50004, rows);
  EXPECT_EQ(topClass(), "WinRateWnd");
}

// --- end to end ------------------------------------------------------------------------------------

class PlayerInfoEndToEndTest : public PlayerInfoTest {
 protected:
  // Pictures are written only when the environment variable names a folder. The short step runs in
  // either case, so a test takes the same course with and without pictures.
  void shot(const std::string& name) {
    step(0.3);
    if (const char* folder = std::getenv("MJ_WINDOW_SHOTS")) {
      EXPECT_TRUE(engine::renderNodeToFile(*director().getRunningScene(), director().getWinSize(),
                                           std::string(folder) + "/" + name + ".png"));
    }
  }
};

TEST_F(PlayerInfoEndToEndTest, ANicknameChangeSendsItAndShowsTheSyncedName) {
  Json scenario;
  scenario["user"] = Json{{"niN", "阿明"}, {"status", 1}, {"accountName", "player01"}};
  scenario["stats"]["self"] = Json{{"ra", 7}, {"usN", "阿明"}, {"ca", 880000}};
  signInThroughTheServer(scenario);
  auto centre = openCentre(Json{{"acI", 10086}, {"yu", 300}, {"wiTA", 1200}, {"wiMPI", 40}, {"maLI", 5},
                                {"wiS", 2500000}, {"ra", 7}, {"brOT", 2}, {"beBT", 1}});
  shot("PlayerInfoWnd-end-to-end");
  press(*centre, "btn_modify");
  EXPECT_TRUE(field(*centre, "tf_nick")->isVisible());
  // The empty name is stopped before sending: the toast appears, and the single 50007 frame
  // counted further down belongs to the valid name.
  fill(*centre, "tf_nick", "");
  press(*centre, "btn_modify");
  EXPECT_EQ(toast(), std::optional<std::string>("昵称不能为空"));
  press(*centre, "btn_modify");
  fill(*centre, "tf_nick", "小明同学");
  press(*centre, "btn_modify");
  // Waits for the edit mode and the loading display to end together, since the label is compared
  // with the new name right after.
  ASSERT_TRUE(runUntil([&] { return !centre->isModifyNick() && !loadingVisible(); }));
  const auto sent = peerFrames(50007);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].value("code", 0), CODE_TYPE_USER);
  EXPECT_EQ(bodyOf(sent[0]), (Json{{"ty", 1}, {"neN", "小明同学"}}));
  EXPECT_EQ(textOf(*centre, "lab_nick"), "小明同学");
  EXPECT_TRUE(widget<engine::ui::Text>(*centre, "lab_nick")->isVisible());
  EXPECT_FALSE(field(*centre, "tf_nick")->isVisible());

  press(*centre, "btn_fortune");
  ASSERT_TRUE(awaitTop("FortuneRankWnd"));
  shot("FortuneRankWnd-end-to-end");
}

TEST_F(PlayerInfoEndToEndTest, BindingAPhoneChecksTheCodeAndSendsTheBinding) {
  Json scenario;
  scenario["user"] = Json{{"niN", "阿明"}, {"status", 1}, {"accountName", "player01"}};
  signInThroughTheServer(scenario);
  // Puts the account on record as a login with a password would. The end of the test relies on it:
  // the binding replaces the account name by the phone number and must leave the password as it
  // was.
  kLoginInfo().recordAccountInfo(Json{{"act", "player01"}, {"pwd", "saved1"}});
  auto centre = openCentre();
  auto* list = widget<engine::ui::ListView>(*centre, "lv_content");
  ASSERT_EQ(centre->getActions(), (std::vector<int>{3, 4, 5, 7}));
  ASSERT_EQ(list->getItems().size(), 4u);
  centre->onAction(PlayerInfoWnd::ACTION_BIND_PHONE);  // the fourth row, below the list's fold
  auto bind = std::dynamic_pointer_cast<BindPhoneWnd>(stack().getTopWnd());
  ASSERT_NE(bind, nullptr);
  fill(*bind, "tf_id", "11010119900101123X");
  fill(*bind, "tf_phone", kPhone);
  // The check button asks for a code by 50034. Submitting then takes two requests, 50036 to verify
  // the phone and code, and 50007 with ty 7 to bind the phone together with the ID number.
  press(*bind, "btn_check");
  ASSERT_TRUE(awaitFrames(50034));
  ASSERT_TRUE(awaitLoadingGone());
  fill(*bind, "tf_code", "1234");
  shot("BindPhoneWnd-end-to-end");
  press(*bind, "btn_submit");
  ASSERT_TRUE(awaitTop("CommonTipWnd"));
  EXPECT_EQ(bodyOf(peerFrames(50034)[0]), (Json{{"id", kPhone}}));
  EXPECT_EQ(bodyOf(peerFrames(50036)[0]), (Json{{"id", kPhone}, {"auC", "1234"}}));
  EXPECT_EQ(bodyOf(peerFrames(50007)[0]),
            (Json{{"ty", 7}, {"idC", "11010119900101123X"}, {"phN", kPhone}, {"veC", "1234"}}));
  EXPECT_EQ(textOf(*stack().getTopWnd(), "lab_success"), "恭喜您，绑定手机成功！");
  EXPECT_EQ(countOf("BindPhoneWnd"), 0u);
  EXPECT_FALSE(loadingVisible());
  // The synced status lists the phone change now.
  EXPECT_EQ(centre->getActions(), (std::vector<int>{3, 4, 5, 6}));
  const auto saved = kLoginInfo().getLastAccount();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->value("act", ""), kPhone);
  EXPECT_EQ(saved->value("pwd", ""), "saved1");
}

}  // namespace
}  // namespace app::test
