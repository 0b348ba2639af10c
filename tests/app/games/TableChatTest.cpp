// The table root's chat, voice, menu and room notices, and the background layer's magic faces,
// marquee and dismiss notice.
#include "app/common/VoiceQueue.h"
#include "app/games/common/wnd/RoomChatView.h"
#include "app/games/doziriruzid/mediator/game/GameLayer.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/mediator/game/model/PlayerChat.h"
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/wnds/set/HallSetDialog.h"
#include "engine/anim/Armature.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Menu.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "TableLayerFixture.h"

namespace app::rizirave::test {
namespace {

using engine::Vec2;

// Each test builds a table, feeds it through the shared store or by calling a handler directly,
// and then looks the result up in the scene by node name. Time moves on by wait(), so the waits
// are tuned to lie just before or just after an expected change.
class TableChatTest : public TableLayerTest {
 protected:
  void SetUp() override {
    auto& files = engine::FileUtils::getInstance();
    // FileUtils is one instance for the whole process, so its paths are kept here and put back in
    // TearDown; otherwise later tests would search the folders chosen below.
    m_paths = files.getSearchPaths();
    m_root = files.getDefaultResourceRootPath();
    files.setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
    files.setSearchPaths({"res/"});
    TableLayerTest::SetUp();
    // The manager gets a bare pointer to the scene, which is why TearDown clears it before the
    // base class takes its turn.
    UIManager::getInstance().setCurScene(m_scene.get());
    // Loading the voices mutes the effects for a second.
    wait(1.1);
  }
  void TearDown() override {
    UIManager::getInstance().popAllWnd();
    UIManager::getInstance().setCurScene(nullptr);
    // The toast is a singleton too: a text left in it could satisfy the next test's check.
    MJToast::releaseInstance();
    Sound::reset();
    TableLayerTest::TearDown();
    engine::FileUtils::getInstance().setSearchPaths(m_paths);
    engine::FileUtils::getInstance().setDefaultResourceRootPath(m_root);
  }
  std::vector<std::string> m_paths;
  std::string m_root;
  // A table whose hand has started (badges at their spots, buttons up).
  GameLayer& startedTable() {
    GameLayer& root = table();
    root.on_gameStart();
    return root;
  }
  // Gives null for a hidden node as well as for one that is no menu item, so a test can't press a
  // button the player wouldn't see.
  engine::MenuItem* item(const std::string& name) { return dynamic_cast<engine::MenuItem*>(shown(name)); }
  // The handler takes no argument and reads the message from the store, so the store is filled
  // first. Seats count from 1 and kUsers from 0: seat 2 sends as kUsers[1], 20001. `reI` is the
  // receiver's user id, which the magic faces (kind 3) need.
  void quickChat(int seat, int ty, int emI, std::optional<std::int64_t> reI = std::nullopt) {
    store()._defaultChar = MjDefaultChar{kUsers[seat - 1], ty, emI, reI};
    m_layer->on_msgDefaultChar();
  }
  // m_native is not emptied during a test, so the sizes checked below are totals since its start,
  // not the plays since the last check.
  std::vector<engine::Json> voicePlays() const {
    std::vector<engine::Json> plays;
    for (const auto& command : m_native) {
      if (command.value("cmd", 0) == NativeCall::CMD_VOICE_PLAY) plays.push_back(command);
    }
    return plays;
  }
  engine::Armature* face(const char* name) { return dynamic_cast<engine::Armature*>(m_layer->findChildByName(name)); }
};

// --- menu, chat window, back key -----------------------------------------------------------------

TEST_F(TableChatTest, TheTableButtonsStandAtTheRightEdgeAndTheChatWindowClosesOnATouchOrTheBackKey) {
  GameLayer& root = startedTable();
  engine::MenuItem* chat = item("btn_chat");
  engine::MenuItem* set = item("btn_set");
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(set, nullptr);
  // The distance is taken from the right edge, whatever the picture's width: a button 60 wide
  // would stand at x = 1280 - 30 - 31 = 1219.
  EXPECT_EQ(chat->getPosition(), Vec2(1280 - chat->getContentSize().width / 2 - 31, 200));
  EXPECT_EQ(set->getPosition(), Vec2(1280 - set->getContentSize().width / 2 - 31, 720 - 70));
  // The plain search finds hidden nodes too, while shown() does not; together they say that the
  // button exists but is invisible.
  ASSERT_NE(root.findChildByName("btn_yuyin"), nullptr);
  EXPECT_EQ(shown("btn_yuyin"), nullptr) << "recording cannot start from the table";

  // The back key with no window open does nothing.
  root.onKeyboard();
  chat->activate();
  auto view = UIManager::getInstance().getWnd<RoomChatView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getDelegate(), static_cast<SocketProcesserDelegate*>(&root));
  EXPECT_EQ(view->getPhraseRow(11) != nullptr, true);
  // Any touch on the table closes it; the touch is not claimed.
  EXPECT_FALSE(root.onTouchBegan());
  EXPECT_EQ(UIManager::getInstance().getWnd<RoomChatView>(), nullptr);
  chat->activate();
  root.onKeyboard();
  EXPECT_EQ(UIManager::getInstance().getWnd<RoomChatView>(), nullptr);

