/*
 * Runs the window where a player writes feedback, sees the service contacts and opens the FAQ. The
 * constructor puts the window's processor into the socket chain, onInit wires the layout, and
 * onClose takes away both the processor and a pending FAQ opening. The two edit boxes feed
 * feedBack, which hands their texts to the processor and reports the outcome in a toast.
 */
#include "app/hall/more/HallHelp.h"

#include <string>

#include "app/common/DevicePlatform.h"
#include "app/common/config.h"
#include "app/hall/common/ReleaseAction.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/more/DelayedTipsDialog.h"
#include "app/hall/more/HallMoreQuestionContent.h"
#include "app/hall/more/HallMoreSocketProcesser.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace app {

HallHelp::HallHelp() : UIWndBase(kLayout), m_socketProcesser(std::make_shared<HallMoreSocketProcesser>(this)) {
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
}

// After onClose this is a second removal of the same processor, so removeSocketProcesser has to
// accept one it no longer holds.
HallHelp::~HallHelp() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void HallHelp::onInit() {
  for (const char* name : {"Label_title", "Label_online", "Label_phone", "Label_qq", "Label_weixin"}) {
    if (bindWidget<engine::ui::Text>(name)) getWidget(nullptr, name, WidgetOptions{.shadow = true});
  }
  if (auto* qq = bindWidget<engine::ui::Text>("Label_qq")) qq->setString("QQ客服：" + G().SERVICE_QQ);
  if (auto* image = bindWidget<engine::ui::ImageView>("Image_weixin")) image->loadTexture(kWeixinImage);
  // Plain pointers are kept, and they stay null when the layout lacks the field; feedBack then
  // reads the text as empty.
  if (auto* field = bindWidget<engine::ui::TextField>("TextField_title")) m_title = setTextFieldToEditBox(*field).get();
  if (auto* field = bindWidget<engine::ui::TextField>("TextField_content")) {
    m_content = setTextFieldToEditBox(*field).get();
  }
  if (m_content && devicePlatform() == DevicePlatform::IOS) m_content->setPlaceHolder("");
  onRelease(*this, bindWidget<engine::ui::Button>("Button_feedback"), [this] { feedBack(); });
  onRelease(*this, bindWidget<engine::ui::Button>("Button_question"), [this] { moreQuestion(); });
  onRelease(*this, bindWidget<engine::ui::Button>("Button_back"), [this] { keyBack(); });
}

void HallHelp::onClose() {
  // The pending opening is tied to the root, so it is cancelled while the root can still be
  // reached.
  if (getRoot()) DelayedTipsDialog::cancel(*getRoot());
  SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void HallHelp::feedBack() {
  const std::string title = m_title ? m_title->getText() : std::string();
  const std::string content = m_content ? m_content->getText() : std::string();
  if (title.empty()) {
    Toast::getInstance().show(std::string("请输入标题"));
    return;
  }
  if (content.empty()) {
    Toast::getInstance().show(std::string("请输入内容"));
    return;
  }
  if (!m_socketProcesser->sendHelp(title, content)) {
    Toast::getInstance().show(std::string(UserServiceRequest::kOfflineText));
    return;
  }
  Toast::getInstance().show(std::string("反馈成功"));
  // No null check is needed: a missing box gives an empty text, and empty texts have returned
  // above.
  m_title->setText("");
  m_content->setText("");
}

void HallHelp::moreQuestion() {
  if (!getRoot()) return;
  DelayedTipsDialog::open(*getRoot(), kFaqTitle,
                          [] { return std::string(HallMoreQuestionContent::questionContent()); });
}

}  // namespace app
