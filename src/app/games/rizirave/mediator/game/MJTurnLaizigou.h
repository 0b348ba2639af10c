#pragma once
// The wild-tile reveal: a large tile comes up in the middle of the screen with the sound
// "lianglaizi", shrinks to half size in 0.5 s, flies to the table's upper left corner (240 px
// from the left edge, 51 px below the top) in the next 0.5 s and stays there; at 1 s a label
// picture fades in beside it over 1 s. Nothing removes it before the game layer goes.
//
// What is shown and which label are the table's rules (`LaiziRevealRules`): the xuzhou table
// shows the indicator (the tile before the wild tile) under 10007 and the wild tile itself
// under other ids, labelled "fanpai.png" under 10007; the changzhou table's rules are its own
// data (the indicator whatever the id, other labels).
//
// Use from the game layer's showLaiziMj:
//   MJTurnLaizigou::reveal(*gameLayer, proxy.getLaizi(), proxy.getGameId());
//     -> nothing for a value 0, absent or without a tile picture (1: no wild tile, 48 up);
//        otherwise a new node at z 10 of the layer, returned.
//
// Driver names: "laizi_show" (the tile), "laizi_label" (the label, from 1 s).
#include "engine/scene/Node.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Sprite;
}

namespace app::rizirave {

struct LaiziRevealRules {
  // Show the indicator under every game id, not only under 10007.
  bool indicatorWhateverTheId = false;
  std::string xuzhouLabel = "games/common/mj/games/fanpai.png";     // game id 10007
  std::string changzhouLabel = "games/common/mj/games/fanzi.png";   // game id 10008
  std::string otherLabel = "games/common/mj/games/laizifjaowijef.png";

  // The xuzhou table's rules.
  static const LaiziRevealRules& rizirave();

  // The tile to reveal for the hand's wild tile under the game id; nothing when none.
  std::optional<int> shownTile(int laizi, int gameId) const;
  const std::string& label(int gameId) const;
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
  static std::shared_ptr<MJTurnLaizigou> reveal(engine::Node& gameLayer, int laizi, int gameId,
                                                const LaiziRevealRules& rules = LaiziRevealRules::rizirave());

  // Builds the tile of `value` (nothing when it has no picture) and runs the whole reveal; the
  // label follows the game state's game id when it is added.
  static std::shared_ptr<MJTurnLaizigou> create(int value, const LaiziRevealRules& rules = LaiziRevealRules::rizirave());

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
};

}  // namespace app::rizirave
