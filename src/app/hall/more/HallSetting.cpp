#include "app/hall/more/HallSetting.h"

#include <string>

#include "app/common/NativeCall.h"
#include "app/config.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/data/UserHuoBiShengMing.h"
#include "app/hall/data/UserYinSiXieYi.h"
#include "app/hall/more/DelayedTipsDialog.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

HallSetting::HallSetting() : UIWndBase(kLayout) {}

void HallSetting::onRelease(const char* name, void (HallSetting::*action)()) {
  if (auto* widget = bindWidget<engine::ui::Widget>(name)) {
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([this, action](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
      if (type != engine::ui::Widget::TouchEventType::ENDED || !isOpen()) return;
      auto self = shared_from_this();
      (this->*action)();
    });
  }
}

void HallSetting::onInit() {
  for (const char* name : {"Label_title", "Label_sound", "Label_version", "Label_agreement", "Label_yingshixieyi",
                           "Label_huobishengming"}) {
    if (bindWidget<engine::ui::Text>(name)) getWidget(nullptr, name, WidgetOptions{.shadow = true});
  }
  if (auto* version = bindWidget<engine::ui::Text>("Label_version")) version->setString("游戏版本号：" + G().VERSION);
  m_sound = bindWidget<engine::ui::CheckBox>("CheckBox_sound");
  if (m_sound) {
    m_sound->setSelected(kSettingInfo().getSoundStatus());
    m_sound->addEventListener([](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
      kSettingInfo().setSoundStatus(type == engine::ui::CheckBox::EventType::SELECTED);
    });
  }
  onRelease("Button_close", &HallSetting::keyBack);
  onRelease("Button_back", &HallSetting::keyBack);
  onRelease("Label_version", &HallSetting::showVersion);
  onRelease("Label_agreement", &HallSetting::showAgreement);
  onRelease("Label_yingshixieyi", &HallSetting::showYinsixieyi);
  onRelease("Label_huobishengming", &HallSetting::showHuobiShengming);
}

void HallSetting::onClose() {
  if (getRoot()) DelayedTipsDialog::cancel(*getRoot());
}

void HallSetting::showVersion() {
  CommonDialogData data;
  data.type = 1;
  data.content = "游戏版本：" + G().VERSION;
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(data));
}

void HallSetting::showAgreement() {
  NativeCall::getInstance().callNative(engine::Json{{"cmd", NativeCall::CMD_USER_AGREEMENT}});
}

void HallSetting::showYinsixieyi() {
  if (getRoot()) DelayedTipsDialog::open(*getRoot(), "隐私协议", [] { return std::string(UserYinSiXieYi::text()); });
}

void HallSetting::showHuobiShengming() {
  if (getRoot()) {
    DelayedTipsDialog::open(*getRoot(), "货币声明", [] { return std::string(UserHuoBiShengMing::text()); });
  }
}

}  // namespace app
