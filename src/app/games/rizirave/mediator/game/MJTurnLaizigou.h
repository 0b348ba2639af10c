#pragma once
// The wild-tile reveal: a large tile comes up in the middle of the screen with the sound
// "lianglaizi", shrinks to half size in 0.5 s, flies to the table's upper left corner (240 px
// from the left edge, 51 px below the top) in the next 0.5 s and stays there; at 1 s a label
// picture fades in beside it over 1 s. Nothing removes it before the game layer goes.
//
// What is shown and which label: the game's rules (`TableRules`: whether the indicator, the tile
// before the wild tile, is shown in place of the wild tile itself, and which label) and the
// tree's pictures (`LaiziRevealRules`): the rizirave tree's, or the changzhou tree's own data
// (the indicator whatever the game, another picture for the "fanpai" label).
//
// Use from the game layer's showLaiziMj:
//   MJTurnLaizigou::reveal(*gameLayer, proxy.getLaizi(), TableRules::current());
//     -> nothing for a value 0, absent or without a tile picture (1: no wild tile, 48 up);
//        otherwise a new node at z 10 of the layer, returned.
//
// Driver names: "laizi_show" (the tile), "laizi_label" (the label, from 1 s).
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "engine/scene/Node.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Sprite;
}

namespace app::rizirave {

struct LaiziRevealRules {
  // Show the indicator whatever the game's rules say.
  bool alwaysIndicator = false;
  std::string fanpaiLabel = "games/common/mj/games/fanpai.png";
  std::string fanziLabel = "games/common/mj/games/fanzi.png";
  std::string laiziLabel = "games/common/mj/games/laizifjaowijef.png";

  // The rizirave tree's pictures.
  static const LaiziRevealRules& rizirave();

  // The tile to reveal for the hand's wild tile under the game's rules; nothing when none.
  std::optional<int> shownTile(int laizi, const TableRules& game) const;
  const std::string& label(RevealLabel label) const;
};

class MJTurnLaizigou : public engine::Node {
 public:
  static constexpr int kZOrder = 10;
  static constexpr float kStartScale = 4.0f;
  static constexpr float kEndScale = 0.5f;
  static constexpr float kFaceScale = 0.8f;
  static constexpr float kCornerX = 240.0f;
  static constexpr float kBelowTop = 51.0f;

  // The face picture of a tile value ("1w.png" ... "f_bai.png"); nothing for another value.
  static std::optional<std::string> facePicture(int value);

  // The game layer's reveal (see above).
  static std::shared_ptr<MJTurnLaizigou> reveal(engine::Node& gameLayer, int laizi, const TableRules& game,
                                                const LaiziRevealRules& rules = LaiziRevealRules::rizirave());

  // Builds the tile of `value` (nothing when it has no picture) and runs the whole reveal under
  // the label `label` (the game's rule, as `reveal` passes it).
  static std::shared_ptr<MJTurnLaizigou> create(int value, RevealLabel label,
                                                const LaiziRevealRules& rules = LaiziRevealRules::rizirave());

  const char* getTypeName() const override { return "MJTurnLaizigou"; }

  engine::Sprite* tile() const { return _myPoker.get(); }
  engine::Sprite* label() const { return m_label.get(); }
  // Where the tile comes to rest.
  static engine::Vec2 restingPoint();

 private:
  void atomAnimation();
  void addLabel();

  std::shared_ptr<engine::Sprite> _myPoker;
  std::shared_ptr<engine::Sprite> m_label;
  LaiziRevealRules m_rules;
  RevealLabel m_labelKind = RevealLabel::laizi;
};

}  // namespace app::rizirave
