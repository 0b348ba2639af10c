#include "app/hall/friendRoom/FriendRoomCode.h"

#include <nlohmann/json.hpp>

#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/friendRoom/FriendRoomScene.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

using engine::ui::Button;
using engine::ui::Text;
using engine::ui::Widget;

FriendRoomCode::FriendRoomCode(const engine::Json* data) : UIWndBase(kLayout, data) {
  m_socketProcesser = std::make_shared<FriendRoomSocketProcesser>(this);
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
  bindSocketCmd(HallSocketCmd::CODE_FRIEND_ROOM_ENTER, [this](const engine::Json& b) { recvRoomEnter(b); });
  bindSocketCmd(HallSocketCmd::CODE_RECV_FRIEND_ROOM_INFO,
                [this](const engine::Json& b) { recvRoomSceneInfo(b); });
}

FriendRoomCode::~FriendRoomCode() {
  // A window that was never shown (or whose close did not run) must not leave its processor in
  // the chain with a dangling delegate.
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void FriendRoomCode::onInit() {
  for (const char* name : {"Label_23", "Label_5"})
    if (auto* label = bindWidget<Text>(name)) label->enableShadow(true);

  if (auto* close = bindWidget<Button>("closeBtn"))
    close->addClickEventListener([this](Widget*) { UIManager::getInstance().popWnd(*this); });
  if (auto* clear = bindWidget<Button>("clearButton"))
    clear->addClickEventListener([this](Widget*) { onClear(); });
  if (auto* back = bindWidget<Button>("backButton"))
    back->addClickEventListener([this](Widget*) { onBackDigit(); });
  for (int digit = 0; digit <= 9; ++digit) {
    if (auto* key = bindWidget<Button>("btn_code" + std::to_string(digit))) {
      key->setTag(digit);
      key->addClickEventListener([this](Widget* sender) { onDigit(sender->getTag()); });
    }
  }

  m_numLabel = bindWidget<Text>("numLabel");
  m_roomLabel = bindWidget<Text>("roomLabel");
  m_panRecord = bindWidget<Widget>("pan_record");

  const std::string stored = kFriendRoomInfo().getSavedNumber();
  if (stored.size() >= kDigits) last_roomNumber = stored;
  if (last_roomNumber && m_roomLabel) {
    m_roomLabel->setString(*last_roomNumber);
    m_roomLabel->setTouchEnabled(true);
    m_roomLabel->addClickEventListener([this](Widget*) { onStoredNumber(); });
  } else if (m_panRecord) {
    m_panRecord->setVisible(false);
  }
  showEntry();
}

void FriendRoomCode::onClose() {
  if (m_socketProcesser) {
    SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
    m_socketProcesser.reset();
  }
}

void FriendRoomCode::showEntry() {
  if (m_numLabel) m_numLabel->setString(m_strNum);
}

void FriendRoomCode::onDigit(int digit) {
  if (digit < 0 || digit > 9) return;
  // A full entry takes no more digits: the request for it has gone out already.
  if (m_strNum.size() >= kDigits) return;
  m_strNum.push_back(static_cast<char>('0' + digit));
  showEntry();
  if (m_strNum.size() == kDigits) sendEnter(m_strNum);
}

void FriendRoomCode::onClear() {
  m_strNum.clear();
  showEntry();
}

void FriendRoomCode::onBackDigit() {
  if (!m_strNum.empty()) m_strNum.pop_back();
  showEntry();
}

void FriendRoomCode::onStoredNumber() {
  if (last_roomNumber) sendEnter(*last_roomNumber);
}

void FriendRoomCode::sendEnter(const std::string& number) {
  // Only digits reach here (the keypad's own, or a stored number that was typed on it).
  std::int64_t pa = 0;
  for (char c : number) {
    if (c < '0' || c > '9') {
      Log::i("FriendRoomCode", "room number is not a number", number);
      return;
    }
    pa = pa * 10 + (c - '0');
  }
  m_requestedNumber = number;
  FriendRoomSocketProcesser::sendRoomEnter(nlohmann::json{{"pa", pa}});
  LoadingView::getInstance().show(std::string(kFindingText));
}

void FriendRoomCode::recvRoomEnter(const engine::Json& body) {
  const std::int64_t re = engine::jsonInt64(body, "re", 0);
  if (re == -1) {
    LoadingView::getInstance().hide();
    Toast::getInstance().show(std::string("人数已满"));
  } else if (re == -2) {
    LoadingView::getInstance().hide();
    auto self = shared_from_this();
    UIManager::getInstance().popWnd(*this);
    CommonDialogData dialog;
    dialog.content = "房间不存在";
    UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
  } else if (re == 1) {
    // The loading view stays up until the room arrives.
    kFriendRoomInfo().saveNumber(m_requestedNumber);
  }
}

void FriendRoomCode::recvRoomSceneInfo(const engine::Json&) {
  LoadingView::getInstance().hide();
  auto self = shared_from_this();
  UIManager::getInstance().popWnd(*this);
  const nlohmann::json data{{"isFirstEnter", true}};
  UIManager::getInstance().pushWnd<FriendRoomScene>(&data);
}

}  // namespace app
