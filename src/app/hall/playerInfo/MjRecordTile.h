#pragma once
// The small tile of the best-hand list: a plain node holding the tile value `_value` (suit × 10 +
// rank) and its background `_spMjBg` ("#self_poker.png", centred on the node), scaled to 34 × 50;
// the face ("1w.png" ... "h_zhu.png", the table's face frames) is a child of the background,
// centred across and 8 units of the unscaled background below its centre. Colour cascades from
// the node to the background and on to the face, so a tint tints both.
//
// The frames come from the tile atlases the centre loads while it is open. A value without a
// face shows the background alone (one log line).
#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace app {

class MjRecordTile : public engine::Node {
 public:
  static constexpr float kWidth = 34;
  static constexpr float kHeight = 50;
  static constexpr float kFaceDrop = 8;

  static std::shared_ptr<MjRecordTile> create(int value);
  explicit MjRecordTile(int value);

  const char* getTypeName() const override { return "MjRecordTile"; }
  int getValue() const { return _value; }
  const engine::SpritePtr& getBackground() const { return _spMjBg; }
  const engine::SpritePtr& getFace() const { return m_face; }

 private:
  int _value;
  engine::SpritePtr _spMjBg;
  engine::SpritePtr m_face;
};

}  // namespace app
