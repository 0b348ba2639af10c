#include "app/games/rizirave/mediator/game/model/MjSide.h"

namespace app::rizirave {

namespace {

struct Row {
  int side;
  int type;
  MjLook look;
};

// The right seat's discard lies on its standing tile's body, one pixel lower and evenly scaled.
constexpr Row kLooks[] = {
    {MjSide::e_side_left, MjSide::e_type_normal, {"#left_peng_poker.png", 9, 0.4f, 0.48f, 90}},
    {MjSide::e_side_left, MjSide::e_type_out, {"#left_out_poker.png", 8, 0.41f, 0.41f, 90}},
    {MjSide::e_side_left, MjSide::e_type_action_tang, {"#left_poker_tang.png", 8, 0.45f, 0.31f, 0}},
    {MjSide::e_side_right, MjSide::e_type_normal, {"#right_peng_poker.png", 9, 0.4f, 0.48f, -90}},
    {MjSide::e_side_right, MjSide::e_type_out, {"#right_peng_poker.png", 8, 0.41f, 0.41f, -90}},
    {MjSide::e_side_right, MjSide::e_type_action_tang, {"#right_poker_tang.png", 9, 0.45f, 0.31f, -180}},
};

}  // namespace

MjLook MjSide::lookOf(int type, std::optional<int> side) {
  for (const Row& row : kLooks) {
    if (side == row.side && row.type == type) return row.look;
  }
  // Outside the table: the kind's base scale, turned as the side's standing tiles are.
  float scale = 1;
  if (type == e_type_normal) scale = 0.48f;
  if (type == e_type_out) scale = 0.41f;
  if (type == e_type_action_tang) scale = 0.33f;
  float rotation = side == e_side_left ? 90.0f : side == e_side_right ? -90.0f : 0.0f;
  return {"#right_out_poker.png", 8, scale, scale, rotation};
}

MjSidePtr MjSide::create(int value, int type, std::optional<int> side) {
  return std::make_shared<MjSide>(value, type, side);
}

MjSide::MjSide(int value, int type, std::optional<int> side) : _value(value), _type(type) {
  setCascadeColorEnabled(true);
  _spMjBg = buildMjTile(*this, "MjSide", value, lookOf(type, side), &m_face);
}

}  // namespace app::rizirave
