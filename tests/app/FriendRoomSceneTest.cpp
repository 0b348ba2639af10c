// The waiting room: seats, leave and dismiss, chat, voice and the invitation.
#include "FriendRoomWindowFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/hall/friendRoom/FriendRoomEnterInfo_VuVidi.h"
#include "app/hall/friendRoom/FriendRoomScene.h"
#include "app/hall/common/ToolKit.h"
#include "app/hall/main/HallMain.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app::test {
namespace {

using namespace HallSocketCmd;

// These ids stand outside the fixture because the parameter rows further down are built at
// namespace scope, where the fixture's own kMe is not in reach by its bare name.
constexpr std::int64_t kOwner = 1;
constexpr std::int64_t kSelf = FriendRoomWindowTest::kMe;

// Each test fills the model, opens the waiting room over it and then delivers server messages. The
// texts say() builds use type 0 for chat and type 1 for the address of a voice recording.
class FriendRoomSceneTest : public FriendRoomWindowTest {
 protected:
  // The player (kMe) sits at seat 2 of a room owned by kOwner unless told otherwise.
  std::shared_ptr<FriendRoomScene> open(std::int64_t owner = kOwner, Json players = Json(),
                                        const Json* data = nullptr) {
    // Configuration, options and room are stored before the push, because the scene draws its
    // seats from the model as it opens.
    setConfig();
    kFriendRoomInfo().setSelectRoomInfo(Json{{"re", 1}, {"roS", "8"}, {"wa", "xiazui"}, {"niN", "房主"}});
    // Null stands for the usual three players. An empty array is not null and stays a room without
    // players.
    if (players.is_null())
      players = Json::array({player(kOwner, "房主", 1), player(kMe, "阿明", 2), player(3, "老王", 3)});
    kFriendRoomInfo().setRoomInfo(room(owner, players));
    return data ? stack().pushWnd<FriendRoomScene>(data) : stack().pushWnd<FriendRoomScene>();
  }
  // The default name belongs to no seated player. A chat line that starts with "老王: " therefore
  // shows that the name was taken from the seat list, not from the message.
  static Json say(std::int64_t from, const std::string& text, int ty = 0, const std::string& name = "别名") {
    return Json{{"usI", from}, {"niN", name}, {"roI", 777}, {"ty", ty}, {"co", text}};
  }
};

// The players are listed out of seat order, so a head drawn by its place in the list would land on
// the wrong seat.
TEST_F(FriendRoomSceneTest, SeatsFollowTheSeatNumbersAndStates) {
  // Player 3's picture is kept for its address already.
  G().CACHEDIR = engine::FileUtils::getInstance().getWritablePath() + "cache/";
  // The picture and its address file must exist before the room opens, since the heads are drawn
  // then.
  std::filesystem::create_directories(G().CACHEDIR);
  const std::string cached = HttpManager::headPictureFile(3);
  // Overwriting lets the test run again over a picture left by an earlier run.
  std::filesystem::copy_file(std::string(MJ_SOURCE_DIR) + "/res/hall/Common/default_head_2.png", cached,
                             std::filesystem::copy_options::overwrite_existing);
  // The stored address equals the one in player 3's entry, which ties the picture to it. The
  // temporary stream closes at the end of this statement, so the text is on disk before the scene
  // looks for it.
  std::ofstream(cached + ".url") << "http://127.0.0.1:1/h.jpg";
  auto scene = open(kOwner, Json::array({player(kMe, "阿明", 2, 0), player(kOwner, "房主很长的名字呀", 1, 1),
                                         player(3, "老王", 3, 0, "http://127.0.0.1:1/h.jpg"),
                                         player(9, "越界", 5)}));
  auto* s1 = scene->getPlayerHead(1);
  EXPECT_TRUE(s1->getHeadImg()->isVisible());
  EXPECT_TRUE(s1->getLeaveImg()->isVisible());
  // Cut by display units from position 0, as every seat label of the hall is.
  EXPECT_EQ(s1->getPlayerName()->getString(), ToolKit::subUtfStrByCn("房主很长的名字呀", 0, 5, ""));
  EXPECT_EQ(s1->getHeadImg()->getTextureName(), "hall/Common/default_head_2.png");
  EXPECT_FALSE(scene->getPlayerHead(2)->getLeaveImg()->isVisible());
  // A head address: the picture kept for it, by its full path.
  EXPECT_EQ(scene->getPlayerHead(3)->getHeadImg()->getTextureName(), cached);
  // Seat 4 is empty: the player with seat 5 is never drawn.
  EXPECT_FALSE(scene->getPlayerHead(4)->getHeadImg()->isVisible());
  EXPECT_FALSE(scene->getPlayerHead(4)->getPlayerName()->isVisible());

  // Room information redraws all seats: the player moves from seat 2 to seat 4 and seat 1 becomes
  // empty.
  deliver(CODE_RECV_FRIEND_ROOM_INFO, room(kOwner, Json::array({player(kMe, "阿明", 4)})));
  EXPECT_FALSE(scene->getPlayerHead(1)->getHeadImg()->isVisible());
  EXPECT_TRUE(scene->getPlayerHead(4)->getHeadImg()->isVisible());
}

// The stored room has no player list at all, as opposed to an empty one. The seats stay empty and
// the room number is still shown.
TEST_F(FriendRoomSceneTest, ARoomWithoutPlayersShowsFourEmptySeats) {
  setConfig();
  kFriendRoomInfo().setRoomInfo(Json{{"pa", 123456}, {"owI", kOwner}});
  auto scene = stack().pushWnd<FriendRoomScene>();
  for (std::size_t seat = 1; seat <= 4; ++seat) EXPECT_FALSE(scene->getPlayerHead(seat)->getHeadImg()->isVisible());
  auto* number = dynamic_cast<engine::ui::Text*>(scene->getRoot()->findByName("roomNumberLabel"));
  EXPECT_EQ(number->getString(), "123456");
}

// The same first entry is run twice. A guest gets the options window on top and the label for
// leaving; the owner, who chose the options, gets the label for dismissing and no such window.
TEST_F(FriendRoomSceneTest, ExitLabelAndFirstEntryOptionsByOwnership) {
  const Json first{{"isFirstEnter", true}};
  auto guest = open(kOwner, Json(), &first);
  auto* label = dynamic_cast<engine::ui::Text*>(guest->getRoot()->findByName("exitRoomLabel"));
  EXPECT_EQ(label->getString(), "退出房间");
  EXPECT_TRUE(stack().getWnd<FriendRoomEnterInfo_VuVidi>());
  // Everything is closed between the halves: an options window left from the guest would fail the
  // last check.
  stack().popAllWnd();
  frames(2);
  auto owner = open(kMe, Json(), &first);
  label = dynamic_cast<engine::ui::Text*>(owner->getRoot()->findByName("exitRoomLabel"));
  EXPECT_EQ(label->getString(), "解散房间");
  EXPECT_FALSE(stack().getWnd<FriendRoomEnterInfo_VuVidi>());
}

TEST_F(FriendRoomSceneTest, ConfirmedLeaveSendsTheQuitRequest) {
  // Connected first, because a request made without a connection is dropped.
  connectPeer();
  auto scene = open();
  scene->keyBack();
  ASSERT_TRUE(dialog());
  EXPECT_EQ(dialog()->getInfo().content, "退出房间后如本房间仍有座位可重新进入房间!");
  ASSERT_TRUE(dialog()->getInfo().yesCallback);
  // The question itself sends nothing; the request comes from its yes callback, called here
  // directly in place of a tap.
  dialog()->getInfo().yesCallback();
  ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_INFO_QUIT, 1));
  EXPECT_EQ(received(CODE_FRIEND_ROOM_INFO_QUIT)[0], (Json{{"usI", kMe}}));
}

