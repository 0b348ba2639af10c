#pragma once
// The tile wall and the dice of a hand's start (class name `MJTriacks`).
//
// Wall sides are numbered apart from the seats: 1 in front of the own seat (bottom), 2 left,
// 3 opposite (top), 4 right; seat 2 (right) owns side 4 and seat 4 (left) side 2. Walking the
// sides 1, 2, 3, 4, each along its run, goes clockwise round the table. Each side is 18 stacks
// of two face-down tiles (144 pictures in all, each named "wall_stack" for the driver's dump),
// laid from the side's anchor of the shared table (`Define`'s mj_*Cards_position values).
//
// Use from the table layers:
//   auto wall = MJTricks::create();
//   wall->initTriacks();                         // addMJOfTricks: lays the wall
//   gameLayer->addChild(wall, 0);
//   wall->diceAnimation(startData.dice);         // the start record's dice (or d1, d2)
//     -> raises MJ_EVENT::GAME_startAniEnd on kVAViroru() once at 0.82 s (also when a die is missing or outside 1-6:
//        then no faces show, but the deal is never left waiting)
//   wall->initTriacksCard(MJTricks::startSide(d1 + d2, bankerSeat), d1 + d2);
//     -> the deal starts: 0.3 s later the wall and faces go and the node removes itself
//   MJTricks::rollForKong(*gameLayer, TableRules::current());   // an action result of a gang (3, 4, 5):
//     -> where the game's rules roll dice for a kong (`kongRollsDice`) a wall-less node rolls
//        two random faces and is gone 1.22 s later; otherwise nothing rolls
//
// Driver names: "wall_stack" (each tile picture), "dice_roll" (the shaking dice, 0 to 0.82 s),
// "dice_1", "dice_2" (the faces, from 0.82 s).
#include "engine/scene/Node.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace app::rizirave {

struct TableRules;

class MJTricks : public engine::Node {
 public:
  static constexpr int kSides = 4;
  static constexpr const char* kArmatureFile = "games/common/mj/armature/yaoshaizi";
  static constexpr const char* kArmature = "yaoshaizi";
  static constexpr const char* kClip = "Animation1";
  static constexpr double kClearDelay = 0.3;     // deal start to the wall's removal
  static constexpr double kKongDiceStay = 0.4;   // faces of a kong roll before its node goes

  // `unused` as the game layer passes it. An empty node: no wall until initTriacks.
  static std::shared_ptr<MJTricks> create(int unused = 0);

  const char* getTypeName() const override { return "MJTriacks"; }

  // Lays the four sides of the wall.
  void initTriacks();
  // The deal starts at `side`, stack `stack`; clears the wall 0.3 s later (and raises the
  // shared flag `isVisibleTrick` of `Define`).
  void initTriacksCard(int side, int stack);
  // Rolls the dice: "dasezi", the shaking dice, the faces at 0.82 s. Without `showOnly` the end
  // of the roll raises GAME_startAniEnd; with it the node removes itself 0.4 s after the faces.
  void diceAnimation(int die1, int die2, bool showOnly = false);
  // The same with the start record's dice list; a missing die counts as none (no faces).
  void diceAnimation(const std::vector<int>& dice, bool showOnly = false);

  // Where the deal starts, from the dice sum and the banker's seat.
  static int startSide(int diceSum, int bankerSeat);
  // The show-only roll of a gang: where the rules roll dice for a kong adds a new node to
  // `layer` (z 0) rolling two faces drawn from the shared generator and returns it; otherwise
  // does nothing.
  static std::shared_ptr<MJTricks> rollForKong(engine::Node& layer, const TableRules& rules);

  // The tile pictures of a side (1 to 4), stack by stack, lower tile first.
  const std::vector<std::shared_ptr<engine::Sprite>>& sideCards(int side) const;
  int _direction = 0;
  int _position = 0;
  int _takes = 0;
  int trick = 0;
  bool _diceTime = false;

 private:
  std::vector<std::shared_ptr<engine::Sprite>>& cardsOf(int side);
  void layOneSide(int side);
  void showFaces(int die1, int die2);
  void clearWall();

  std::vector<std::shared_ptr<engine::Sprite>> _myCards, _leftCards, _otherCards, _rightCards;
  std::vector<std::shared_ptr<engine::Sprite>>* _cardTricks = nullptr;
};

}  // namespace app::rizirave
