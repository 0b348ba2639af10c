/*
 * Binds the settings window to the stored settings and the audio engine, for both the hall and the
 * table. onInit sets the controls from the settings, and from then on each handler updates
 * control, stored value and engine together. A switch and its slider describe one state, so a
 * change to either adjusts the other: off goes with 0, on with anything above. Leaving also
 * depends on the mode, which is fixed at construction.
 */
#include "app/hall/wnds/set/HallSetDialog.h"

#include <nlohmann/json.hpp>

#include "app/common/config.h"
#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/wnds/set/TwoImageToggle.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/main/HallLogin.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace app {

using engine::MenuItemToggle;
using engine::ui::Slider;
using engine::ui::Widget;

namespace {
// The first pair draws the music and sound switches; the second draws the selection marks for
// language and voice.
constexpr const char* kSwitchOn = "hall/friendRoom/set/music_btn.png";
constexpr const char* kSwitchOff = "hall/friendRoom/set/cha.png";
constexpr const char* kSelectOn = "hall/friendRoom/set/select_on.png";
constexpr const char* kSelectOff = "hall/friendRoom/set/select_off.png";

engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }
}  // namespace

// Any mode other than kGameMode is treated as the hall, for the layout and for m_mode alike, so
// later checks meet just two values.
HallSetDialog::HallSetDialog(int mode)
    : UIWndBase(mode == kGameMode ? kGameLayout : kHallLayout), m_mode(mode == kGameMode ? kGameMode : kHallMode) {}

// An id without a dialect yields nullopt, and onInit then leaves the label's layout text as it is.
std::optional<std::string> HallSetDialog::dialectName(std::optional<std::int64_t> gameId) {
  if (gameId == 10007) return std::string("徐州话");
  if (gameId == 10008) return std::string("常州话");
  return std::nullopt;
}

// Index 1 means on because makeSwitch passes the off image first and the on image second; swapping
// those arguments would invert each switch. A null item counts as off.
bool HallSetDialog::isOn(const MenuItemToggle* item) { return item && item->getSelectedIndex() == 1; }

void HallSetDialog::setOn(MenuItemToggle* item, bool on) {
  if (item) item->setSelectedIndex(on ? 1 : 0);
}

// Replaces a layout placeholder with a working toggle: the menu takes the placeholder's position,
// sits one z-step above it, and the placeholder is hidden. Without a placeholder or its parent the
// toggle is still returned, so the state logic keeps working, but it is not put on screen.
std::shared_ptr<MenuItemToggle> HallSetDialog::makeSwitch(const std::string& placeholder, const std::string& on,
                                                         const std::string& off, bool initiallyOn,
                                                         std::function<void()> tapped) {
  // The click effect plays before the handler, so the tap that turns the sound off can still start
  // its click before the handler stops all effects.
  auto toggle = makeTwoImageToggle(off, on, [tapped = std::move(tapped)] {
    SoundManager::playEffect("btn", "hall");
    if (tapped) tapped();
  });
  toggle->setSelectedIndex(initiallyOn ? 1 : 0);
  toggle->setName(placeholder + "_switch");
  auto* holder = bindWidget<Widget>(placeholder);
  if (holder && holder->getParent()) {
    auto menu = engine::Menu::create(toggle);
    menu->setName(placeholder + "_menu");
    menu->setPosition(holder->getPosition());
    holder->getParent()->addChild(menu, holder->getLocalZOrder() + 1);
    holder->setVisible(false);
  }
  return toggle;
}

