// The table's menu, its audio settings and the bean-room charge prompt: what each tap hands to
// the delegate or stores, and when each window closes.
#include "InRoomWindowAudioFixture.h"
#include "app/games/common/wnd/RoomChargeView.h"
#include "app/games/common/wnd/RoomMenuView.h"
#include "app/games/common/wnd/RoomSettingView.h"
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app::test {
namespace {

using engine::ui::Widget;

// The table's side of the three windows: every call it hears, in order.
class TableSide : public SocketProcesserDelegate,
                  public RoomMenuTarget,
                  public RoomSettingTarget,
                  public RoomChargeTarget {
 public:
  // Calls are stored as text, with the argument where there is one, as in "requestTuoguan(1)". One
  // list serves all the interfaces, so a comparison checks the order and also that no other call
  // was made.
  void requestTuoguan(int on) override { calls.push_back("requestTuoguan(" + std::to_string(on) + ")"); }
  void keyBack() override { calls.push_back("keyBack"); }
  void playBgMusic() override { calls.push_back("playBgMusic"); }
  void requestExitRoom() override { calls.push_back("requestExitRoom"); }
  std::vector<std::string> calls;
};

// Runs the windows as if the game "rizirave" were open. The windows store their switches under
// `_gameAudioEffectPath`, which is why the tests read the settings by that same name.
class RoomMenuWindowsTest : public InRoomWindowAudioTest {
 protected:
  void SetUp() override {
    InRoomWindowAudioTest::SetUp();
    // The path is a global that outlives the test, so it is kept here and put back at the end of
    // `TearDown`; otherwise later tests would run under this game's name.
    m_folder = _gameAudioEffectPath;
    _gameAudioEffectPath = "rizirave";
  }
  void TearDown() override {
    // Some tests switch the platform to iOS; left so, the next test would get the iOS behaviour.
    resetDevicePlatform();
    InRoomWindowAudioTest::TearDown();
    _gameAudioEffectPath = m_folder;
  }

  // Opens any of the three windows. `data` matters only to `RoomChargeView`, where null becomes an
  // empty object; the others are built without arguments. `if constexpr` drops the branch not
  // taken, so a window type needs only the constructor it has.
  template <class T>
  std::shared_ptr<T> open(SocketProcesserDelegate* delegate, const engine::Json* data = nullptr) {
    std::shared_ptr<T> wnd;
    if constexpr (std::is_same_v<T, RoomChargeView>) {
      wnd = stack().pushWnd<T>(data ? *data : engine::Json::object());
    } else {
      wnd = stack().pushWnd<T>();
    }
    wnd->setDelegate(delegate);
    frames(1);
    return wnd;
  }
  static Widget* widget(const UIWndBase& wnd, const std::string& name) {
    return engine::ui::findWidget<Widget>(wnd.getRoot().get(), name);
  }

  TableSide m_table;
  std::string m_folder;
};

// --- menu ---------------------------------------------------------------------------------------

TEST_F(RoomMenuWindowsTest, EachMenuPickClosesTheMenuThenReachesTheDelegate) {
  struct Case {
    const char* widget;
    std::vector<std::string> calls;
    bool opensSettings;
  };
  // Each entry of the menu has a button and a label, and both must do the same. `pan_menu` stands
  // for a tap beside the entries: the menu closes and the table hears nothing.
  const Case cases[] = {
      {"btn_setting", {}, true},          {"lab_setting", {}, true},
      {"btn_tuoguan", {"requestTuoguan(1)"}, false}, {"lab_tuoguan", {"requestTuoguan(1)"}, false},
      {"btn_back", {"keyBack"}, false},   {"lab_back", {"keyBack"}, false},
      {"pan_menu", {}, false},
  };
  for (const Case& c : cases) {
    m_table.calls.clear();
    auto menu = open<RoomMenuView>(&m_table);
    // Reading the count also resets it, so this drops whatever sounded before the tap and the
    // check below sees the tap alone.
    clicks();
    tap(*widget(*menu, c.widget));
    EXPECT_EQ(stack().getWnd<RoomMenuView>(), nullptr) << c.widget;
    EXPECT_EQ(m_table.calls, c.calls) << c.widget;
    EXPECT_EQ(clicks(), 1) << c.widget;
    auto settings = stack().getWnd<RoomSettingView>();
    EXPECT_EQ(settings != nullptr, c.opensSettings) << c.widget;
    // The settings get the menu's delegate: music on plays through it.
    if (settings) {
      EXPECT_EQ(settings->getDelegate(), &m_table);
    }
    // The settings opened by the first two cases are still on the stack. Left there, the next case
    // would find them and seem to have opened them.
    stack().popAllWnd();
    frames(1);
  }
}

TEST_F(RoomMenuWindowsTest, AMenuWithoutATableDelegateStillCloses) {
  // A delegate with none of the table's operations: the pick has nobody to go to, yet the menu
  // must not stay open.
  SocketProcesserDelegate plain;
  auto menu = open<RoomMenuView>(&plain);
  tap(*widget(*menu, "btn_tuoguan"));
  EXPECT_EQ(stack().getWnd<RoomMenuView>(), nullptr);
  EXPECT_TRUE(m_table.calls.empty());
}

// --- settings -----------------------------------------------------------------------------------

// A switch's state as it shows: background picture, and which knob is up.
std::string shown(const UIWndBase& wnd, const std::string& name) {
  auto* image = engine::ui::findWidget<engine::ui::ImageView>(wnd.getRoot().get(), name);
  // A word and not a crash, so a missing switch shows up in the failed comparison.
  if (!image) return "missing";
  const bool on = image->getShownImage() == RoomSettingView::kOnBackground;
  const bool seek1 = engine::ui::findWidget<Widget>(image, "seek1")->isVisible();
  const bool seek2 = engine::ui::findWidget<Widget>(image, "seek2")->isVisible();
  // Background and both knobs have to agree. An "on" background with `seek2` still up gives
  // "mixed", which catches a switch that was only half redrawn.
  if (on && seek1 && !seek2) return "on";
  if (!on && !seek1 && seek2) return "off";
  return "mixed";
}
// Which choice of the radio pair shows its mark.
std::string chosen(const UIWndBase& wnd) {
  // Both choices have a child named `img_sel`, so it is looked up by path under its own parent.
  const bool vesk = engine::ui::findWidget<Widget>(wnd.getRoot().get(), "check_vesk/img_sel")->isVisible();
  const bool normal = engine::ui::findWidget<Widget>(wnd.getRoot().get(), "check_normal/img_sel")->isVisible();
  // Both marks up, or none, is "mixed"; a plain look at one of them would miss that.
  return vesk && !normal ? "vesk" : !vesk && normal ? "normal" : "mixed";
}

TEST_F(RoomMenuWindowsTest, SettingsShowTheRunningGamesStoredStates) {
  // The states are stored before the window opens, since what is tested is how it first shows
  // them. The hall's music switch is off too, but `img_music` must still be "on": it follows the
  // game's own music switch, which is not touched here.
  kSettingInfo().setGameDubStatus("rizirave", false);
  kSettingInfo().setGameSoundStatus("rizirave", false);
  kSettingInfo().setGameVeskDubStatus("rizirave", false);
  kSettingInfo().setMusicStatus(false);
  // Another game's switches are its own.
  kSettingInfo().setGameDubStatus("doziriruzid", true);
  auto wnd = open<RoomSettingView>(&m_table);
  EXPECT_EQ(shown(*wnd, "img_shake"), "off");
  EXPECT_EQ(shown(*wnd, "img_music"), "on");
  EXPECT_EQ(shown(*wnd, "img_effect"), "off");
  EXPECT_EQ(chosen(*wnd), "normal");
}

TEST_F(RoomMenuWindowsTest, ASwitchTapFlipsItAndStoresIt) {
  auto wnd = open<RoomSettingView>(&m_table);
  // The switches start on, so the first tap turns one off. `img_shake` is stored as the dub status
  // and `img_effect` as the sound status; the names of widget and setting do not match.
  tap(*widget(*wnd, "img_shake"));
  EXPECT_EQ(shown(*wnd, "img_shake"), "off");
  EXPECT_FALSE(kSettingInfo().getGameDubStatus("rizirave"));
  tap(*widget(*wnd, "img_effect"));
  EXPECT_EQ(shown(*wnd, "img_effect"), "off");
  EXPECT_FALSE(kSettingInfo().getGameSoundStatus("rizirave"));
  tap(*widget(*wnd, "img_shake"));
  EXPECT_EQ(shown(*wnd, "img_shake"), "on");
  EXPECT_TRUE(kSettingInfo().getGameDubStatus("rizirave"));
  // These two switches are only stored: the table is not called and the window stays open for the
  // next tap.
  EXPECT_TRUE(m_table.calls.empty());
  EXPECT_EQ(stack().getWnd<RoomSettingView>(), wnd);
}

TEST_F(RoomMenuWindowsTest, MusicOffStopsAndFreesTheMusicMusicOnAsksTheTable) {
  // Music has to be playing first, or the check that it stopped would hold without the window
  // doing anything.
  m_audio->playBackgroundMusic("games/common/mj/mjsound/bgMusic.mp3");
  auto wnd = open<RoomSettingView>(&m_table);
  // Forgets the calls made so far, the start of the music among them, so the loop below sees only
  // what the tap caused.
  m_audio->clearCalls();
  tap(*widget(*wnd, "img_music"));
  EXPECT_EQ(shown(*wnd, "img_music"), "off");
  EXPECT_FALSE(kSettingInfo().getGameMusicStatus("rizirave"));
  EXPECT_TRUE(kSettingInfo().getMusicStatus()) << "the hall's music switch is another";
  bool stoppedAndFreed = false;
  // `&&` binds before `|=`: one call must be both a stop and have its flag set. A stop without the
  // flag does not count.
  for (const auto& call : m_audio->calls()) stoppedAndFreed |= call.op == engine::AudioOp::StopMusic && call.flag;
  EXPECT_TRUE(stoppedAndFreed);
  EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(m_table.calls.empty());

  // The window does not start the music itself. It stores the switch and asks the table through
  // `playBgMusic`, as the table knows what to play.
  tap(*widget(*wnd, "img_music"));
  EXPECT_EQ(shown(*wnd, "img_music"), "on");
  EXPECT_TRUE(kSettingInfo().getGameMusicStatus("rizirave"));
  EXPECT_EQ(m_table.calls, std::vector<std::string>{"playBgMusic"});

  // A delegate without the music operation: the switch still flips.
  SocketProcesserDelegate plain;
  // Two taps go off and on again. The on tap has no `playBgMusic` to call, so the first delegate's
  // list stays at one entry while the switch ends up on.
  wnd->setDelegate(&plain);
  tap(*widget(*wnd, "img_music"));
  tap(*widget(*wnd, "img_music"));
  EXPECT_EQ(shown(*wnd, "img_music"), "on");
  EXPECT_EQ(m_table.calls.size(), 1u);
}

TEST_F(RoomMenuWindowsTest, TheRadioPairChangesOnlyOnTheOtherChoice) {
  // Starts on "vesk", so the first step taps the choice already made and must leave it. The steps
  // then go to "normal", tap it again, and return, which covers a change and a repeat on each
  // side.
  kSettingInfo().setGameVeskDubStatus("rizirave", true);
  auto wnd = open<RoomSettingView>(&m_table);
  clicks();
  struct Step {
    const char* tapped;
    const char* after;
  };
  for (Step s : {Step{"check_vesk", "vesk"}, Step{"check_normal", "normal"}, Step{"check_normal", "normal"},
                 Step{"check_vesk", "vesk"}}) {
    tap(*widget(*wnd, s.tapped));
    EXPECT_EQ(chosen(*wnd), s.after) << s.tapped;
    EXPECT_EQ(kSettingInfo().getGameVeskDubStatus("rizirave"), std::string(s.after) == "vesk") << s.tapped;
  }
  // Four taps, four clicks: a tap that changes nothing still sounds.
  EXPECT_EQ(clicks(), 4);
}

TEST_F(RoomMenuWindowsTest, SettingsCloseByTheButtonOrTheBackdropNotByThePanel) {
  for (const char* closer : {"btn_close", "root"}) {
    auto wnd = open<RoomSettingView>(&m_table);
    if (std::string(closer) == "root") {
      // The backdrop is touched near a corner of the screen, outside the panel, since the panel
      // lies over the rest of it.
      tapAt({5, 5});
    } else {
      tap(*widget(*wnd, closer));
    }
    EXPECT_EQ(stack().getWnd<RoomSettingView>(), nullptr) << closer;
  }
  auto wnd = open<RoomSettingView>(&m_table);
  // The title is part of the panel: a touch there must not fall through to the backdrop and close
  // the window.
  tap(*widget(*wnd, "lab_title"));
  EXPECT_EQ(stack().getWnd<RoomSettingView>(), wnd);
}

// --- charge prompt ------------------------------------------------------------------------------

TEST(RoomChargeViewBeans, TheFirstBeanPairOfTheItemText) {
  struct Case {
    const char* trI;
    std::optional<std::string> beans;
  };
  // The text is a comma-separated list of id:count pairs, and beans have the id 10001.
  // "10002:5,10001:300" skips the first pair and gives "300"; of two bean pairs the first wins. An
  // entry without a colon is passed over, and 100011 is no match although it begins with 10001.
  const Case cases[] = {{"10001:60000", "60000"},       {"10002:5,10001:300", "300"},
                        {"bad,10001:7,10001:8", "7"},   {"10001", std::nullopt},
                        {"", std::nullopt},             {"100011:5,10002:1", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(RoomChargeView::beansOf(c.trI), c.beans) << c.trI;
}

class RoomChargeViewTest : public RoomMenuWindowsTest {
 protected:
  void SetUp() override {
    RoomMenuWindowsTest::SetUp();
    // Two items to choose from. Item 7 costs 6 and has its beans in the second pair, so a prompt
    // showing the wrong item or the wrong pair shows other numbers.
    kChargeListInfo().setChargeList(engine::Json::array(
        {{{"Id", 5}, {"pa0", 1}, {"trI", "10001:10000"}}, {{"Id", 7}, {"pa0", 6}, {"trI", "10002:5,10001:60000"}}}));
  }
  std::shared_ptr<RoomChargeView> openCharge(engine::Json data) {
    // Item 7 unless the test names another. `data` is this function's own copy, so the caller's
    // cases stay as written, and its address is needed only during `open`.
    if (!data.contains("chargeId")) data["chargeId"] = 7;
    return open<RoomChargeView>(&m_table, &data);
  }
  bool isOpen() const { return stack().getWnd<RoomChargeView>() != nullptr; }
};

TEST_F(RoomChargeViewTest, ShowsTheItemsPriceAndBeansInEitherLayout) {
  // Both layouts must have the same widget names, since the same lookups run on each. Item 7 gives
  // "6元" from its price and "60000d" from its bean pair.
  for (bool landscape : {false, true}) {
    auto wnd = openCharge({{"landScape", landscape}});
    EXPECT_EQ(wnd->getUIConfig(), landscape ? "hall/room_charge_l" : "hall/room_charge");
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(widget(*wnd, "btn_charge"))->getTitleText(), "6元");
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(widget(*wnd, "bl_coin"))->getString(), "60000d");
    stack().popAllWnd();
    frames(1);
  }
}

TEST_F(RoomChargeViewTest, DecliningLeavesTheRoomOnlyWhenAskedTo) {
  struct Case {
    engine::Json data;
    const char* closer;
    bool exits;
  };
  // The closing touch is varied along with the data: only `notChargeExit` decides whether the room
  // is left, and button and backdrop count alike as declining.
  const Case cases[] = {
      {{{"notChargeExit", true}}, "btn_close", true},
      {{{"notChargeExit", true}}, "root", true},
      // No relief service: offering it first changes nothing.
      {{{"notChargeExit", true}, {"chargeFirst", true}}, "btn_close", true},
      {{{"chargeFirst", true}}, "btn_close", false},
      {engine::Json::object(), "root", false},
  };
  for (const Case& c : cases) {
    m_table.calls.clear();
    auto wnd = openCharge(c.data);
    if (std::string(c.closer) == "root") {
      tapAt({5, 5});
    } else {
      tap(*widget(*wnd, c.closer));
    }
    EXPECT_FALSE(isOpen()) << c.data.dump();
    EXPECT_EQ(m_table.calls, c.exits ? std::vector<std::string>{"requestExitRoom"} : std::vector<std::string>{})
        << c.data.dump();
  }
}

TEST_F(RoomChargeViewTest, OnIosTheChargeButtonBuysFromTheStore) {
  setDevicePlatform(DevicePlatform::IOS);
  auto wnd = openCharge({{"notChargeExit", true}});
  clicks();
  tap(*widget(*wnd, "btn_charge"));
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(LoadingView::getInstance().getVisible());
  EXPECT_EQ(LoadingView::getInstance().getText(), "正在获取支付信息,请稍后...");
  // Checked before the list is indexed; it also shows that one tap orders once.
  ASSERT_EQ(hostCommands(1010).size(), 1u);
  const engine::Json command = hostCommands(1010)[0];
  EXPECT_EQ(command.value("type", 0), 4);
  // The item's id goes out as text, "7", and not as a number.
  EXPECT_EQ(command.value("product", ""), "7");
  EXPECT_FALSE(isOpen());
  // The window is off the stack by now; `wnd` keeps the object alive so that the item being bought
  // can still be read.
  EXPECT_EQ(wnd->getBuyingId(), 7);
  // `notChargeExit` was set, but closing because of a purchase is not declining, so the player
  // stays in the room.
  EXPECT_TRUE(m_table.calls.empty());
}

TEST_F(RoomChargeViewTest, ElsewhereTheChargeButtonNeedsAnOpenPayWay) {
  auto wnd = openCharge({});
  // Three states of the pay ways in turn: never set, set but empty, one entry. In the first two
  // the window stays and no store command goes out; only the third closes it and notes item 7.
  tap(*widget(*wnd, "btn_charge"));
  EXPECT_TRUE(isOpen()) << "no open list";
  kChargeListInfo().setOpenChargeList(engine::Json::array());
  tap(*widget(*wnd, "btn_charge"));
  EXPECT_TRUE(isOpen()) << "an empty open list";
  EXPECT_TRUE(hostCommands(1010).empty());
  kChargeListInfo().setOpenChargeList(engine::Json::array({{{"id", 1}}}));
  tap(*widget(*wnd, "btn_charge"));
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(wnd->getBuyingId(), 7);
}

TEST_F(RoomChargeViewTest, TheOtherAmountButtonCloses) {
  auto wnd = openCharge({{"notChargeExit", true}});
  // `notChargeExit` is set on purpose: this button closes the window too, but without leaving the
  // room, unlike `btn_close`.
  tap(*widget(*wnd, "btn_other"));
  EXPECT_FALSE(isOpen());
  EXPECT_TRUE(m_table.calls.empty());
}

TEST_F(RoomChargeViewTest, TheOrderRequestCarriesTheItemThePayWayAndTheEnvironment) {
  // The order goes over the socket, so there must be a server to receive it.
  connectPeer();
  // The environment is set before the purchase and comes back in the order: 10007 as `gaI` and 55
  // as `roI`. The other parts come from the window, item 7 as `stID`, and from the argument of
  // `getOrder`, 2 as `buW`.
  kChargeListInfo().setChargeEnvironment(ChargeListInfo::RECHARGE_PATH_BREAK, 10007, 55);
  kChargeListInfo().setOpenChargeList(engine::Json::array({{{"id", 1}}}));
  auto wnd = openCharge({});
  tap(*widget(*wnd, "btn_charge"));
  // Called by hand in place of a choice of pay way. The tap above has closed the window, and `wnd`
  // still holds it.
  wnd->getOrder(2);
  ASSERT_TRUE(waitReceived(HallSocketCmd::CODE_SEND_GETORDER, 1));
  EXPECT_EQ(received(HallSocketCmd::CODE_SEND_GETORDER)[0],
            (engine::Json{{"stID", 7}, {"buW", 2}, {"gaI", 10007}, {"roI", 55}, {"paW", 3}}));
}

TEST_F(RoomChargeViewTest, TheBeanRoomEntryOpensItForTooFewBeans) {
  GameModule fake;
  fake.loadGameConfig = [] { return true; };
  GameModuleRegistry::getInstance().registerGame("rizirave", std::move(fake));
  kGameManager().setGameListInfo(engine::Json::array({{{"Id", 10007}, {"le", 1}, {"clP", "rizirave"}}}));
  kGameManager().setRoomListInfo(10007, engine::Json::array({{{"id", 5}, {"ty", 2}, {"thM", 50000}, {"thM0", -1}, {"ta", 0}}}));
  // Both lists and the module must be in place before this call. No window is opened by the test
  // itself: the prompt has to come from the entry.
  kGameManager().enterGame(10007, 5);
  auto prompt = stack().getWnd<RoomChargeView>();
  ASSERT_NE(prompt, nullptr);
  // Item 7 brings 60000 beans, above the room's 50000, while item 5 brings only 10000.
  // `notChargeExit` is absent, as the player is not in a room yet.
  EXPECT_EQ(prompt->getData(), (engine::Json{{"chargeId", 7}, {"chargeFirst", true}}));
  EXPECT_EQ(prompt->getUIConfig(), "hall/room_charge");
  EXPECT_EQ(dynamic_cast<engine::ui::Text*>(widget(*prompt, "bl_coin"))->getString(), "60000d");
  EXPECT_EQ(kChargeListInfo().getChargePath(), ChargeListInfo::RECHARGE_PATH_FAST);
}

}  // namespace
}  // namespace app::test
