#pragma once
// The side tile widget: a tile as the left and right seats show it, lying with its face turned
// towards the middle of the table. Their discards, melds and face-up hands are made of it; the
// own and opposite seats use Mj. One class serves every tree.
//
// Built as Mj is: a plain node whose only child is the background `_spMjBg`, centred on the
// widget's origin, with the face as the background's child; content size the background's,
// anchor (0, 0), colour cascading through both. With an anchor (ax, ay) set by a caller, the
// body's centre lands at the position minus (ax x width, ay x height). A side tile does not
// change after it is built: no state, no touch test.
//
// Its kinds and sides are numbered apart from Mj's (here 12 is the lying tile), so the two
// enumerations are never mixed.
#include <memory>
#include <optional>

#include "app/games/common/mj/MjFace.h"
#include "app/games/rizirave/mediator/game/model/MjSort.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace app::rizirave {

class MjSide;
using MjSidePtr = std::shared_ptr<MjSide>;

class MjSide : public engine::Node {
 public:
  // A standing tile (meld, face-up hand), a discard, the lying tile of a meld, and a kind
  // declared for completeness that nothing makes.
  enum _EType { e_type_normal = 10, e_type_out = 11, e_type_action_tang = 12, e_type_action_out = 13 };
  enum _ESide { e_side_left = 1, e_side_right = 2 };

  // `new`: the tile of `value` in a kind and side. A pairing outside the table of looks (the
  // kind 13, no side) draws on "#right_out_poker.png". A value without a face draws the
  // background alone.
  static MjSidePtr create(int value, int type, std::optional<int> side);
  static MjLook lookOf(int type, std::optional<int> side);

  MjSide(int value, int type, std::optional<int> side);
  const char* getTypeName() const override { return "MjSide"; }

  int getValue() const { return _value; }
  // The side seats' order of face-up tiles: the same key as the own hand's (see mjSortValue).
  int getSortValue() const { return mjSortValue(_value); }

  // The face sprite, or null for a value without a face.
  const engine::SpritePtr& getFace() const { return m_face; }

  const int _value;
  const int _type;
  engine::SpritePtr _spMjBg;

 private:
  engine::SpritePtr m_face;
};

}  // namespace app::rizirave
