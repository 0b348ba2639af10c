/*
 * Drives a settings window with a sound switch, the version and links to the legal texts. onInit
 * binds the layout and ties each label to its show method. The two long texts go through
 * DelayedTipsDialog on this window's root, where onClose cancels a pending one, while the
 * agreement is left to the native side. The sound state lives in kSettingInfo, read once in onInit
 * and written when the box changes.
 */
#include "app/hall/more/HallSetting.h"

#include <string>

#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/ReleaseAction.h"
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

void HallSetting::onInit() {
  for (const char* name : {"Label_title", "Label_sound", "Label_version", "Label_agreement", "Label_yingshixieyi",
                           "Label_huobishengming"}) {
    if (bindWidget<engine::ui::Text>(name)) getWidget(nullptr, name, WidgetOptions{.shadow = true});
  }
  if (auto* version = bindWidget<engine::ui::Text>("Label_version")) version->setString("游戏版本号：" + G().VERSION);
  m_sound = bindWidget<engine::ui::CheckBox>("CheckBox_sound");
  if (m_sound) {
    // Set before the listener is added, so showing the stored state does not write it back.
    m_sound->setSelected(kSettingInfo().getSoundStatus());
    m_sound->addEventListener([](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
      kSettingInfo().setSoundStatus(type == engine::ui::CheckBox::EventType::SELECTED);
    });
  }
  for (const char* name : {"Button_close", "Button_back"}) {
    onRelease(*this, bindWidget<engine::ui::Widget>(name), [this] { keyBack(); });
  }
  // These labels were bound as Text above; here they are fetched again as plain widgets to act as
  // buttons.
  onRelease(*this, bindWidget<engine::ui::Widget>("Label_version"), [this] { showVersion(); });
  onRelease(*this, bindWidget<engine::ui::Widget>("Label_agreement"), [this] { showAgreement(); });
  onRelease(*this, bindWidget<engine::ui::Widget>("Label_yingshixieyi"), [this] { showYinsixieyi(); });
  onRelease(*this, bindWidget<engine::ui::Widget>("Label_huobishengming"), [this] { showHuobiShengming(); });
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
  // The lambda captures nothing, so producing the text later does not depend on this window's
  // members.
  if (getRoot()) DelayedTipsDialog::open(*getRoot(), "隐私协议", [] { return std::string(UserYinSiXieYi::text()); });
}

void HallSetting::showHuobiShengming() {
  if (getRoot()) {
    DelayedTipsDialog::open(*getRoot(), "货币声明", [] { return std::string(UserHuoBiShengMing::text()); });
  }
}

}  // namespace app
