/*
 * Draws an upright tile by picking a background, lift, scale and turn from a table of kinds and
 * sides, then has buildMjTile assemble the sprites under the widget. Afterwards only the state and
 * the touch test matter: setMjState moves or tints the finished tile, and isContainsTouch follows
 * it because it reads the node's current transform.
 */
#include "app/games/rizirave/mediator/game/model/Mj.h"

#include "app/games/rizirave/mediator/game/data/Define.h"

namespace app::rizirave {

namespace {

struct Row {
  int type;
  int side;  // 0: no side
  MjLook look;
};

// Each face is centred on its body's face area: `lift` above the background's centre.
constexpr Row kLooks[] = {
    {Mj::e_type_normal, Mj::e_side_self, {"#self_poker.png", -13, 0.8f, 0.8f, 0}},
    {Mj::e_type_normal, Mj::e_side_other, {"#other_poker.png", -8, 1, 1, 0}},
    {Mj::e_type_out, Mj::e_side_self, {"#self_out_poker.png", 7, 0.41f, 0.41f, 0}},
    {Mj::e_type_out, Mj::e_side_other, {"#other_out_poker.png", 7, 0.41f, 0.41f, 0}},
    {Mj::e_type_action, Mj::e_side_self, {"#self_peng_poker.png", 10, 0.5f, 0.5f, 0}},
    {Mj::e_type_action, Mj::e_side_other, {"#other_peng_poker.png", 7, 0.4f, 0.4f, 0}},
    {Mj::e_type_action_tang, Mj::e_side_self, {"#self_poker_tang.png", 12, 0.49f, 0.47f, -90}},
    {Mj::e_type_action_tang, Mj::e_side_other, {"#other_poker_tang.png", 7, 0.33f, 0.35f, -90}},
    {Mj::e_type_normal, 0, {"#self_poker.png", -8, 1, 1, 0}},
    {Mj::e_type_out, 0, {"#self_poker.png", 7, 0.41f, 0.41f, 0}},
    {Mj::e_type_action, 0, {"#self_poker.png", 10, 0.5f, 0.5f, 0}},
    {Mj::e_type_action_tang, 0, {"#self_poker.png", -8, 1, 1, 0}},
};

}  // namespace

MjLook Mj::lookOf(int type, std::optional<int> side) {
  int wanted = side.value_or(0);
  // Only sides 1 and 3 have rows of their own, so side 2 or a missing side becomes 0: a discard
  // asked for with side 2 draws "#self_poker.png" at 0.41.
  if (wanted != e_side_self && wanted != e_side_other) wanted = 0;
  for (const Row& row : kLooks) {
    if (row.type == type && row.side == wanted) return row.look;
  }
  // A kind outside the enumeration: the plain hand tile of the hand show.
  return kLooks[8].look;
}

MjPtr Mj::create(int value, int type, std::optional<int> side) { return std::make_shared<Mj>(value, type, side); }

Mj::Mj(int value, int type, std::optional<int> side) : _value(value) {
  setCascadeColorEnabled(true);
  _spMjBg = buildMjTile(*this, "Mj", value, lookOf(type, side), &m_face);
}

void Mj::setMjState(int state) {
  // Runs before the switch, so even an unknown state number undoes a fade.
  _spMjBg->setOpacity(255);
  switch (state) {
    case e_state_normal:
      // The height decides here, not `_state`: a tile already on the row keeps its state and its
      // colour.
      if (getPositionY() != Define::g_pai_y) {
        _state = e_state_normal;
        setPositionY(Define::g_pai_y);
      }
      break;
    case e_state_selected:
      // Only a tile exactly on the row rises, so one that is already lifted or dragged elsewhere
      // stays where it is.
      if (getPositionY() == Define::g_pai_y) {
        _state = e_state_selected;
        setPositionY(Define::g_pai_y + kSelectedLift);
      }
      break;
    case e_state_touch_invalid:
      _state = e_state_touch_invalid;
      setColor(kTouchInvalidColor);
      break;
    case e_state_touch_valid:
      _state = e_state_touch_valid;
      setColor(engine::Color3B::WHITE);
      break;
    default:
      break;
  }
}

bool Mj::isContainsTouch(float x, float y) const {
  // The body as drawn: the background's rectangle around the widget's origin, through the
  // widget's own position, scale, turn and anchor.
  const engine::Size& size = getContentSize();
  // The body is centred on the origin, so it starts at minus half its size: an unscaled 100 x 140
  // tile at (300, 80) covers x 250-350 and y 10-150.
  const engine::Rect body(-size.width / 2, -size.height / 2, size.width, size.height);
  engine::Rect drawn = getNodeToParentTransform().apply(body);
  return drawn.containsPoint(engine::Vec2(x, y));
}

}  // namespace app::rizirave
