/*
 * Builds a wall of face-down tile sprites and animates a roll of two dice, both as children of a
 * node that can take itself out of its parent. initTriacks fills one sprite list per side, and
 * initTriacksCard starts the timer that empties those lists and removes the node. The dice run
 * apart from the wall: diceAnimation plays a shaking clip, then a timer shows the faces and either
 * raises an event or starts the node's own removal.
 */
#include "app/games/rizirave/mediator/game/MJTricks.h"

#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/util/Random.h"

#include <array>
#include <cmath>

namespace app::rizirave {
namespace {

constexpr int kDiceZ = 10000;  // above every stack
constexpr float kFaceOffset = 35.0f;
constexpr float kRollOffset = 120.0f;

engine::Vec2 screenCentre() {
  const engine::Director& director = engine::Director::getInstance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();
  return {origin.x + visible.width / 2, origin.y + visible.height / 2};
}

bool isFace(int die) { return die >= 1 && die <= 6; }

struct SideLayout {
  const char* frame;
  engine::Vec2 run;  // the direction the stacks run in
  float raise;       // how far the upper tile sits above the lower one
  bool overlaps;     // the step is the picture's height less 12 px (else its width)
};

// A number outside 1 to 3 gets the layout of side 4; anchorOf and cardsOf fall back in the same
// way, so the three agree on any input.
SideLayout layoutOf(int side) {
  switch (side) {
    case 1: return {"#shupaidun.png", {-1, 0}, 9, false};
    case 2: return {"#hengpaidun.png", {0, 1}, 15, true};
    case 3: return {"#shupaidun.png", {1, 0}, 10, false};
    default: return {"#hengpaidun.png", {0, -1}, 15, true};
  }
}

engine::Vec2 anchorOf(int side) {
  const Define& d = kDefine();
  switch (side) {
    case 1: return {d.mj_myCards_position_x, d.mj_myCards_position_y};
    case 2: return {d.mj_leftCards_position_x, d.mj_leftCards_position_y};
    case 3: return {d.mj_otherCards_position_x, d.mj_otherCards_postion_y};
    default: return {d.mj_rightCards_position_x, d.mj_rightCards_position_y};
  }
}

}  // namespace

std::shared_ptr<MJTricks> MJTricks::create(int) { return std::make_shared<MJTricks>(); }

const std::vector<std::shared_ptr<engine::Sprite>>& MJTricks::sideCards(int side) const {
  // The const_cast lets the const reader share cardsOf, which only picks a list and changes
  // nothing.
  return const_cast<MJTricks*>(this)->cardsOf(side);
}

std::vector<std::shared_ptr<engine::Sprite>>& MJTricks::cardsOf(int side) {
  switch (side) {
    case 1: return _myCards;
    case 2: return _leftCards;
    case 3: return _otherCards;
    default: return _rightCards;
  }
}

void MJTricks::initTriacks() {
  for (int side = 1; side <= kSides; ++side) layOneSide(side);
}

void MJTricks::layOneSide(int side) {
  const SideLayout layout = layoutOf(side);
  auto& cards = cardsOf(side);
  cards.clear();
  const engine::Vec2 anchor = anchorOf(side);
  for (int k = 1; k <= Define::mj_tricks; ++k) {
    for (int level = 0; level < 2; ++level) {
      auto tile = engine::Sprite::create(layout.frame);
      tile->setName("wall_stack");
      const engine::Size size = tile->getContentSize();
      const float step = layout.overlaps ? size.height - 12 : size.width;
      // Half a step comes off so that the centre of a stack, not its edge, is placed: with a step
      // of 40, stack 1 lies 20 from the anchor and stack 2 lies 60.
      const float along = (static_cast<float>(k) - 0.5f) * step;
      const engine::Vec2 at{anchor.x + layout.run.x * along, anchor.y + layout.run.y * along + level * layout.raise};
      tile->setPosition(at);
      // Lower on the screen draws in front; the upper tile of a stack over its lower one.
      const int z = -static_cast<int>(std::lround(anchor.y + layout.run.y * along)) * 2 + level;
      // Doubling the rounded height leaves room for the level: at y 100 the lower tile gets -200
      // and the upper -199, both still behind a stack at y 99, whose lower tile gets -198.
      addChild(tile, z);
      cards.push_back(tile);
    }
  }
}

void MJTricks::initTriacksCard(int side, int stack) {
  _direction = side;
  _cardTricks = &cardsOf(side);
  _position = stack;
  _takes = 0;
  trick = 0;
  scheduleOnce([this] { clearWall(); }, kClearDelay, "clear_wall");
}

// The lists share ownership of the sprites with the node, so both have to be emptied to let the
// pictures go. removeFromParent stays last, because it may drop the last reference to this node.
void MJTricks::clearWall() {
  removeAllChildren();
  for (auto* list : {&_myCards, &_leftCards, &_otherCards, &_rightCards}) list->clear();
  _cardTricks = nullptr;
  kDefine().isVisibleTrick = true;
  removeFromParent();
}

void MJTricks::diceAnimation(int die1, int die2, bool showOnly) {
  CommonSound::playSound("dasezi");
  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kArmatureFile);
  auto roll = engine::Armature::create(kArmature);
  roll->setName("dice_roll");
  roll->setPosition(screenCentre() + engine::Vec2{kRollOffset, 0});
  // Two tumbling dice inside the clip's box, so the roll reads as one without its artwork.
  for (int i = 0; i < 2; ++i) {
    auto tumbling = engine::Sprite::create(i == 0 ? "#000005.png" : "#000002.png");
    tumbling->setName("dice_shake");
    tumbling->setPosition(i == 0 ? -22.0f : 22.0f, i == 0 ? 6.0f : -6.0f);
    tumbling->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2, i == 0 ? 360.0f : -360.0f)));
    roll->addChild(tumbling);
  }
  addChild(roll, kDiceZ);
  roll->getAnimation()->play(kClip);
  // The clip removes itself after the same delay that brings up the faces, so the two follow each
  // other without a gap; both take the delay from shaizi_time.
  roll->runAction(engine::Sequence::create(engine::DelayTime::create(Define::shaizi_time), engine::RemoveSelf::create()));

  scheduleOnce(
      [this, die1, die2, showOnly] {
        showFaces(die1, die2);
        // With the event the node stays, and so do its faces, until clearWall removes all
        // children.
        if (!showOnly) {
          kVAViroru().dispatchCustomEvent(MJ_EVENT::GAME_startAniEnd);
          return;
        }
        scheduleOnce([this] { removeFromParent(); }, kKongDiceStay, "dice_gone");
      },
      Define::shaizi_time, "dice_end");
}

