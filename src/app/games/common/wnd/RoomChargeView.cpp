/*
 * Offers one charge item to a player short of beans and turns the tap into a purchase, a refusal
 * or a plain close. The window data picks the layout before the base class is built, and onInit
 * then looks the item up and fills in price and beans. Taps all arrive in onClickButton, which
 * passes them to onDecline or onCharge. onCharge stores the item's id in m_Id, which getOrder
 * reads later, so the order of these two matters.
 */
#include "app/games/common/wnd/RoomChargeView.h"

#include "app/common/DevicePlatform.h"
#include "app/common/NativeCall.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

using engine::Json;
using engine::ui::Widget;

namespace {

constexpr const char* kTag = "RoomChargeView";

// A charge id or price as text: a text as it stands, a number in its JSON form.
std::string valueText(const Json& value) {
  // Text is returned directly because dump would wrap it in quotes: the text "6" and the number 6
  // both give 6. Null and other kinds give an empty string.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return value.dump();
  return {};
}

const char* layoutOf(const Json& data) {
  return engine::jsonBool(data, "landScape") ? RoomChargeView::kLandscapeLayout : RoomChargeView::kLayout;
}

}  // namespace

// For "10000:5,10001:600" the first pass cuts out "10000:5", whose key differs, and start moves to
// 8. The second cuts out "10001:600" and returns "600". The amount is whatever follows the first
// colon, unchecked as a number.
std::optional<std::string> RoomChargeView::beansOf(const std::string& trI) {
  std::size_t start = 0;
  while (start <= trI.size()) {
    std::size_t end = trI.find(',', start);
    if (end == std::string::npos) end = trI.size();
    const std::string pair = trI.substr(start, end - start);
    const std::size_t colon = pair.find(':');
    if (colon != std::string::npos && pair.substr(0, colon) == kBeansKey) return pair.substr(colon + 1);
    // After the last pair end equals the text's size, so start passes it and the loop ends. An
    // empty text gets one pass over an empty pair and yields nothing.
    start = end + 1;
  }
  return std::nullopt;
}

// The layout must be known before the base is constructed, so layoutOf reads the argument and not
// getData().
RoomChargeView::RoomChargeView(const Json& data) : UIWndBase(layoutOf(data), &data) {}

void RoomChargeView::onInit() {
  m_root = bindWidget<Widget>("root");
  m_btnClose = bindWidget<engine::ui::Button>("btn_close");
  m_btnCharge = bindWidget<engine::ui::Button>("btn_charge");
  m_btnOther = bindWidget<engine::ui::Button>("btn_other");
  auto* coin = bindWidget<engine::ui::Text>("bl_coin");
  auto click = [this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); };
  for (Widget* w : {m_root, m_btnClose, m_btnCharge, m_btnOther}) {
    if (!w) continue;
    w->setTouchEnabled(true);
    w->addTouchEventListener(click);
  }

  const Json id = getData().contains("chargeId") ? getData().at("chargeId") : Json();
  const Json* item = kChargeListInfo().getChargeInfo(id);
  // The listeners are already attached at this point, so a prompt without an item can still be
  // closed; price and beans keep the layout's own text.
  if (!item) {
    Log::i(kTag, "no charge item", valueText(id));
    return;
  }
  // The member is held as a plain Widget, so the cast is needed to reach the title.
  if (auto* charge = dynamic_cast<engine::ui::Button*>(m_btnCharge); charge && item->contains("pa0")) {
    charge->setTitleText(valueText((*item)["pa0"]) + "元");
  }
  if (coin) {
    if (auto beans = beansOf(engine::jsonString(*item, "trI"))) coin->setString(*beans + "d");
  }
}

void RoomChargeView::closeSelf() { UIManager::getInstance().popWnd(*this); }

void RoomChargeView::onClickButton(Widget* sender, Widget::TouchEventType type) {
  // A widget missing from the layout leaves its member null; without the sender test a null sender
  // would match it.
  if (type != Widget::TouchEventType::ENDED || !isOpen() || !sender) return;
  SoundManager::playEffect("btn");
  if (sender == m_root || sender == m_btnClose) {
    onDecline();
  } else if (sender == m_btnCharge) {
    onCharge();
  } else if (sender == m_btnOther) {
    Log::i(kTag, "no charge window in this client");
    closeSelf();
  }
}

void RoomChargeView::onDecline() {
  if (engine::jsonBool(getData(), "chargeFirst")) Log::i(kTag, "no relief service in this client");
  // The delegate is read before the window goes: closing may free it.
  auto* target = dynamic_cast<RoomChargeTarget*>(getDelegate());
  const bool exit = engine::jsonBool(getData(), "notChargeExit");
  // Holds a reference to this window until the function returns, because popWnd may release the
  // last other one. The exit flag is copied beforehand for the same reason.
  auto keep = shared_from_this();
  closeSelf();
  if (exit) {
    if (target) {
      target->requestExitRoom();
    } else {
      Log::i(kTag, "the delegate cannot leave the room");
    }
  }
}

void RoomChargeView::onCharge() {
  // Stored before the platform is checked, so getBuyingId and getOrder see the id on either path.
  m_Id = getData().contains("chargeId") ? getData().at("chargeId") : Json();
  if (devicePlatform() == DevicePlatform::IOS) {
    LoadingView::getInstance().show(std::string(kPayInfoText));
    // The reply callback captures nothing of this window, so it may run after the prompt has
    // closed below.
    NativeCall::getInstance().callNative(
        Json{{"cmd", NativeCall::CMD_CHARGE}, {"type", kIosChargeType}, {"product", valueText(m_Id)}},
        [](const Json& reply) { kGameManager().sendIOSCharge(reply); });
    closeSelf();
    return;
  }
  const Json* ways = kChargeListInfo().getOpenChargeList();
  if (!ways || ways->empty()) {
    Log::i(kTag, "no pay way open; the prompt stays");
    return;
  }
  Log::i(kTag, "no pay-way choice in this client");
  closeSelf();
}

void RoomChargeView::getOrder(int payWay) {
  // The item comes from m_Id, which is null until onCharge has run; game, room and charge path
  // come from the shared charge list.
  const ChargeListInfo& charge = kChargeListInfo();
  SocketManager::getInstance().send(CODE_TYPE_CHARGE, HallSocketCmd::CODE_SEND_GETORDER,
                                    Json{{"stID", m_Id},
                                         {"buW", payWay},
                                         {"gaI", charge.getGameId()},
                                         {"roI", charge.getRoomId()},
                                         {"paW", charge.getChargePath()}});
}

}  // namespace app
