/*
 * Opens the settings dialog on a table scene, taps its switches through the event dispatcher and
 * checks the result in the switch, in the stored setting, and in the recorded audio calls or the
 * loaded voice table. The fixture's helpers carry most tests: one opens the dialog, one taps, one
 * drains the audio record. The settings and the voice table are shared global state, so a test
 * clears the record or the table before the tap it wants to judge. Which proxy is installed, and
 * which game folder is reported, must be settled before the dialog opens.
 */
#include "app/games/rizirave/mediator/game/dialog/SetDialog.h"

#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/data/SettingInfo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Menu.h"
#include "engine/ui/LayoutLoader.h"
#include "TableSceneTest.h"

#include <algorithm>

namespace app::rizirave {
namespace {

class SetDialogTest : public test::TableSceneTest {
 protected:
  // The one-tap test installs a source that captures its local string by reference. That string is
  // gone once the test body returns, so the source is replaced before the rest of the teardown
  // runs.
  void TearDown() override {
    SettingInfo::setGameFolderSource({});
    Sound::reset();
    TableSceneTest::TearDown();
  }
  // The dialog gets whichever proxy is installed at this moment, so a test that wants another one
  // installs it first. It must be in the scene before a tap can reach it.
  std::shared_ptr<SetDialog> open() {
    auto dialog = SetDialog::create(MjProxy::getInstance());
    m_scene->addChild(dialog);
    return dialog;
  }
  // A tap as the player makes it: down and up on the widget's centre.
  void tap(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 p = node.convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2});
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    dispatcher.dispatchTouchBegan(1, p);
    // Touch down and touch up each get a frame of their own, so the widget goes through a pressed
    // state as with a real finger.
    engine::Director::getInstance().stepFrames(1);
    dispatcher.dispatchTouchEnded(1, p);
    engine::Director::getInstance().stepFrames(1);
  }
  // Draining, not peeking: the record is cleared, so each call returns just the operations since
  // the one before it. Calling it and ignoring the result discards what has piled up.
  std::vector<engine::AudioOp> ops() {
    std::vector<engine::AudioOp> seen;
    for (const auto& call : m_audio->calls()) seen.push_back(call.op);
    m_audio->clearCalls();
    return seen;
  }
  static bool has(const std::vector<engine::AudioOp>& ops, engine::AudioOp op) {
    return std::find(ops.begin(), ops.end(), op) != ops.end();
  }
  // Mandarin rows are told by the p_ in the file stem, as in man/wan/p_3 against man/wan/3 for the
  // dialect. The stem is searched, not the key, which is the same in both languages.
  static bool mandarinLoaded() {
    return std::any_of(_gameAudioEffectCfg.begin(), _gameAudioEffectCfg.end(),
                       [](const auto& row) { return row.second.find("p_") != std::string::npos; });
  }
};

// Nothing is stored beforehand, so the states seen here are the defaults of the settings.
TEST_F(SetDialogTest, AFirstStartShowsMusicEffectsAndDialectOnAndOneTapOff) {
  auto dialog = open();
  EXPECT_TRUE(SetDialog::isOn(dialog->getSwitch(SetDialog::kMusic)));
  EXPECT_TRUE(SetDialog::isOn(dialog->getSwitch(SetDialog::kSound)));
  EXPECT_TRUE(SetDialog::isOn(dialog->getSwitch(SetDialog::kDialect)));
  EXPECT_FALSE(SetDialog::isOn(dialog->getSwitch(SetDialog::kSingle)));
  // Each switch stands right of its caption, at its height.
  auto* panel = engine::ui::findWidget<engine::ui::Widget>(dialog.get(), "Pan_bg");
  ASSERT_NE(panel, nullptr);
  // The offset is added to the caption's own x: a music caption at 100 puts its switch at 330. The
  // one-tap caption has the larger offset, 260.
  for (auto [which, caption, offset] : {std::tuple{SetDialog::kMusic, "Lab_music", 230.0f},
                                        std::tuple{SetDialog::kSingle, "Lab_single_click", 260.0f}}) {
    auto* label = engine::ui::findWidget<engine::ui::Widget>(panel, caption);
    ASSERT_NE(label, nullptr) << caption;
    EXPECT_FLOAT_EQ(dialog->getSwitch(which)->getPositionX(), label->getPositionX() + offset) << caption;
    EXPECT_FLOAT_EQ(dialog->getSwitch(which)->getPositionY(), label->getPositionY()) << caption;
  }
}

TEST_F(SetDialogTest, OpeningAppliesTheStoredMusicAndEffectStates) {
  // Music is started and paused first so that opening the dialog has something to resume. Clearing
  // the record then leaves only the dialog's own calls to check.
  m_audio->playBackgroundMusic(CommonSound::kMusicFile, true);
  m_audio->pauseBackgroundMusic();
  m_audio->clearCalls();
  auto dialog = open();
  auto seen = ops();
  EXPECT_TRUE(has(seen, engine::AudioOp::ResumeMusic));
  EXPECT_TRUE(has(seen, engine::AudioOp::ResumeAllEffects));
  dialog->removeFromParent();

  // The settings are changed directly, without a tap, so the pause and the stop can only come from
  // opening the dialog again.
  kSettingInfo().setMusicStatus(false);
  kSettingInfo().setSoundStatus(false);
  dialog = open();
  seen = ops();
  EXPECT_TRUE(has(seen, engine::AudioOp::PauseMusic));
  EXPECT_TRUE(has(seen, engine::AudioOp::StopAllEffects));
  EXPECT_FALSE(SetDialog::isOn(dialog->getSwitch(SetDialog::kMusic)));
}