// Who left, as the player sees it.
struct QuitCase {
  const char* name;
  std::int64_t owner;
  std::int64_t leaver;
  bool dialogFirst;  // "房间已解散" before leaving
  // Leaving means both that the waiting room is gone and that the main hall is open.
  bool leaves;
  // Whether the model's player list is empty afterwards.
  bool cleared;
};

class QuitMatrixTest : public FriendRoomSceneTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitMatrixTest, LeavesOrSaysSo) {
  const QuitCase& c = GetParam();
  // The same three players sit there in every row; only the owner's id changes who may close the
  // room.
  auto scene = open(c.owner, Json::array({player(kOwner, "房主", 1), player(kMe, "阿明", 2), player(3, "老王", 3)}));
  // A second window lies on top, so closing the room has to remove more than the scene.
  stack().pushWnd<FriendRoomEnterInfo_VuVidi>();
  // The name is the same whoever leaves; only the row in which the player stays reads it, in the
  // chat line.
  deliver(CODE_FRIEND_ROOM_INFO_QUIT, Json{{"re", 1}, {"usI", c.leaver}, {"niN", "老王"}});
  if (c.dialogFirst) {
    EXPECT_FALSE(stack().getWnd<FriendRoomEnterInfo_VuVidi>());
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->getInfo().content, "房间已解散");
    // The scene stays under the dialog and is left only when the dialog closes.
    EXPECT_TRUE(stack().getWnd<FriendRoomScene>());
    dialog()->getInfo().closeCallback();
    frames(2);
  }
  EXPECT_EQ(!stack().getWnd<FriendRoomScene>(), c.leaves);
  EXPECT_EQ(static_cast<bool>(stack().getWnd<HallMain>()), c.leaves);
  EXPECT_EQ(kFriendRoomInfo().getRoomInfo().playerCount() == 0, c.cleared);
  if (!c.leaves) {
    EXPECT_EQ(scene->getChatLines(), std::vector<std::string>{"老王已退出房间"});
  }
}

