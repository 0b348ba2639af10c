#pragma once
// The prompt to buy beans when the player has too few for a bean room, on the layout
// "hall/room_charge" (portrait) or "hall/room_charge_l" (landscape, the table's).
//
// Window data {`chargeId` the charge item offered (an `Id` of the charge list), `chargeFirst`
// offer the relief first, `notChargeExit` leave the room when the player declines, `landScape`
// the landscape layout}. The charge button is titled with the item's price ("<pa0>元"), `bl_coin`
// shows the beans it buys (the amount of its "10001" pair in `trI`, followed by "d").
//
//   root, btn_close   closes; with `notChargeExit` the delegate then leaves the room
//                     (requestExitRoom). This client has no relief service, so `chargeFirst`
//                     offers nothing first (a log line says so).
//   btn_charge        buys the item. On iOS: the loading view "正在获取支付信息,请稍后..." and the store
//                     purchase (native command 1010 {type 4, product "<id>"}), whose answer goes to
//                     the game manager's sendIOSCharge; then the prompt closes. Elsewhere the pay
//                     ways come from the open charge list: with none the button does nothing and
//                     the prompt stays; otherwise the pay-way choice would open (this client has
//                     no such window: a log line) and the prompt closes.
//   btn_other         the full charge window would open (none in this client: a log line); closes.
// Each acts on touch end and plays the button sound "btn" first.
//
// getOrder(payWay), which the pay-way choice calls on its delegate, asks the server for the
// order of the item being bought: 90001 {stID, buW, gaI, roI, paW} with the charge environment.
#include <cstdint>
#include <optional>
#include <string>

#include "app/hall/common/UIWndBase.h"
#include "engine/util/Json.h"

namespace app {

// What the charge prompt's delegate offers.
class RoomChargeTarget {
 public:
  virtual ~RoomChargeTarget() = default;
  // The player declined to buy where declining means leaving the room.
  virtual void requestExitRoom() = 0;
};

class RoomChargeView : public UIWndBase {
 public:
  static constexpr const char* kClassName = "RoomChargeView";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/room_charge";
  static constexpr const char* kLandscapeLayout = "hall/room_charge_l";
  static constexpr const char* kPayInfoText = "正在获取支付信息,请稍后...";
  // The charge item kind of beans in `trI`.
  static constexpr const char* kBeansKey = "10001";
  static constexpr int kIosChargeType = 4;

  // The beans of a `trI` text: the amount of its first "10001" pair, or nothing. Pairs without
  // a ":" are skipped.
  static std::optional<std::string> beansOf(const std::string& trI);

  explicit RoomChargeView(const engine::Json& data);

  void onInit() override;

  void onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
  // Sends the order request of the item being bought with the chosen pay way.
  void getOrder(int payWay);

  // The charge id being bought (null until the charge button was tapped).
  const engine::Json& getBuyingId() const { return m_Id; }

 private:
  void onCharge();
  void onDecline();
  void closeSelf();

  engine::Json m_Id;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Widget* m_btnClose = nullptr;
  engine::ui::Widget* m_btnCharge = nullptr;
  engine::ui::Widget* m_btnOther = nullptr;
};

}  // namespace app
