#pragma once
// The upright tile widget: a tile as the own (bottom) seat and the opposite (top) seat show it.
// Every tree draws its own hand, the own and opposite melds and discards, the enlarged discard of
// any seat and the result windows' tiles with it.
//
// A plain node whose only child is the background sprite `_spMjBg`, centred on the widget's
// origin; the face sprite is the background's child. The widget's content size is the
// background's and its anchor stays at (0, 0), so the tile is drawn centred on the widget's
// position, and a child placed at (0, 0) is centred on the tile. Colour cascades through both
// sprites, so greying the widget greys the face and any mark on it.
//
//   auto tile = Mj::create(23, Mj::e_type_normal, Mj::e_side_self);
//   tile->setPosition(Define::g_pai_start_x, Define::g_pai_y);
//   handView->addChild(tile);
//   tile->setMjState(Mj::e_state_selected);    // lifts it 20 px out of the hand row
//
// The widget never marks a wild tile itself: views do that with markLaizi (LaiziMark.h).
#include <memory>
#include <optional>

#include "app/games/common/mj/MjFace.h"
#include "app/games/rizirave/mediator/game/model/MjSort.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace app::rizirave {

class Mj;
using MjPtr = std::shared_ptr<Mj>;

class Mj : public engine::Node {
 public:
  enum _EState { e_state_normal = 1, e_state_selected = 2, e_state_touch_invalid = 3, e_state_touch_valid = 4 };
  // The kinds: a standing hand tile, a discard, an upright meld tile, a lying meld tile.
  enum _EType { e_type_normal = 10, e_type_out = 11, e_type_action = 12, e_type_action_tang = 13 };
  enum _ESide { e_side_self = 1, e_side_other = 3 };

  // How far a selected hand tile rises above the hand row.
  static constexpr float kSelectedLift = 20.0f;
  // The colour of a tile that takes no touch.
  static constexpr engine::Color3B kTouchInvalidColor{166, 166, 166};

  // `new`: the tile of `value` in a kind and side. Without a side (the hand show's tiles) every
  // kind draws on the own hand tile's body. A value without a face draws the background alone.
  static MjPtr create(int value, int type, std::optional<int> side = std::nullopt);
  // The background, lift, scale and turn a kind and side draw with.
  static MjLook lookOf(int type, std::optional<int> side);

  Mj(int value, int type, std::optional<int> side);
  const char* getTypeName() const override { return "Mj"; }

  // Sets the background's opacity back to 255, then applies the state: normal puts a lifted
  // tile back on the hand row (`Define::g_pai_y`), selected lifts a tile that is on the row,
  // touch-invalid greys the tile and touch-valid whitens it. The four share `_state`: the last
  // one set wins. Only y and the colour change, at once.
  void setMjState(int state);
  // Whether a point of the parent's space lies on the drawn tile, edges included.
  bool isContainsTouch(float x, float y) const;
  // The tile is drawn centred on its origin: a finger aims there.
  engine::Vec2 getTouchCentre() const override { return engine::Vec2{0, 0}; }
  int getValue() const { return _value; }
  // The own hand's order (see mjSortValue).
  int getSortValue() const { return mjSortValue(_value); }

  // The face sprite, or null for a value without a face.
  const engine::SpritePtr& getFace() const { return m_face; }

  // Read directly by the views.
  const int _value;
  int _state = e_state_normal;
  engine::SpritePtr _spMjBg;  // views may fade it while a tile is dragged; setMjState restores it

 private:
  engine::SpritePtr m_face;
};

}  // namespace app::rizirave