// The player's own leave goes straight to the hall, as owner or guest. The owner's leave closes
// the room for the others and tells them first. Another guest's leave only adds a chat line and
// keeps the room.
INSTANTIATE_TEST_SUITE_P(
    Quits, QuitMatrixTest,
    ::testing::Values(QuitCase{"OwnerIsMe", kSelf, kSelf, false, true, true},
                      QuitCase{"OwnerIsAnother", kOwner, kOwner, true, true, true},
                      QuitCase{"MeAsGuest", kOwner, kSelf, false, true, true},
                      QuitCase{"AnotherGuest", kOwner, 3, false, false, false}),
    [](const ::testing::TestParamInfo<QuitCase>& p) { return std::string(p.param.name); });

// The id is the player's own, so only the result 0 keeps the room open: the result counts before
// the question of who left.
TEST_F(FriendRoomSceneTest, AQuitThatFailedChangesNothing) {
  auto scene = open();
  deliver(CODE_FRIEND_ROOM_INFO_QUIT, Json{{"re", 0}, {"usI", kMe}});
  EXPECT_TRUE(stack().getWnd<FriendRoomScene>());
  EXPECT_TRUE(scene->getChatLines().empty());
}

// A body that is no record still brings up the dialog, with empty text. In the second half the
// title holds %s and %d and has to appear unchanged, so it must not serve as a format string. The
// room is cleared by the dialog's close callback.
TEST_F(FriendRoomSceneTest, RoomClosedClearsTheRoomAfterItsDialog) {
  open();
  deliverText(CODE_RECV_FRIEND_ROOM_END, "[1,2]");
  ASSERT_TRUE(dialog());
  EXPECT_EQ(dialog()->getInfo().content, "");
  stack().popWnd<CommonDialog>();
  stack().popAllWnd();
  frames(2);
  open();
  deliver(CODE_RECV_FRIEND_ROOM_END, Json{{"ti", "房间已到期%s%d"}});
  ASSERT_TRUE(dialog());
  EXPECT_EQ(dialog()->getInfo().content, "房间已到期%s%d");
  dialog()->getInfo().closeCallback();
  frames(2);
  EXPECT_FALSE(stack().getWnd<FriendRoomScene>());
  EXPECT_EQ(kFriendRoomInfo().getRoomInfo().playerCount(), 0u);
}

