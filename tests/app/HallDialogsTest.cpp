// The settings, rules and share dialogs.
#include "FriendRoomWindowFixture.h"
#include "app/hall/main/HallLogin.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "app/hall/wnds/rule/RuleDialog.h"
#include "app/hall/wnds/set/HallSetDialog.h"
#include "app/hall/wnds/share/ShareDialog.h"
#include "engine/input/Menu.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace app::test {
namespace {

using namespace HallSocketCmd;

// The tests open the settings, share and rule dialogs on the fixture's window stack and work them
// by direct handler calls or simulated taps. The results are then read where they land: in the
// widgets, the stored settings, the audio engine, the peer's received messages or the commands
// sent to the host.
class HallDialogsTest : public FriendRoomWindowTest {
 protected:
  // Index 1 of the toggle is its on state.
  static bool on(engine::MenuItemToggle* item) { return item->getSelectedIndex() == 1; }
  // A tap on a switch as the menu runs it: the state changes first, then the action.
  static void toggle(engine::MenuItemToggle* item) { item->activate(); }
  static engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }
};

// Records the languages it is told in order, so a test can check both the values and the number of
// calls.
class LanguageTarget : public SocketProcesserDelegate, public SoundLanguageTarget {
 public:
  void setSoundLanguage(int language) override { languages.push_back(language); }
  std::vector<int> languages;
};

TEST_F(HallDialogsTest, SlidersAndSwitchesMoveTogether) {
  auto dlg = stack().pushWnd<HallSetDialog>(1);
  EXPECT_TRUE(on(dlg->getMusicSwitch()));
  EXPECT_EQ(dlg->getMusicSlider()->getPercent(), 50);

  // The handler is called directly with a percentage, so the switch and the stored values can only
  // change through the handler itself.
  dlg->onMusicSlider(0);
  EXPECT_FALSE(on(dlg->getMusicSwitch()));
  EXPECT_FALSE(kSettingInfo().getMusicStatus());
  EXPECT_EQ(kSettingInfo().getGameMusicValue(), 0);
  dlg->onMusicSlider(30);
  EXPECT_TRUE(on(dlg->getMusicSwitch()));
  EXPECT_TRUE(kSettingInfo().getMusicStatus());
  // The slider counts 0 to 100 and the engine 0 to 1, so 30 becomes 0.3.
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);

  // Starting from 20 shows that switching back on does not restore the earlier level: the slider
  // goes 20, 0, 100.
  dlg->onSoundSlider(20);
  toggle(dlg->getSoundSwitch());  // off
  EXPECT_FALSE(kSettingInfo().getSoundStatus());
  EXPECT_EQ(dlg->getSoundSlider()->getPercent(), 0);
  toggle(dlg->getSoundSwitch());  // on: full, whatever the slider showed
  EXPECT_TRUE(kSettingInfo().getSoundStatus());
  EXPECT_EQ(dlg->getSoundSlider()->getPercent(), 100);
  EXPECT_EQ(kSettingInfo().getGameSoundValue(), 100);
  EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);

  toggle(dlg->getMusicSwitch());  // off
  EXPECT_EQ(dlg->getMusicSlider()->getPercent(), 0);
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
  toggle(dlg->getMusicSwitch());
  EXPECT_EQ(dlg->getMusicSlider()->getPercent(), 100);
  EXPECT_TRUE(kSettingInfo().getMusicStatus());
}

TEST_F(HallDialogsTest, LanguagePairStaysOppositeAndTellsTheDelegate) {
  LanguageTarget target;
  auto dlg = stack().pushWnd<HallSetDialog>(2);
  dlg->setDelegate(&target);
  EXPECT_TRUE(on(dlg->getDialectItem()));
  EXPECT_FALSE(on(dlg->getNormalItem()));
  toggle(dlg->getNormalItem());  // Mandarin on
  EXPECT_FALSE(on(dlg->getDialectItem()));
  EXPECT_FALSE(kSettingInfo().getGameDialectStatus());
  // The tap turns this item off, so the handler has to turn the other one on, or neither language
  // would be chosen.
  toggle(dlg->getNormalItem());  // tapped while on: the dialect comes back
  EXPECT_TRUE(on(dlg->getDialectItem()));
  EXPECT_TRUE(kSettingInfo().getGameDialectStatus());
  // Mandarin is told as 1 and the dialect as 2. The exact match also shows that opening the dialog
  // told the delegate nothing.
  EXPECT_EQ(target.languages, (std::vector<int>{1, 2}));
  toggle(dlg->getVoiceSwitch());
  EXPECT_TRUE(kSettingInfo().getGameVoiceStatus());
}

