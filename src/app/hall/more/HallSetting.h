#pragma once
// The older settings window of the help area: the sound switch, the version and the legal texts.
//
//   CheckBox_sound        ticked while "sound_status" is on; a tap turns it off when the box was
//                         ticked and on when it was not (only "sound_status" is written)
//   Label_version         reads "游戏版本号：" + the version; a tap opens the one-button common
//                         dialog "游戏版本：" + the version
//   Label_agreement       native command 1008: the host shows the user agreement
//   Label_yingshixieyi    the privacy policy in the tips dialog "隐私协议" (DelayedTipsDialog)
//   Label_huobishengming  the virtual-currency statement in the tips dialog "货币声明"
//   Button_close, Button_back, the back key: close
// Labels are drawn with a shadow; taps act on release.
#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class CheckBox;
}

namespace app {

class HallSetting : public UIWndBase {
 public:
  static constexpr const char* kClassName = "HallSetting";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall_more_setting";

  HallSetting();

  void onInit() override;
  void onClose() override;

  void showVersion();
  void showAgreement();
  void showYinsixieyi();
  void showHuobiShengming();

  engine::ui::CheckBox* getSoundBox() const { return m_sound; }

 private:
  engine::ui::CheckBox* m_sound = nullptr;
};

}  // namespace app