TEST_F(FriendRoomSceneTest, ChatKeepsTwentyMessagesNewestOnTopAndOnlySeatedPlayersAreHeard) {
  auto scene = open();
  // The percent sign in the name checks that the system line takes it literally.
  deliver(CODE_RECV_FRIEND_ROOM_ADDPLAYER, Json{{"niN", "%s新人"}});
  const std::string longText(120, 'W');
  deliver(CODE_FRIEND_ROOM_SAYMSG, say(3, longText));
  const auto lines = scene->getChatLines();
  // One system line plus a message of 120 wide letters, which needs at least two lines.
  ASSERT_GE(lines.size(), 3u);
  // The long message's lines read downward, above the older line.
  EXPECT_EQ(lines[0].rfind("老王: ", 0), 0u);
  EXPECT_EQ(lines.back(), "系统:玩家(%s新人)坐下");
  // Joined without separators, the lines give back the exact message, so breaking neither drops a
  // letter nor adds an indent. The last line is left out because it is the older system message.
  std::string joined;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) joined += lines[i];
  EXPECT_EQ(joined, "老王: " + longText);

  // User 99 has no seat, so the count stays at 2.
  deliver(CODE_FRIEND_ROOM_SAYMSG, say(99, "陌生人"));
  EXPECT_EQ(scene->getMessageCount(), 2u);
  // Two messages and 19 more make 21, one above the limit, so the system message goes.
  for (int i = 0; i < 19; ++i) deliver(CODE_FRIEND_ROOM_SAYMSG, say(kOwner, "第" + std::to_string(i)));
  EXPECT_EQ(scene->getMessageCount(), 20u);
  // The 21st message took every line of the oldest one.
  const auto after = scene->getChatLines();
  // The limit counts messages, not lines. Left are 19 messages of one line each and the long one
  // with all its lines: had it taken 4 lines, lines.size() would be 5 and the total 19 + 4 = 23.
  EXPECT_EQ(after.size(), 20u - 1u + (lines.size() - 1));
  EXPECT_EQ(after.front(), "房主: 第18");
  EXPECT_NE(after.back().find("WWW"), std::string::npos);
  shot("FriendRoomScene_chat");
}

// The shell measures each character class with a label of the chat's font and size: a line of
// wide capitals breaks sooner, and one of narrow letters later, than half the font size each
// would give.
TEST_F(FriendRoomSceneTest, ChatLinesBreakWhereTheFontsMeasuredWidthsSay) {
  auto scene = open();
  // An empty text created without a font name tells which font the chat falls back to, so the
  // widths are measured in that same font.
  const std::string font = engine::ui::Text::create("", "", FriendRoomScene::kLineFontSize)->getFontName();
  const auto width = [&](const std::string& c) {
    return engine::Label::createWithSystemFont(c, font, FriendRoomScene::kLineFontSize)->getContentSize().width;
  };
  const float wide = width("W");
  const float narrow = width("i");
  // The two letters must lie on either side of half the font size; otherwise measured widths and
  // the plain estimate could break the lines alike and the test would show nothing.
  ASSERT_GT(wide, FriendRoomScene::kLineFontSize / 2.0F) << "the font's W is wider than the estimate";
  ASSERT_LT(narrow, FriendRoomScene::kLineFontSize / 2.0F);
  // The head "老王: " is two CJK characters (measured with the first met), then ':' and ' ',
  // which count as the class of "a".
  const float head = 2 * width("老") + 2 * width("a");
  for (const std::string& letter : {std::string("W"), std::string("i")}) {
    SCOPED_TRACE(letter);
    const float w = letter == "W" ? wide : narrow;
    std::vector<std::size_t> expected;  // letters on each line
    float used = head;
    std::size_t onLine = 0;
    for (int n = 0; n < 40; ++n) {
      // A line breaks before the letter that would pass the limit; an exact fit stays. With a
      // limit of 100, a head of 40 and letters of 25, the first line takes 2 letters (90) and the
      // next takes 4 (exactly 100).
      if (used + w > FriendRoomScene::kLineWidth) {
        expected.push_back(onLine);
        // Further lines start at the left edge, without the speaker's name.
        used = 0;
        onLine = 0;
      }
      used += w;
      ++onLine;
    }
    expected.push_back(onLine);
    // Counted before each delivery, since on the second pass the first message is still in the
    // list.
    const std::size_t before = scene->getChatLines().size();
    deliver(CODE_FRIEND_ROOM_SAYMSG, say(3, std::string(40, letter[0])));
    const auto lines = scene->getChatLines();
    ASSERT_EQ(lines.size() - before, expected.size());
    // The newest message is on top, so its lines have the indexes from 0 on.
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const std::string& line = lines[i];
      EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), letter[0])), expected[i]) << line;
    }
  }
  EXPECT_EQ(scene->getChatLines().front(), "老王: " + std::string(40, 'i')) << "narrow letters stay on one line";
  shot("FriendRoomScene_chat_widths");
}