TEST_F(HallDialogsTest, DialectNameAndVersion) {
  // The game id picks the dialect name, so it is set before the dialog opens.
  setConfig({{"gameId", 10008}});
  auto dlg = stack().pushWnd<HallSetDialog>(1);
  auto text = [&](const char* name) {
    return dynamic_cast<engine::ui::Text*>(dlg->getRoot()->findByName(name))->getString();
  };
  EXPECT_EQ(text("native_languge"), "常州话");
  EXPECT_EQ(text("Ver"), "Ver" + G().VERSION);
  EXPECT_EQ(text("exit_word"), "退出游戏");
  EXPECT_EQ(HallSetDialog::dialectName(10007), "徐州话");
  EXPECT_FALSE(HallSetDialog::dialectName(std::nullopt));
}

TEST_F(HallDialogsTest, ExitAtTheTableProposesTheDismissVote) {
  // The leave request travels over this connection, so it must stand before the exit.
  connectPeer();
  // A dialog opened with 2 exits by asking the table; one opened with 1 goes back to the login
  // window.
  auto dlg = stack().pushWnd<HallSetDialog>(2);
  dlg->onExit();
  EXPECT_FALSE(stack().getWnd<HallSetDialog>());
  ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_LEAVE, 1));
  // Whole bodies are compared, so a missing or extra key fails too.
  EXPECT_EQ(received(CODE_FRIEND_ROOM_LEAVE)[0], (Json{{"usI", kMe}, {"re", 1}, {"niN", "阿明"}, {"isF", 0}}));
}

TEST_F(HallDialogsTest, ExitInTheHallReturnsToTheLoginWithoutAutoLogin) {
  connectPeer();
  auto dlg = stack().pushWnd<HallSetDialog>(1);
  dlg->onExit();
  frames(2);
  auto login = stack().getWnd<HallLogin>();
  ASSERT_TRUE(login);
  // With this mark the login window does not sign in by itself, even when an account is saved.
  EXPECT_TRUE(engine::jsonBool(login->getData(), "isExit", false));
  EXPECT_FALSE(SocketManager::getInstance().isConnected());
}

TEST_F(HallDialogsTest, ShareAnswersAreTold) {
  setConfig({{"downloadLink", "http://127.0.0.1/d"}, {"dwShareTitle", "麻将"}, {"dwShareDesc", "来玩"}});
  auto dlg = stack().pushWnd<ShareDialog>();
  // Code -8 has its own text, while -1 gives the general failure text.
  for (auto [code, text] : {std::pair<int, const char*>{-8, "您手机未安装微信"}, {-1, "分享失败"}}) {
    dlg->share(1);
    NativeCallReply(Json{{"cmd", NativeCall::CMD_WECHAT_SHARE}, {"errCode", code}});
    step(0.1);
    EXPECT_EQ(toast(), text);
  }
  const auto shares = hostCommands(NativeCall::CMD_WECHAT_SHARE);
  // One command per share call: a failed answer triggers no second attempt.
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0], (Json{{"cmd", NativeCall::CMD_WECHAT_SHARE}, {"url", "http://127.0.0.1/d"}, {"title", "麻将"},
                             {"desc", "来玩"}, {"type", 1}}));
  // A failed share leaves the dialog open.
  EXPECT_TRUE(stack().getWnd<ShareDialog>());
}

TEST_F(HallDialogsTest, RulesFollowTheGameId) {
  for (auto [id, form] : {std::pair<int, const char*>{10007, "六、"}, {10008, "七、"}}) {
    setConfig({{"gameId", id}});
    auto dlg = stack().pushWnd<RuleDialog>();
    auto* list = dynamic_cast<engine::ui::ListView*>(dlg->getRoot()->findByName("listView"));
    // The whole rules text sits in a single list item.
    ASSERT_EQ(list->getItems().size(), 1u);
    const auto& text = dynamic_cast<engine::ui::Text*>(list->getItems()[0].get())->getString();
    EXPECT_NE(text.find(form), std::string::npos) << id;
    // Emptying the stack makes the next round build a new dialog under the new game id.
    stack().popAllWnd();
    frames(2);
  }
  // An id without rules gives an empty text, not another game's rules.
  EXPECT_TRUE(RuleDialog::rulesText(10019).empty());
  EXPECT_NE(RuleDialog::rulesText(10007).find("136张"), std::string::npos);
  EXPECT_NE(RuleDialog::rulesText(10008).find("144张"), std::string::npos);
}

}  // namespace
}  // namespace app::test