void HallSetDialog::onInit() {
  SettingInfo& settings = kSettingInfo();
  auto close = [this](Widget*) {
    SoundManager::playEffect("btn", "hall");
    UIManager::getInstance().popWnd(*this);
  };
  if (auto* btn = bindWidget<engine::ui::Button>("close_btn")) btn->addClickEventListener(close);
  if (auto* btn = bindWidget<engine::ui::Button>("exit_btn"))
    btn->addClickEventListener([this](Widget*) {
      SoundManager::playEffect("btn", "hall");
      onExit();
    });
  if (auto* word = bindWidget<engine::ui::Text>("exit_word")) word->setString(m_mode == kGameMode ? "解散牌桌" : "退出游戏");
  if (auto* ver = bindWidget<engine::ui::Text>("Ver")) ver->setString("Ver" + G().VERSION);
  if (auto* label = bindWidget<engine::ui::Text>("native_languge"))
    if (auto name = dialectName(kFriendRoomInfo().getRoomBaseInfo().gameId())) label->setString(*name);
  bindWidget<Widget>("Panel_sound");
  bindWidget<Widget>("Panel_top");

  m_music = makeSwitch("music_btn", kSwitchOn, kSwitchOff, settings.getMusicStatus(), [this] { onMusicSwitch(); });
  const bool soundOn = settings.getSoundStatus();
  m_sound = makeSwitch("sound_btn", kSwitchOn, kSwitchOff, soundOn, [this] { onSoundSwitch(); });
  // Opening the window also brings the engine's effects in line with the stored switch, not just
  // the picture.
  if (soundOn) {
    audio().resumeAllEffects();
  } else {
    audio().stopAllEffects();
  }
  // The two language items start with opposite states, so exactly one is lit; onLanguageItem keeps
  // it that way.
  const bool dialect = settings.getGameDialectStatus();
  m_normal = makeSwitch("normal_languge_img", kSelectOn, kSelectOff, !dialect, [this] { onLanguageItem(false); });
  m_dialect = makeSwitch("native_languge_img", kSelectOn, kSelectOff, dialect, [this] { onLanguageItem(true); });
  m_voice = makeSwitch("music_enable_check", kSelectOn, kSelectOff, settings.getGameVoiceStatus(),
                       [this] { onVoiceSwitch(); });

  m_soundSlider = bindWidget<Slider>("sound_slider");
  m_musicSlider = bindWidget<Slider>("music_slider");
  if (m_soundSlider) {
    // The percent is set before the listener is attached, so restoring the stored value does not
    // pass through onSoundSlider as if the player had moved it.
    m_soundSlider->setPercent(static_cast<int>(settings.getGameSoundValue()));
    m_soundSlider->addEventListener([this](Slider* s, Slider::EventType type) {
      if (type == Slider::EventType::ON_PERCENTAGE_CHANGED) onSoundSlider(s->getPercent());
    });
  }
  if (m_musicSlider) {
    m_musicSlider->setPercent(static_cast<int>(settings.getGameMusicValue()));
    m_musicSlider->addEventListener([this](Slider* s, Slider::EventType type) {
      if (type == Slider::EventType::ON_PERCENTAGE_CHANGED) onMusicSlider(s->getPercent());
    });
  }
}

// Only the table starts music here. In the hall, switching the music on changes the setting,
// slider and volume but starts no track.
void HallSetDialog::startMusic() {
  if (m_mode == kGameMode) audio().playBackgroundMusic(kBgMusic, true);
}

// The toggle has already flipped when this runs, so isOn gives the new state. The switch knows
// only the two ends: turning it on sets 100 and volume 1, whatever the slider showed before it was
// turned off.
void HallSetDialog::onMusicSwitch() {
  SettingInfo& settings = kSettingInfo();
  if (isOn(m_music.get())) {
    startMusic();
    settings.setMusicStatus(true);
    if (m_musicSlider) m_musicSlider->setPercent(100);
    settings.setGameMusicValue(100);
    audio().setBackgroundMusicVolume(1);
  } else {
    audio().stopBackgroundMusic();
    settings.setMusicStatus(false);
    if (m_musicSlider) m_musicSlider->setPercent(0);
    settings.setGameMusicValue(0);
    audio().setBackgroundMusicVolume(0);
  }
}

void HallSetDialog::onSoundSwitch() {
  SettingInfo& settings = kSettingInfo();
  if (isOn(m_sound.get())) {
    audio().resumeAllEffects();
    settings.setSoundStatus(true);
    if (m_soundSlider) m_soundSlider->setPercent(100);
    settings.setGameSoundValue(100);
    audio().setEffectsVolume(1);
  } else {
    audio().stopAllEffects();
    settings.setSoundStatus(false);
    if (m_soundSlider) m_soundSlider->setPercent(0);
    settings.setGameSoundValue(0);
    audio().setEffectsVolume(0);
  }
}

