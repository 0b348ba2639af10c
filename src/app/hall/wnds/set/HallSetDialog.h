#pragma once
// The settings dialog: music and effect switches with their volume sliders, the voice language
// (Mandarin or dialect), the switch that keeps other players' voice messages from playing by
// themselves, the version, and the exit button of its mode.
//
// Modes (the window data): 1 in the hall (layout hall/set_dialog_hall; exit "退出游戏" closes
// the connection and brings back the login window without the automatic login), 2 at the
// table (hall/set_dialog_game; exit "解散牌桌" pops the dialog and proposes to dismiss the
// table with 22020 {usI, re 1, niN, isF 0}).
//
// Every change is stored at once and applied to the audio engine:
//   music switch on    (game mode: music starts) music_status true,  slider and value 100, volume 1
//   music switch off   music stops,               music_status false, slider and value 0,   volume 0
//   sound switch on    effects resume,            sound_status true,  slider and value 100, volume 1
//   sound switch off   effects stop,              sound_status false, slider and value 0,   volume 0
//   a slider at 0 turns its switch off (the music pauses), above 0 on (game mode: the music
//   starts); then its value p is stored and the volume set to p / 100.
// The two language items always show opposite states; a tap on either switches the choice,
// stores "dialect_status" as the dialect item's state and tells the delegate, when it can take
// it, `setSoundLanguage(2)` for the dialect and 1 for Mandarin.
//
// The switches are two-state toggle items made here and placed where the layout's
// placeholders stand; index 1 is "on".
#include <memory>

#include "app/hall/common/UIWndBase.h"
#include "app/hall/wnds/set/SoundLanguageTarget.h"

namespace engine {
class MenuItemToggle;
}
namespace engine::ui {
class Slider;
}

namespace app {

class HallSetDialog : public UIWndBase {
 public:
  static constexpr const char* kClassName = "HallSetDialog";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kHallLayout = "hall/set_dialog_hall";
  static constexpr const char* kGameLayout = "hall/set_dialog_game";
  static constexpr const char* kBgMusic = "games/common/mj/mjsound/bgMusic.mp3";
  static constexpr int kHallMode = 1;
  static constexpr int kGameMode = 2;

  explicit HallSetDialog(int mode = kHallMode);

  void onInit() override;

  // The controls' actions, after the switch has changed its state.
  void onMusicSwitch();
  void onSoundSwitch();
  void onSoundSlider(int percent);
  void onMusicSlider(int percent);
  void onLanguageItem(bool dialectTapped);
  void onVoiceSwitch();
  void onExit();

  int getMode() const { return m_mode; }
  engine::MenuItemToggle* getMusicSwitch() const { return m_music.get(); }
  engine::MenuItemToggle* getSoundSwitch() const { return m_sound.get(); }
  engine::MenuItemToggle* getNormalItem() const { return m_normal.get(); }
  engine::MenuItemToggle* getDialectItem() const { return m_dialect.get(); }
  engine::MenuItemToggle* getVoiceSwitch() const { return m_voice.get(); }
  engine::ui::Slider* getSoundSlider() const { return m_soundSlider; }
  engine::ui::Slider* getMusicSlider() const { return m_musicSlider; }

  // The dialect's name for a configuration's game id; absent keeps the layout's text.
  static std::optional<std::string> dialectName(std::optional<std::int64_t> gameId);

 private:
  std::shared_ptr<engine::MenuItemToggle> makeSwitch(const std::string& placeholder, const std::string& on,
                                                     const std::string& off, bool isOn,
                                                     std::function<void()> tapped);
  static bool isOn(const engine::MenuItemToggle* item);
  static void setOn(engine::MenuItemToggle* item, bool on);
  void startMusic();

  int m_mode;
  std::shared_ptr<engine::MenuItemToggle> m_music;
  std::shared_ptr<engine::MenuItemToggle> m_sound;
  std::shared_ptr<engine::MenuItemToggle> m_normal;
  std::shared_ptr<engine::MenuItemToggle> m_dialect;
  std::shared_ptr<engine::MenuItemToggle> m_voice;
  engine::ui::Slider* m_soundSlider = nullptr;
  engine::ui::Slider* m_musicSlider = nullptr;
};

}  // namespace app