void MJTricks::diceAnimation(const std::vector<int>& dice, bool showOnly) {
  // A list holding just 4 becomes the dice 4 and 0; the 0 fails isFace, so neither face is drawn,
  // while the timer still runs to its end.
  diceAnimation(dice.size() > 0 ? dice[0] : 0, dice.size() > 1 ? dice[1] : 0, showOnly);
}

void MJTricks::showFaces(int die1, int die2) {
  if (!isFace(die1) || !isFace(die2)) return;  // no picture for such a die: no faces at all
  const engine::Vec2 centre = screenCentre();
  const std::array<int, 2> dice{die1, die2};
  for (std::size_t i = 0; i < 2; ++i) {
    auto face = engine::Sprite::create("#00000" + std::to_string(dice[i]) + ".png");
    face->setName(i == 0 ? "dice_1" : "dice_2");
    face->setPosition(centre + engine::Vec2{i == 0 ? -kFaceOffset : kFaceOffset, 0});
    addChild(face, kDiceZ);
  }
}

// The sum picks a row and the banker's seat a column: sum 5 with seat 2 reads the second entry of
// {1, 4, 3, 2}, side 4. A seat outside 1 to 4 counts as 1, and a sum outside 2 to 12 gives side 1.
int MJTricks::startSide(int diceSum, int bankerSeat) {
  if (bankerSeat < 1 || bankerSeat > 4) bankerSeat = 1;
  const auto b = static_cast<std::size_t>(bankerSeat - 1);
  switch (diceSum) {
    case 5: case 9: return std::array{1, 4, 3, 2}[b];
    case 2: case 6: case 10: return std::array{2, 3, 4, 1}[b];
    case 3: case 7: case 11: return std::array{3, 4, 1, 2}[b];
    case 4: case 8: case 12: return std::array{2, 1, 4, 3}[b];
    default: return 1;
  }
}

std::shared_ptr<MJTricks> MJTricks::rollForKong(engine::Node& layer, const TableRules& rules) {
  if (!rules.kongRollsDice) return nullptr;
  auto node = create();
  // The layer holds the node from here on, so a caller may drop the returned pointer; the
  // show-only roll ends by removing the node.
  layer.addChild(node, 0);
  engine::Random& random = engine::Random::getInstance();
  const int die1 = random.nextInt(1, 6);
  const int die2 = random.nextInt(1, 6);
  node->diceAnimation(die1, die2, true);
  return node;
}

}  // namespace app::rizirave