  set->activate();
  auto settings = UIManager::getInstance().getWnd<HallSetDialog>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->getDelegate(), static_cast<SocketProcesserDelegate*>(&root));
}

TEST_F(TableChatTest, AWindowStillOpenForgetsATableThatWent) {
  startedTable();
  item("btn_chat")->activate();
  item("btn_set")->activate();
  // The scene, the mediator and the fixture can each hold the table by shared pointer, so all
  // three must let go before it is destroyed. The windows belong to the UIManager and live on.
  m_layer->removeFromParent();
  m_mediator->adopt(nullptr);
  m_layer.reset();
  EXPECT_EQ(UIManager::getInstance().getWnd<RoomChatView>()->getDelegate(), nullptr);
  EXPECT_EQ(UIManager::getInstance().getWnd<HallSetDialog>()->getDelegate(), nullptr);
}

TEST_F(TableChatTest, TheVoiceLanguageFollowsTheSettingsWindowAndOtherKindsChangeNothing) {
  GameLayer& root = startedTable();
  // The order matters: kind 3 comes right after kind 1 and must still give kind 1's file, which
  // shows that it left the language alone. Kind 2 then shows that a switch is still possible.
  struct Case {
    int kind;
    const char* file;
  } cases[] = {{1, "games/rizirave/audio/mp3/effect/man/wan/p_3.mp3"},
               {3, "games/rizirave/audio/mp3/effect/man/wan/p_3.mp3"},
               {2, "games/rizirave/audio/mp3/effect/man/wan/3.mp3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    root.setSoundLanguage(c.kind);
    wait(1.1);  // a load mutes the voices for a second
    // Drops the sounds recorded so far, so the check below sees only the one tile.
    effects();
    Sound::effect_wan(0, 3);
    EXPECT_EQ(effects(), std::vector<std::string>{c.file});
  }
}

TEST_F(TableChatTest, AChargeResultRainsCoinsAndSaysSo) {
  startedTable().recChargeResult(engine::Json::object());
  EXPECT_EQ(MJToast::getInstance().getShownText(), "充值成功");
}

// --- received chat ------------------------------------------------------------------------------

TEST_F(TableChatTest, ReceivedChatShowsAtTheSendersSeatOnlyWithANumberThatNamesSomething) {
  GameLayer& root = startedTable();
  store()._chatData = MjChatData{kUsers[2], "你好", 0};
  root.on_msgChat();
  EXPECT_NE(shown("chat_bubble_3"), nullptr);

  // The numbers sit on the limits: kind 1 takes 24 but neither 25 nor 0, kind 2 takes 11 but not
  // 12, and kind 4 shows no bubble at all.
  struct Case {
    int ty, emI;
    bool bubble;
  } cases[] = {{1, 24, true}, {1, 25, false}, {1, 0, false}, {2, 11, true}, {2, 12, false}, {4, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ty << " " << c.emI);
    // Without the pause the bubble of an accepted case would still stand at seat 2 when the next
    // case expects none.
    wait(2.5);  // earlier bubbles go
    quickChat(2, c.ty, c.emI);
    EXPECT_EQ(shown("chat_bubble_2") != nullptr, c.bubble);
  }
  // A sender at no seat shows nothing.
  wait(2.5);
  // Kind and number are valid here, so the unknown sender is the only reason to show nothing.
  store()._defaultChar = MjDefaultChar{999, 1, 3, std::nullopt};
  root.on_msgDefaultChar();
  EXPECT_EQ(countNamed(*m_scene, "chat_face"), 0u);
}

TEST_F(TableChatTest, MagicFacesFlyBetweenTheBadgesInTheirOwnTimes) {
  startedTable();
  const Vec2 badge1 = bg().headNode(1)->getPosition(), badge4 = bg().headNode(4)->getPosition();
  const Vec2 badge2 = bg().headNode(2)->getPosition();
  // Own to left: a short pair, 0.4 s.
  quickChat(1, 3, 1, kUsers[3]);
  engine::Armature* rose = face("mf_rose");
  ASSERT_NE(rose, nullptr);
  EXPECT_EQ(rose->getLocalZOrder(), 4);
  EXPECT_EQ(rose->getPosition(), badge1);
  EXPECT_EQ(rose->getAnimation()->getCurrentMovementID(), "Animation1");
  // Just past the 0.4 s flight: the face has landed and changed from its flying movement to the
  // one it plays on the badge.
  wait(0.41);
  EXPECT_EQ(rose->getPosition(), badge4);
  EXPECT_EQ(rose->getAnimation()->getCurrentMovementID(), "Animation3");
  wait(1.0);
  EXPECT_EQ(face("mf_rose"), nullptr) << "gone after its hold";

  // Own to right: 0.8 s, face 2 1.1 s.
  quickChat(1, 3, 3, kUsers[1]);
  // A short flight would be over by now; that the egg has not arrived shows the longer time is in
  // use. The next wait brings the total to 0.81 s, just past 0.8, and the egg lands 30 above the
  // badge's position.
  wait(0.41);
  ASSERT_NE(face("mf_egg"), nullptr);
  EXPECT_NE(face("mf_egg")->getPosition(), Vec2(badge2.x, badge2.y + 30));
  wait(0.4);
  EXPECT_EQ(face("mf_egg")->getPosition(), Vec2(badge2.x, badge2.y + 30));
  quickChat(1, 3, 2, kUsers[1]);
  // At 0.81 s any other face would have landed on this way, but face 2 still flies; 0.3 s more
  // makes 1.11, just past its 1.1 s.
  wait(0.81);
  EXPECT_EQ(face("mf_kiss")->getAnimation()->getCurrentMovementID(), "Animation1");
  wait(0.3);
  EXPECT_EQ(face("mf_kiss")->getAnimation()->getCurrentMovementID(), "Animation2");
}

TEST_F(TableChatTest, FaceTwoIsMirroredOnlyTheLongWayFromAnySenderButTheRightSeat) {
  startedTable();
  // Seat 2 is the right seat, so 2->1 and 2->3 stay unmirrored; 1->4 is a short way. That leaves
  // 1->2 and 3->4 to be turned.
  struct Case {
    int from, to;
    bool mirrored;
  } cases[] = {{1, 2, true}, {1, 4, false}, {2, 1, false}, {3, 4, true}, {2, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
    quickChat(c.from, 3, 2, kUsers[c.to - 1]);
    engine::Armature* kiss = face("mf_kiss");
    ASSERT_NE(kiss, nullptr);
    // Mirroring is a negative x scale of the same size, so only the sign differs between the
    // cases.
    EXPECT_FLOAT_EQ(kiss->getScaleX(), c.mirrored ? -0.78f : 0.78f);
    EXPECT_FLOAT_EQ(kiss->getScaleY(), 0.78f);
    // Lets the face land, play and go; face() searches by name and could otherwise return the one
    // from the case before.
    wait(4);
  }
}

TEST_F(TableChatTest, FaceFourSpeaksInTheSendersSexAndBadFacesAreDroppedBeforeTheBadges) {
  // Before the hand's badges: nothing flies, nothing sounds.
  GameLayer& root = table();
  quickChat(1, 3, 1, kUsers[1]);
  EXPECT_EQ(face("mf_rose"), nullptr);
  root.on_gameStart();
  wait(1.1);
  // Clears what the hand's start may have sounded, so the list below holds the two faces' voices
  // only.
  effects();
  // The file's last digit follows the sender's sex: seat 2, set to 1, gives 41, while seat 3 keeps
  // its default and gives 40.
  player(2).setSex(1);
  quickChat(2, 3, 4, kUsers[0]);
  quickChat(3, 3, 4, kUsers[0]);
  EXPECT_EQ(effects(),
            (std::vector<std::string>{"hall/audio/mp3/effect/magic_face_41.mp3", "hall/audio/mp3/effect/magic_face_40.mp3"}));
  EXPECT_EQ(countNamed(root, "mf_beer"), 2u) << "faces fly together";
  // Face 6 and a receiver at no seat: nothing.
  quickChat(1, 3, 6, kUsers[1]);
  // Face 5 is tried with user 999, who sits nowhere, so here the receiver is what stops it.
  quickChat(1, 3, 5, 999);
  EXPECT_EQ(effects(), std::vector<std::string>{});
  EXPECT_EQ(countNamed(root, "mf_bomb"), 0u);
}

// --- voice messages -----------------------------------------------------------------------------

TEST_F(TableChatTest, VoiceMessagesPlayInTurnAndTheMarkerFollowsTheSpeaker) {
  GameLayer& root = startedTable();
  auto voice = [](int seat, const std::string& url) {
    return engine::Json{{"usI", kUsers[seat - 1]}, {"co", url}};
  };
  root.on_speaking(voice(2, "http://v/a.amr"));
  root.on_speaking(voice(3, "http://v/b.amr"));
  root.on_speaking(voice(4, "https://v/c.amr"));
  // Three messages have arrived but only one play command went out; the others wait for a report
  // that the first has ended. The recording host never answers, so the test makes those reports
  // itself through on_hideSpeaking.
  ASSERT_EQ(voicePlays().size(), 1u);
  EXPECT_EQ(voicePlays()[0], (engine::Json{{"cmd", 1018}, {"fileUrl", "http://v/a.amr"}, {"usI", kUsers[1]}}));
  EXPECT_NE(shown("speaking_2"), nullptr);
  // A late report of someone else cuts nothing.
  root.on_hideSpeaking(kUsers[3]);
  EXPECT_EQ(voicePlays().size(), 1u);
  root.on_hideSpeaking(kUsers[1]);
  EXPECT_EQ(shown("speaking_2"), nullptr);
  EXPECT_NE(shown("speaking_3"), nullptr);
  // The speaker left the table: their report still frees the queue.
  store()._players.erase(3);
  // With both maps cleared the user no longer leads to a seat, so the queue has to recognise the
  // speaker by user id alone.
  store()._userIds.erase(3);
  root.on_hideSpeaking(kUsers[2]);
  ASSERT_EQ(voicePlays().size(), 3u);
  EXPECT_EQ(voicePlays()[2]["fileUrl"], "https://v/c.amr");
  EXPECT_TRUE(root.voices().isSpeaking());
}

TEST_F(TableChatTest, TheVoiceSettingSkipsOthersMessagesAndABadOneDoesNotStallTheQueue) {
  GameLayer& root = startedTable();
  // True means that other players' messages are skipped; the own one still plays.
  kSettingInfo().setGameVoiceStatus(true);
  root.on_speaking(engine::Json{{"usI", kUsers[1]}, {"co", "http://v/a.amr"}});
  EXPECT_TRUE(voicePlays().empty());
  root.on_speaking(engine::Json{{"usI", kOwn}, {"co", "http://v/mine.amr"}});
  EXPECT_EQ(voicePlays().size(), 1u);
  root.on_hideSpeaking(kOwn);
  kSettingInfo().setGameVoiceStatus(false);

  root.on_speaking(engine::Json{{"usI", kUsers[1]}, {"co", "ftp://v/a.amr"}});
  root.on_speaking(engine::Json{{"usI", kUsers[1]}, {"co", "http://" + std::string(VoiceQueue::kMaxAddress, 'x')}});
  EXPECT_FALSE(root.voices().isSpeaking());
  root.on_speaking(engine::Json{{"usI", kUsers[2]}, {"co", "http://v/b.amr"}});
  // The two plays are the own message and this one; the refused addresses sent no command and left
  // nothing speaking.
  ASSERT_EQ(voicePlays().size(), 2u);
  EXPECT_EQ(voicePlays()[1]["usI"], kUsers[2]);
  // An end never reported is given up after 65 s.
  root.on_speaking(engine::Json{{"usI", kUsers[3]}, {"co", "http://v/c.amr"}});
  // No end is reported for seat 3's message, so seat 4's can only start once the timeout has
  // passed.
  wait(VoiceQueue::kTimeout + 0.1);
  EXPECT_EQ(voicePlays().size(), 3u);
}

// --- room notices -------------------------------------------------------------------------------

TEST_F(TableChatTest, TheLeaveStatusMarksOtherSeatsOnlyAndADismissalSwapsTheOverlaysOnce) {
  GameLayer& root = startedTable();
  root.handleLeaveStatus(engine::Json{{"plI", kUsers[1]}, {"leS", 1}});
  // The mark is created when first needed, hence the null check before its visibility. Afterwards
  // it is hidden rather than removed, and for the own seat it is never made.
  EXPECT_TRUE(bg().headNode(2)->m_substituteSprite && bg().headNode(2)->m_substituteSprite->isVisible());
  root.handleLeaveStatus(engine::Json{{"plI", kUsers[1]}, {"leS", 0}});
  EXPECT_FALSE(bg().headNode(2)->m_substituteSprite->isVisible());
  root.handleLeaveStatus(engine::Json{{"plI", kOwn}, {"leS", 1}});
  EXPECT_EQ(bg().headNode(1)->m_substituteSprite, nullptr);

  GameLayer& next = table(false, true);
  // bg() follows m_layer, so from here on it means the second table's background, not that of
  // `root`.
  ASSERT_NE(bg().m_continueReadyLayer, nullptr);
  next.on_dismissDesk(engine::Json::object());
  EXPECT_EQ(bg().m_continueReadyLayer, nullptr);
  ASSERT_NE(bg().matchLoadingLayer, nullptr);
  // The address is kept to tell the same overlay from a newly built one.
  engine::Node* overlay = bg().matchLoadingLayer.get();
  next.on_dismissDesk(engine::Json::object());
  EXPECT_EQ(bg().matchLoadingLayer.get(), overlay) << "a second dismissal changes nothing";
}

TEST_F(TableChatTest, MarqueeTextsScrollOneAfterTheOtherWithoutAGap) {
  GameLayer& root = startedTable();
  root.on_showPaoMaDeng("第一条");
  root.on_showPaoMaDeng("第二条公告");
  root.on_showPaoMaDeng("");
  auto* banner = bg().pan_notice.get();
  ASSERT_NE(banner, nullptr);
  // The banner's picture is 1014 wide and is squeezed to 808, about 0.8 of its width; the check
  // after this one puts its top edge at the top of the 720 high screen.
  EXPECT_FLOAT_EQ(banner->getScaleX(), 808.0f / 1014.0f);
  EXPECT_EQ(banner->getPosition().y, 720 - banner->getContentSize().height / 2);
  auto* label = bg().lb_notice.get();
  std::vector<std::string> seen{label->getString()};
  // The time depends on the width of the text now in the label, so it has to be read before the
  // next text replaces it.
  const double first = BgLayer::scrollSeconds(label->getContentSize().width);
  wait(first - 0.05);
  EXPECT_EQ(label->getString(), "第一条");
  wait(0.1);
  EXPECT_TRUE(banner->isVisible()) << "the next text starts in the same step";
  EXPECT_EQ(label->getString(), "第二条公告");
  // The second text has already run for 0.05 s, so waiting its full time ends 0.05 s after the
  // change to the third.
  wait(BgLayer::scrollSeconds(label->getContentSize().width));
  EXPECT_EQ(label->getString(), "");
  EXPECT_TRUE(banner->isVisible());
  // The empty text takes its turn like the others: with no width of its own it needs 808 / 130,
  // about 6.2 s, and only then does the banner hide and the label return to the right end.
  wait(808.0 / 130 + 0.05);
  EXPECT_FALSE(banner->isVisible());
  EXPECT_EQ(label->getPosition(), Vec2(808, banner->getContentSize().height / 2));
}

// --- the changzhou table ------------------------------------------------------------------------

TEST_F(TableChatTest, TheChangzhouTableShowsOnlyKindZeroTextAtTheFirstSeatAndOpensSettingsWithoutDelegate) {
  // This root can't be built from the store and two flags alone, so table() takes its other branch
  // and passes the pacer as well.
  auto& root = table<doziriruzid::GameLayer>();
  root.on_gameStart();
  // Sender and text are the same in both tries, so the kind alone decides whether the bubble
  // appears.
  store()._chatData = MjChatData{kUsers[1], "你好", 1};
  root.on_msgChat();
  EXPECT_EQ(shown("chat_bubble_2"), nullptr);
  store()._chatData = MjChatData{kUsers[1], "你好", 0};
  root.on_msgChat();
  EXPECT_NE(shown("chat_bubble_2"), nullptr);
  item("btn_set")->activate();
  EXPECT_EQ(UIManager::getInstance().getWnd<HallSetDialog>()->getDelegate(), nullptr);
}

}  // namespace
}  // namespace app::rizirave::test