// An uploaded voice message (the host's report) goes to the room through the shell's wiring.
TEST_F(FriendRoomSceneTest, TheHostsUploadReportSendsOneVoiceMessageToTheRoom) {
  connectPeer();
  auto scene = open();
  NativeActiveCallUpLoad(Json{{"fileUrl", "http://127.0.0.1/voice/1.amr"}});
  frames(1);  // the report is taken up 0.01 s later
  ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_SAYMSG, 1)) << "no voice message sent";
  // Waiting stops at the first message. Settling before the whole list is compared also catches a
  // second one. `roI` is the room's id 777, not the number 123456 shown to players.
  settle();
  EXPECT_EQ(received(CODE_FRIEND_ROOM_SAYMSG),
            (std::vector<Json>{{{"usI", kMe}, {"niN", "阿明"}, {"roI", 777}, {"ty", 1},
                                {"co", "http://127.0.0.1/voice/1.amr"}}}));
}

TEST_F(FriendRoomSceneTest, SendingTextNeedsText) {
  connectPeer();
  auto scene = open();
  scene->onSendText();
  EXPECT_EQ(toast(), "请输入聊天内容");
  auto* field = dynamic_cast<engine::ui::EditBox*>(scene->getRoot()->findByName("sayTextField"));
  ASSERT_TRUE(field);
  field->setText("你好");
  scene->onSendText();
  ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_SAYMSG, 1));
  // The first request received is the one with text, so the empty attempt before it sent nothing.
  EXPECT_EQ(received(CODE_FRIEND_ROOM_SAYMSG)[0],
            (Json{{"usI", kMe}, {"niN", "阿明"}, {"roI", 777}, {"ty", 0}, {"co", "你好"}}));
  EXPECT_EQ(field->getText(), "");
  // Sending does not add the player's own line to the chat; lines appear when a message is
  // delivered.
  EXPECT_TRUE(scene->getChatLines().empty());
}

TEST_F(FriendRoomSceneTest, VoiceQueuePlaysInOrderAndNeverStalls) {
  auto scene = open();
  // Nothing is playing yet, so this one starts at once and the later ones have to wait.
  deliver(CODE_FRIEND_ROOM_SAYMSG, say(kOwner, "http://127.0.0.1/a.amr", 1));
  EXPECT_TRUE(scene->isSpeaking());
  EXPECT_TRUE(scene->getPlayerHead(1)->isSpeaking());
  deliver(CODE_FRIEND_ROOM_SAYMSG, say(99, "http://127.0.0.1/x.amr", 1));    // not seated
  deliver(CODE_FRIEND_ROOM_SAYMSG, say(3, "file:///etc/passwd", 1));         // not http
  deliver(CODE_FRIEND_ROOM_SAYMSG, say(3, "https://127.0.0.1/c.amr", 1));
  EXPECT_EQ(hostCommands(NativeCall::CMD_VOICE_PLAY).size(), 1u);
  // The file address is counted here: it waits in the queue and is sorted out only when its turn
  // comes.
  EXPECT_EQ(scene->getWaitingVoiceCount(), 2u);  // the stranger's was dropped at once

  // Ending the owner's playback moves the queue on.
  scene->hideSpeaking(kOwner);
  EXPECT_FALSE(scene->getPlayerHead(1)->isSpeaking());
  // The file address was skipped; the next playable one plays at once.
  const auto plays = hostCommands(NativeCall::CMD_VOICE_PLAY);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1], (Json{{"cmd", NativeCall::CMD_VOICE_PLAY}, {"fileUrl", "https://127.0.0.1/c.amr"}, {"usI", 3}}));
  EXPECT_TRUE(scene->getPlayerHead(3)->isSpeaking());

  // No end is ever reported: the playback is given up after the time-out.
  step(FriendRoomScene::kVoiceTimeout + 0.1);
  // The queue is empty by now, so nothing follows the playback that was given up.
  EXPECT_FALSE(scene->isSpeaking());
  EXPECT_FALSE(scene->getPlayerHead(3)->isSpeaking());
}

TEST_F(FriendRoomSceneTest, OwnVoiceAlwaysPlaysOthersOnlyWhenAllowed) {
  // With this status set to true, the voices of other players are not played.
  kSettingInfo().setGameVoiceStatus(true);
  auto scene = open();
  deliver(CODE_FRIEND_ROOM_SAYMSG, say(kOwner, "http://127.0.0.1/a.amr", 1));
  EXPECT_FALSE(scene->isSpeaking());
  deliver(CODE_FRIEND_ROOM_SAYMSG, say(kMe, "http://127.0.0.1/mine.amr", 1));
  EXPECT_TRUE(scene->isSpeaking());
  EXPECT_EQ(scene->getSpeakingUser(), kMe);
}

