/*
 * Builds four cards and plays their show as a chain of actions in which the end of one step starts
 * the next. onInit loads the pictures, fills m_posTable and m_uiTable and calls createAnimation;
 * control then passes through the turn to onTurned, for a hit to playLightAnimation, and at last
 * to onLightEnded. The callbacks find their card by its index in m_uiTable, so that list must keep
 * its order and size while the show runs. m_maNum is settled in onInit, and m_lightNum climbs
 * towards it as shines end.
 */
#include "app/games/common/wnd/mj/MJFanMa.h"

#include <fmt/format.h>

#include "app/common/Log.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animation.h"
#include "engine/render/SpriteFrameCache.h"

namespace app {

using engine::ui::Widget;

namespace {

constexpr const char* kTag = "MJFanMa";

std::vector<std::string> numberedFrames(const char* pattern, int count) {
  std::vector<std::string> frames;
  // Frame names count from 1, not 0. The pattern is known only at run time, so it is not checked
  // at compile time and must have a place for one number.
  for (int i = 1; i <= count; ++i) frames.push_back(fmt::format(fmt::runtime(pattern), i));
  return frames;
}

// Plays numbered frames once on `node` after a one-frame wait, then runs `done`.
void playFrames(engine::Node& node, const char* pattern, int count, std::function<void()> done) {
  auto animation = engine::Animation::create(numberedFrames(pattern, count), MJFanMa::kFrameSeconds);
  // The wait in front adds one frame to the length: five turn frames take 0.24 s until `done`,
  // fourteen shine frames 0.6 s.
  node.runAction(engine::Sequence::create(engine::DelayTime::create(MJFanMa::kFrameSeconds),
                                          engine::Animate::create(animation),
                                          engine::CallFunc::create(std::move(done))));
}

}  // namespace

MJFanMa::MJFanMa(const engine::Json& data) : UIWndBase(kLayout, &data) {}

void MJFanMa::onInit() {
  auto& frames = engine::SpriteFrameCache::getInstance();
  for (const char* atlas : {kTileAtlas, kFlipAtlas, kLightAtlas}) {
    if (!frames.addSpriteFramesWithFile(atlas)) Log::i(kTag, "no atlas", atlas);
  }
  m_animationPanel = bindWidget<Widget>("animationPanel");
  auto* clonePanel = bindWidget<Widget>("clonePanel");
  if (!m_animationPanel || !clonePanel) return;

  const engine::Size area = m_animationPanel->getContentSize();
  const float cardWidth = clonePanel->getContentSize().width;
  const float rowWidth = kCardCount * cardWidth + (kCardCount - 1) * kGap;
  // For an area 800 wide and cards 100 wide, the row is 4 * 100 + 3 * 50 = 550 and starts at 400 -
  // 275 = 125. Cards 1 to 4 then get the slots 575, 425, 275 and 125.
  const float left = area.width / 2 - rowWidth / 2;
  m_posTable.clear();
  m_uiTable.clear();
  m_maNum = 0;
  m_lightNum = 0;
  for (int n = 1; n <= kCardCount; ++n) {
    // Card 1 on the right, card 4 on the left.
    const float slot = left + static_cast<float>(kCardCount - n) * (cardWidth + kGap);
    m_posTable.push_back(slot);
    auto panel = std::dynamic_pointer_cast<Widget>(clonePanel->clone());
    // A failed copy ends the set-up before createAnimation, so no card moves at all.
    if (!panel) return;
    panel->setName(fmt::format("card_{}", n));
    panel->setVisible(true);
    panel->setCascadeOpacityEnabled(false);
    // In the same example card 1 starts at -675 and covers 1250 in 0.1 s, while card 4 starts at
    // -225 and covers 350 in 0.4 s.
    panel->setPosition(-slot - cardWidth, kStartY);
    m_animationPanel->addChild(panel);
    Card card;
    card.cloneUI = panel.get();
    card.card = engine::Sprite::createWithSpriteFrameName(kBackFrame);
    card.card->setAnchorPoint({0, 0});
    card.card->setCascadeOpacityEnabled(false);
    panel->addChild(card.card);
    card.isMa = n == 1 || n == 3;
    if (card.isMa) ++m_maNum;
    m_uiTable.push_back(std::move(card));
  }
  createAnimation();
}

void MJFanMa::createAnimation() {
  for (std::size_t i = 0; i < m_uiTable.size(); ++i) {
    Card& card = m_uiTable[i];
    const double n = static_cast<double>(i + 1);
    auto turn = whileOpen(std::function<void()>([this, i] {
      Card& turning = m_uiTable[i];
      // The callback ends up in an action run by this very picture. A strong pointer in it would
      // make the picture keep itself alive, so it holds a weak one and checks it before going on.
      std::weak_ptr<engine::Node> picture = turning.card;
      playFrames(*turning.card, "fanma{}.png", kTurnFrames, whileOpen(std::function<void()>([this, i, picture] {
                   if (!picture.expired()) onTurned(i);
                 })));
    }));
    card.cloneUI->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.1 * n, engine::Vec2{m_posTable[i], kStartY}), engine::DelayTime::create(kTurnWait),
        engine::CallFunc::create(std::move(turn))));
  }
}

void MJFanMa::onTurned(std::size_t index) {
  Card& card = m_uiTable[index];
  const engine::Size size = card.card->getContentSize();
  card.mj = engine::Sprite::createWithSpriteFrameName(kFaceFrame);
  // The offset is taken from the picture's size, yet the face is added to the panel. The two fit
  // because the picture is anchored at its lower left and is never moved from the panel's corner.
  card.mj->setPosition(size.width / 2, size.height / 2 + 15);
  card.cloneUI->addChild(card.mj);
  if (card.isMa) {
    playLightAnimation(card.cloneUI, card.mj.get());
  } else if (m_maNum == 0) {
    card.card->setOpacity(kDimOpacity);
    card.mj->setOpacity(kDimOpacity);
  }
}

void MJFanMa::playLightAnimation(Widget* panel, engine::Sprite*) {
  if (!panel) return;
  const engine::Size size = panel->getContentSize();
  auto light = engine::Sprite::createWithSpriteFrameName("fanmalight1.png");
  light->setScale(3);
  light->setPosition(size.width / 2, size.height - 20);
  panel->addChild(light);
  // The panel keeps the shine alive; the callback holds it weakly for the same reason as the
  // turning picture, and removes it if it is still there.
  std::weak_ptr<engine::Node> shine = light;
  playFrames(*light, "fanmalight{}.png", kLightFrames, whileOpen(std::function<void()>([this, shine] {
               if (auto node = shine.lock()) node->removeFromParent();
               onLightEnded();
             })));
}

void MJFanMa::onLightEnded() {
  ++m_lightNum;
  // With two hits the first shine to end brings the count to 1 and returns here; the second brings
  // it to 2 and dims cards 2 and 4. Testing for equality lets the dimming run once.
  if (m_maNum <= 0 || m_lightNum != m_maNum) return;
  for (Card& card : m_uiTable) {
    if (card.isMa) continue;
    card.cloneUI->setOpacity(kDimOpacity);
    card.card->setOpacity(kDimOpacity);
    // A card has no face until its turn has ended. Card 4, the last to turn, gets its face at 0.79
    // s, well before the dimming at 1.29 s.
    if (card.mj) card.mj->setOpacity(kDimOpacity);
  }
}

}  // namespace app
