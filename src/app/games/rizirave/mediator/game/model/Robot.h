#pragma once
// The own trusteeship overlay: while the server plays the own hand, a panel across the bottom
// edge of the table and a cancel button above it. A tap on either asks the server to end
// trusteeship (30008 {`maPI` own user, `isM` 0}, through the play layer's table root) and plays the
// button sound; the overlay stays until the server's answer has the own seat remove it, so every
// tap asks again. Its menu takes the taps on both items, so nothing under them (the own hand)
// gets them. Written once for every tree.
//
// A plain node with no size, added at the play layer's origin at z 6
// (`Define::e_zorder_player_layer_substitute`) by the own seat:
//   panel "robot_bg"      centred at (W / 2, 0): its upper half shows
//   button "robot_cancel" centred at (W / 2, h / 2 + 30), h its height, its caption centred on it
// (W the visible width; the names are the driver's).
#include <memory>

#include "engine/scene/Node.h"

namespace app::rizirave {

class Robot : public engine::Node {
 public:
  static constexpr const char* kName = "robot";
  static constexpr const char* kPanelName = "robot_bg";
  static constexpr const char* kButtonName = "robot_cancel";
  static constexpr const char* kPanel = "games/common/mj/games/robot_bg.png";
  static constexpr const char* kButton = "games/common/mj/common/game_btn_yellow.png";
  static constexpr const char* kCaption = "games/common/mj/games/robot_text_cancel.png";
  static constexpr float kButtonLift = 30;

  Robot();
  static std::shared_ptr<Robot> create();
  const char* getTypeName() const override { return "Robot"; }

  // The tap of both items.
  void btnCb();
};

}  // namespace app::rizirave