TEST_F(SetDialogTest, ATapFlipsTheSwitchAppliesAndStoresIt) {
  auto dialog = open();
  // Drops the operations recorded while opening, which include a resume, so the checks below see
  // what the taps cause.
  ops();
  tap(*dialog->getSwitch(SetDialog::kMusic));
  EXPECT_FALSE(SetDialog::isOn(dialog->getSwitch(SetDialog::kMusic)));
  EXPECT_FALSE(kSettingInfo().getMusicStatus());
  EXPECT_TRUE(has(ops(), engine::AudioOp::PauseMusic));
  tap(*dialog->getSwitch(SetDialog::kMusic));
  EXPECT_TRUE(kSettingInfo().getMusicStatus());
  EXPECT_TRUE(has(ops(), engine::AudioOp::ResumeMusic));

  tap(*dialog->getSwitch(SetDialog::kSound));
  EXPECT_FALSE(kSettingInfo().getSoundStatus());
  EXPECT_TRUE(has(ops(), engine::AudioOp::StopAllEffects));
  tap(*dialog->getSwitch(SetDialog::kSound));
  EXPECT_TRUE(kSettingInfo().getSoundStatus());
  EXPECT_TRUE(has(ops(), engine::AudioOp::ResumeAllEffects));
}

TEST_F(SetDialogTest, TheDialectSwitchReloadsTheVoicesEachWay) {
  auto dialog = open();
  // Emptying the table makes a reload visible: rows can be there after the tap only if the tap
  // loaded them. The dialect starts on, so the first tap goes to Mandarin.
  _gameAudioEffectCfg.clear();
  tap(*dialog->getSwitch(SetDialog::kDialect));
  EXPECT_FALSE(kSettingInfo().getGameDialectStatus());
  EXPECT_FALSE(_gameAudioEffectCfg.empty()) << "reloaded for Mandarin";
  EXPECT_TRUE(mandarinLoaded());
  _gameAudioEffectCfg.clear();
  tap(*dialog->getSwitch(SetDialog::kDialect));
  EXPECT_TRUE(kSettingInfo().getGameDialectStatus());
  EXPECT_FALSE(_gameAudioEffectCfg.empty()) << "reloaded for the dialect";
  EXPECT_FALSE(mandarinLoaded());
}

TEST_F(SetDialogTest, TheChangzhouStoreOnlyStoresTheDialect) {
  // The proxy has to be swapped before the dialog opens. With this one the setting changes but the
  // emptied table stays empty; its voice scheme holds both languages in one table and reads the
  // setting at each pick.
  MjProxy::releaseInstance();
  MjProxy::install(std::make_shared<doziriruzid::MjProxy>());
  auto dialog = open();
  _gameAudioEffectCfg.clear();
  tap(*dialog->getSwitch(SetDialog::kDialect));
  EXPECT_FALSE(kSettingInfo().getGameDialectStatus());
  EXPECT_TRUE(_gameAudioEffectCfg.empty());
}

TEST_F(SetDialogTest, TheOneTapSettingIsKeptPerGameFolder) {
  std::string folder = "rizirave";
  // Captured by reference, so assigning to folder further down changes the answer without
  // installing a new source.
  SettingInfo::setGameFolderSource([&folder] { return folder; });
  auto dialog = open();
  tap(*dialog->getSwitch(SetDialog::kSingle));
  // The key is the folder name joined directly to the setting name, here riziravesingle_status.
  // The default is false, so only a stored true can pass.
  EXPECT_TRUE(m_scratch.store().getBoolForKey("rizirave" "single_status", false));
  EXPECT_FALSE(m_scratch.store().getBoolForKey("doziriruzid" "single_status", false));
  dialog->removeFromParent();

  folder = "doziriruzid";
  dialog = open();
  EXPECT_FALSE(SetDialog::isOn(dialog->getSwitch(SetDialog::kSingle)));
  tap(*dialog->getSwitch(SetDialog::kSingle));
  tap(*dialog->getSwitch(SetDialog::kSingle));
  // The default is true here, so a missing value would fail: the second tap must really have
  // written false. The other folder's true must survive both taps.
  EXPECT_FALSE(m_scratch.store().getBoolForKey("doziriruzid" "single_status", true));
  EXPECT_TRUE(m_scratch.store().getBoolForKey("rizirave" "single_status", false));
}

TEST_F(SetDialogTest, CloseAndTheBackgroundRemoveTheDialogThenTheClickSounds) {
  auto dialog = open();
  // Discards the effects heard so far, so the count of one below belongs to the close button
  // alone.
  effects();
  tap(*engine::ui::findWidget<engine::ui::Widget>(dialog.get(), "Btn_close"));
  EXPECT_EQ(dialog->getParent(), nullptr);
  auto played = effects();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_NE(played[0].find("anniu"), std::string::npos) << played[0];

  // A tap on the panel keeps it, one on the dimmed background closes it.
  dialog = open();
  tap(*engine::ui::findWidget<engine::ui::Widget>(dialog.get(), "Pan_bg"));
  EXPECT_EQ(dialog->getParent(), m_scene.get());
  // The background is hit by a raw point near the corner, because the tap helper aims at a
  // widget's centre and the centre is covered by the panel.
  engine::Director::getInstance().getEventDispatcher().dispatchTouchBegan(1, {20, 20});
  engine::Director::getInstance().stepFrames(1);
  engine::Director::getInstance().getEventDispatcher().dispatchTouchEnded(1, {20, 20});
  engine::Director::getInstance().stepFrames(1);
  EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace
}  // namespace app::rizirave