// Three pictures run in a circle, 1, 2, 3 and back to 1. After hideSpeaking() a whole second
// passes without a change of picture, so the animation has really stopped.
TEST_F(FriendRoomSceneTest, SpeakingAnimationSteps) {
  auto scene = open();
  auto* head = scene->getPlayerHead(2);
  head->showSpeaking();
  EXPECT_EQ(head->getFrame(), 1);
  step(0.1);
  EXPECT_EQ(head->getFrame(), 2);
  step(0.2);
  EXPECT_EQ(head->getFrame(), 3);
  step(0.2);
  EXPECT_EQ(head->getFrame(), 1);
  EXPECT_EQ(head->getSpeakingImg()->getTextureName(), FriendRoomPlayerHead::speakingFrame(1));
  head->hideSpeaking();
  step(1);
  EXPECT_EQ(head->getFrame(), 1);
  EXPECT_FALSE(head->isSpeaking());
}

// Each "d" in a template is filled in turn: the room number in the title, then the rules and the
// round count in the description. The rule loses its leading spaces and gains a comma. Other marks
// such as %s{} pass through untouched. No window is needed, since the texts come from the model
// alone.
TEST_F(FriendRoomSceneTest, InvitationFillsTheTemplatesLiterally) {
  setConfig({{"shareTitle", "房号d"}, {"shareDesc", "玩法d 共d局 %s{}"}});
  kFriendRoomInfo().setSelectRoomInfo(Json{{"re", 1}, {"roS", 16}, {"wa", "xiazui"}});
  kFriendRoomInfo().setRoomInfo(room(kOwner, Json::array()));
  auto inv = FriendRoomScene::buildInvitation();
  ASSERT_TRUE(inv);
  EXPECT_EQ(inv->title, "房号123456");
  EXPECT_EQ(inv->desc, "玩法下嘴, 共16局 %s{}");
  // Without rules the room number stands in their place.
  kFriendRoomInfo().setSelectRoomInfo(Json{{"re", 1}, {"roS", 8}, {"wa", ""}});
  EXPECT_EQ(FriendRoomScene::buildInvitation()->desc, "玩法123456 共8局 %s{}");
}

TEST_F(FriendRoomSceneTest, ShareIsRefusedWithoutATemplateAndAnswersAreTold) {
  auto scene = open();
  // Changed while the room is open: the template is read at the moment of sharing, not when the
  // scene is made.
  setConfig({{"shareDesc", nullptr}});
  scene->onShare(2);
  EXPECT_EQ(toast(), FriendRoomScene::kNoShareText);
  EXPECT_TRUE(hostCommands(NativeCall::CMD_WECHAT_SHARE).empty());
  setConfig();
  for (auto [code, text] : {std::pair<int, const char*>{-8, "您手机未安装微信"}, {-3, "邀请失败"}}) {
    // Every answer gets a share request of its own before it.
    scene->onShare(2);
    NativeCallReply(Json{{"cmd", NativeCall::CMD_WECHAT_SHARE}, {"errCode", code}});
    // The toast is read only after time has been stepped, not right after the reply is handed
    // over.
    step(0.1);
    step(0.1);
    EXPECT_EQ(toast(), text);
  }
}

TEST_F(FriendRoomSceneTest, StartHandsTheBodyToTheGameManager) {
  std::vector<Json> entries;
  GameModule fake;
  fake.loadGameConfig = [] { return true; };
  fake.loadTypeConfig = [] {};
  fake.enterGame = [&](const Json& entry) { entries.push_back(entry); };
  GameModuleRegistry::getInstance().registerGame("rizirave", std::move(fake));
  open();
  // This window lies above the waiting room and has to go with it when the game starts.
  stack().pushWnd<FriendRoomEnterInfo_VuVidi>();
  const Json start{{"re", 1}, {"plI", 900001}, {"gaI", 10007}, {"roI", 777}};
  deliver(CODE_RECV_FRIEND_ROOM_START, start);
  frames(4);
  EXPECT_FALSE(stack().getWnd<FriendRoomScene>());
  EXPECT_FALSE(stack().getWnd<FriendRoomEnterInfo_VuVidi>());
  ASSERT_EQ(entries.size(), 1u);
  // Only one field is compared, so the entry may carry more than the server's body.
  EXPECT_EQ(entries[0].value("plI", 0), 900001);
  EXPECT_TRUE(kFriendRoomInfo().isFriendRoom());
}

}  // namespace
}  // namespace app::test
