/*
 * Picks the tile value to show, builds a large sprite of it and moves that sprite to a resting
 * place, where a label joins it. reveal chooses the value by the rules and calls create, which
 * builds the node and starts atomAnimation; a timer set there runs addLabel. The node keeps its
 * own copy of the picture rules and the label kind, because the label is made only after create
 * has returned.
 */
#include "app/games/rizirave/mediator/game/MJTurnLaizigou.h"

#include "app/games/common/mj/MjFace.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/MjTool.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace app::rizirave {
namespace {

constexpr double kShrink = 0.5;
constexpr double kFly = 0.5;
// Equals kShrink plus kFly, so the label starts as the tile lands; a change to either of those has
// to be carried over here.
constexpr double kLabelAt = 1.0;
constexpr double kLabelFade = 1.0;
constexpr float kFaceDrop = 5.0f;
constexpr float kLabelInset = 7.0f;

}  // namespace

const LaiziRevealRules& LaiziRevealRules::rizirave() {
  // Built once and kept until the program ends, so the reference stays valid as the default
  // argument of reveal and create.
  static const LaiziRevealRules rules;
  return rules;
}

std::optional<int> LaiziRevealRules::shownTile(int laizi, const TableRules& game) const {
  if (alwaysIndicator || game.revealsIndicator) return MjTool::fanZiOf(laizi);
  // A 0 passes through unchanged here; reveal is where it is turned away.
  return laizi;
}

const std::string& LaiziRevealRules::label(RevealLabel label) const {
  switch (label) {
    case RevealLabel::fanpai: return fanpaiLabel;
    case RevealLabel::fanzi: return fanziLabel;
    case RevealLabel::laizi: break;
  }
  return laiziLabel;
}

std::optional<std::string> MJTurnLaizigou::facePicture(int value) {
  // The flowers have faces too, but no wild tile is ever a flower.
  const char* face = value < 50 ? mjFaceFrame(value) : nullptr;
  if (!face) return std::nullopt;
  return std::string(face);
}

engine::Vec2 MJTurnLaizigou::restingPoint() {
  const engine::Director& director = engine::Director::getInstance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();
  // Measured from the visible area: with its origin at (0, 0) and a height of 720, the point is
  // (240, 669).
  return {origin.x + kCornerX, origin.y + visible.height - kBelowTop};
}

std::shared_ptr<MJTurnLaizigou> MJTurnLaizigou::reveal(engine::Node& gameLayer, int laizi, const TableRules& game,
                                                       const LaiziRevealRules& rules) {
  const std::optional<int> value = rules.shownTile(laizi, game);
  if (!value || *value == 0) return nullptr;
  auto node = create(*value, game.revealLabel, rules);
  if (node) gameLayer.addChild(node, kZOrder);
  return node;
}

std::shared_ptr<MJTurnLaizigou> MJTurnLaizigou::create(int value, RevealLabel label, const LaiziRevealRules& rules) {
  const std::optional<std::string> face = facePicture(value);
  // Tested before the sound is played, so a value without a picture stays silent as well as
  // unseen.
  if (!face) return nullptr;
  auto node = std::make_shared<MJTurnLaizigou>();
  node->m_rules = rules;
  node->m_labelKind = label;
  CommonSound::playSound("lianglaizi");

  node->_myPoker = engine::Sprite::create("#self_poker.png");
  node->_myPoker->setName("laizi_show");
  const engine::Size body = node->_myPoker->getContentSize();
  auto facePicture = engine::Sprite::create("#" + *face);
  facePicture->setName("laizi_face");
  facePicture->setScale(kFaceScale);
  facePicture->setPosition(body.width / 2, body.height / 2 - kFaceDrop);
  // As a child of the tile the face follows its scale: its own 0.8 shows as 3.2 at the start and
  // as 0.4 at rest.
  node->_myPoker->addChild(facePicture);

  const engine::Director& director = engine::Director::getInstance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();
  node->_myPoker->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  node->_myPoker->setScale(kStartScale);
  node->addChild(node->_myPoker);
  node->atomAnimation();
  return node;
}

void MJTurnLaizigou::atomAnimation() {
  // The sequence shrinks first and moves afterwards, so the tile travels at its final size.
  _myPoker->runAction(engine::Sequence::create(engine::ScaleTo::create(kShrink, kEndScale),
                                               engine::MoveTo::create(kFly, restingPoint())));
  scheduleOnce([this] { addLabel(); }, kLabelAt, "laizi_label");
}

void MJTurnLaizigou::addLabel() {
  m_label = engine::Sprite::create(m_rules.label(m_labelKind));
  m_label->setName("laizi_label");
  const float bodyWidth = _myPoker->getContentSize().width;
  const engine::Vec2 at = restingPoint();
  // For a body width of 80 the label's x is 240 + 40 - 7 = 273, with the visible origin at 0.
  m_label->setPosition(at.x + bodyWidth / 2 - kLabelInset, at.y);
  m_label->setOpacity(0);
  // Added to this node and not to the tile, so the tile's half scale does not shrink the label.
  addChild(m_label);
  m_label->runAction(engine::FadeIn::create(kLabelFade));
}

}  // namespace app::rizirave
