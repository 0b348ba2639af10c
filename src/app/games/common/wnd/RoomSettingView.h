#pragma once
// The running game's own audio switches, on the layout "hall/setting": spoken chat phrases
// (`img_shake`), music (`img_music`), sound effects (`img_effect`), and the second voice choice
// as a radio pair (`check_vesk` on, `check_normal` off). All four are read from the settings of
// the running game's audio folder when the window opens and written back at each change.
//
// A switch shows its state with its background and two knobs: on, "check_bg1.png" with `seek1`
// shown and `seek2` hidden; off, "check_bg0.png" with `seek1` hidden and `seek2` shown. A tap
// flips it. Music off stops the background music and frees it; music on asks the delegate to
// play it (playBgMusic). The radio pair shows its choice by the `img_sel` of the chosen one; a
// tap on the choice already made changes nothing. `btn_close` and the backdrop `root` close.
// Each acts on touch end and plays the button sound "btn" first.
#include "app/hall/common/UIWndBase.h"

namespace app {

// What the settings' delegate may offer.
class RoomSettingTarget {
 public:
  virtual ~RoomSettingTarget() = default;
  // Starts the table's background music.
  virtual void playBgMusic() = 0;
};

class RoomSettingView : public UIWndBase {
 public:
  static constexpr const char* kClassName = "RoomSettingView";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/setting";
  static constexpr const char* kOnBackground = "hall/gameCommon/setting/check_bg1.png";
  static constexpr const char* kOffBackground = "hall/gameCommon/setting/check_bg0.png";

  RoomSettingView();

  void onInit() override;
  void onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

  // What the switches show.
  bool getDub() const { return m_dub; }
  bool getMusic() const { return m_music; }
  bool getEffect() const { return m_effect; }
  bool getVeskDub() const { return m_veskDub; }

 private:
  void setDub(bool on);
  void setMusic(bool on);
  void setEffect(bool on);
  void setVeskDub(bool on);
  static void showSwitch(engine::ui::Widget* image, bool on);

  bool m_dub = true;
  bool m_music = true;
  bool m_effect = true;
  bool m_veskDub = true;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Widget* m_btnClose = nullptr;
  engine::ui::Widget* m_imgShake = nullptr;
  engine::ui::Widget* m_imgMusic = nullptr;
  engine::ui::Widget* m_imgEffect = nullptr;
  engine::ui::Widget* m_checkVesk = nullptr;
  engine::ui::Widget* m_checkNormal = nullptr;
};

}  // namespace app