// The switch flips only when the slider crosses zero. With the sound off, moving to 40 turns it
// on, stores 40 and sets the volume to 0.4; moving on to 60 changes only value and volume. The
// handler sets the switch itself instead of going through onSoundSwitch, which would force the
// value to 100.
void HallSetDialog::onSoundSlider(int percent) {
  SettingInfo& settings = kSettingInfo();
  percent = std::clamp(percent, 0, 100);
  if (percent == 0 && isOn(m_sound.get())) {
    setOn(m_sound.get(), false);
    settings.setSoundStatus(false);
  } else if (percent > 0 && !isOn(m_sound.get())) {
    setOn(m_sound.get(), true);
    settings.setSoundStatus(true);
  }
  settings.setGameSoundValue(percent);
  audio().setEffectsVolume(static_cast<float>(percent) / 100.0f);
}

// Follows the same zero rule as onSoundSlider, but also drives playback: reaching 0 pauses the
// track, and leaving 0 goes through startMusic, which plays only at the table.
void HallSetDialog::onMusicSlider(int percent) {
  SettingInfo& settings = kSettingInfo();
  percent = std::clamp(percent, 0, 100);
  if (percent == 0 && isOn(m_music.get())) {
    setOn(m_music.get(), false);
    settings.setMusicStatus(false);
    // The slider pauses the music where the switch stops it.
    audio().pauseBackgroundMusic();
  } else if (percent > 0 && !isOn(m_music.get())) {
    setOn(m_music.get(), true);
    settings.setMusicStatus(true);
    startMusic();
  }
  settings.setGameMusicValue(percent);
  audio().setBackgroundMusicVolume(static_cast<float>(percent) / 100.0f);
}

void HallSetDialog::onLanguageItem(bool dialectTapped) {
  // The tapped item has changed its state; the other takes the opposite one.
  MenuItemToggle* tapped = dialectTapped ? m_dialect.get() : m_normal.get();
  MenuItemToggle* other = dialectTapped ? m_normal.get() : m_dialect.get();
  // Tapping the item that is already lit turns it off and so lights the other one: the pair can be
  // neither both on nor both off, and a tap on either item swaps the language.
  setOn(other, !isOn(tapped));
  const bool dialect = isOn(m_dialect.get());
  kSettingInfo().setGameDialectStatus(dialect);
  // The cast gives null when there is no delegate or it does not take a language; the choice is
  // then only stored. The target expects 2 for the dialect and 1 for the normal language.
  if (auto* target = dynamic_cast<SoundLanguageTarget*>(getDelegate())) target->setSoundLanguage(dialect ? 2 : 1);
}

void HallSetDialog::onVoiceSwitch() { kSettingInfo().setGameVoiceStatus(isOn(m_voice.get())); }

// At the table this closes the window and sends a leave request for the room, keeping the
// connection open. In the hall it closes the socket and replaces the window with the login window.
void HallSetDialog::onExit() {
  if (m_mode == kGameMode) {
    // Popping may release the stack's reference to this window, so a local one keeps it alive
    // until the handler returns.
    auto self = shared_from_this();
    UIManager::getInstance().popWnd(*this);
    SocketManager::getInstance().send(CODE_TYPE_ROOM, HallSocketCmd::CODE_FRIEND_ROOM_LEAVE,
                                      nlohmann::json{{"usI", kUserInfo().getUserId()},
                                                     {"re", 1},
                                                     {"niN", kUserInfo().getUserName()},
                                                     {"isF", 0}});
    return;
  }
  // The connection is closed before the login window is created, so that window does not start on
  // the old session's socket.
  SocketManager::getInstance().closeSocket();
  const nlohmann::json data{{"isExit", true}};
  UIManager::getInstance().replaceWnd<HallLogin>(&data);
}

}  // namespace app
