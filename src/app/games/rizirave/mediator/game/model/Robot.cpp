/*
 * Builds the overlay as one menu holding a panel and a captioned button, which share a single tap
 * handler. A tap reaches btnCb, which finds the table root through the parent and asks it to end
 * trusteeship. Nothing here removes the overlay or remembers a tap.
 */
#include "app/games/rizirave/mediator/game/model/Robot.h"

#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "engine/input/Menu.h"
#include "engine/scene/Sprite.h"

namespace app::rizirave {

Robot::Robot() { setName(kName); }

std::shared_ptr<Robot> Robot::create() {
  auto robot = std::make_shared<Robot>();
  // The handler ends up inside the overlay's own children, so a strong pointer would form a cycle
  // and keep the overlay alive.
  std::weak_ptr<Robot> self = robot;
  auto tap = [self](engine::MenuItem&) {
    if (auto overlay = self.lock()) overlay->btnCb();
  };
  const float centre = kDefine().visibleWidth / 2;

  // The panel has no pressed picture: it does not change when pressed.
  auto panel = engine::MenuItemImage::create(kPanel, "", tap);
  panel->setName(kPanelName);
  panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  panel->setPosition(centre, 0);

  auto button = engine::MenuItemImage::create(kButton, kButton, tap);
  button->setName(kButtonName);
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const engine::Size size = button->getContentSize();
  // The lower edge sits kButtonLift above the origin: a height of 80 puts the centre at 70.
  button->setPosition(centre, size.height / 2 + kButtonLift);
  auto caption = engine::Sprite::create(kCaption);
  caption->setPosition(size.width / 2, size.height / 2);
  button->addChild(caption, 1);

  auto menu = engine::Menu::create(panel, button);
  menu->setPosition(0, 0);
  robot->addChild(menu);
  return robot;
}

void Robot::btnCb() {
  // The overlay stands on the play layer, whose table sends the request.
  auto* playLayer = dynamic_cast<SeatPlayLayer*>(getParent());
  // Without a parent or a table no request goes out, but the sound still plays.
  if (std::shared_ptr<SeatTableRoot> table = playLayer ? playLayer->tableRoot() : nullptr) table->sendTrusteeship(0);
  CommonSound::playSound("anniu");
}

}  // namespace app::rizirave
