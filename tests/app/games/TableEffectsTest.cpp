// The table's effects together, as a hand start shows them: the wall, the dice, the clock and
// the wild-tile reveal. Every picture they name must be drawn (no placeholder). With
// MJ_EFFECT_SHOTS set to a folder the scene is also written there as PNGs.
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/MJTricks.h"
#include "app/games/rizirave/mediator/game/MJTurnLaizigou.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/dialog/PaoPeiAnimLayer.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/data/SettingInfo.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "TableSceneTest.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace app::rizirave {
namespace {

class TableEffectsTest : public test::TableSceneTest {
 protected:
  void SetUp() override {
    TableSceneTest::SetUp();
    m_scene->addChild(engine::LayerColor::create({20, 92, 60, 255}), -10);
  }

  // Sprites under `root` that show a placeholder in place of their picture.
  static void collectMissing(const engine::Node& root, std::vector<std::string>& missing) {
    for (const auto& child : root.getChildren()) {
      if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get())) {
        if (!sprite->hasPicture()) missing.push_back(sprite->getName() + ": " + sprite->getImageName());
      }
      collectMissing(*child, missing);
    }
  }
  void shot(const char* name) {
    if (const char* folder = std::getenv("MJ_EFFECT_SHOTS")) {
      EXPECT_TRUE(engine::renderNodeToFile(*m_scene, {1280, 720}, std::string(folder) + "/" + name + ".png"));
    }
  }
};

TEST_F(TableEffectsTest, EveryPictureOfTheHandStartIsDrawn) {
  auto wall = MJTricks::create();
  wall->initTriacks();
  m_scene->addChild(wall, 0);
  wall->diceAnimation(3, 4);
  auto clock = Clock::create(false, {.doorWinds = {1, 2, 3, 4}});
  m_scene->addChild(clock, 1);
  clock->showLoading(true);
  clock->showLoading(false);
  wait(0.5);
  shot("rolling");
  wait(0.4);  // the faces are up
  clock->setThePoint(2, Clock::e_type_play);
  auto reveal = MJTurnLaizigou::reveal(*m_scene, 11, ::test::tableRulesOf(Define::gameId_vuvidi));
  ASSERT_NE(reveal, nullptr);
  wait(0.15);
  shot("dice");
  wait(2.0);
  shot("revealed");

  std::vector<std::string> missing;
  collectMissing(*m_scene, missing);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

TEST_F(TableEffectsTest, EveryPictureOfTheWinningHandShowIsDrawn) {
  PaoPeiHand hand;
  hand.melds = {{1, {12, 13, 14}, 4}, {2, {25, 25, 25}, 3}, {3, {41, 41, 41, 41}, 2}, {5, {17, 17, 17, 17}, 0}};
  hand.closeCards = {33, 34, 35, 46, 46};
  hand.winType = 1;
  hand.huMj = 35;
  hand.laizi = 46;
  auto layer = PaoPeiAnimLayer::create(hand);
  m_scene->addChild(layer, 100);
  wait(1.0);
  shot("paopei");
  std::vector<std::string> missing;
  collectMissing(*m_scene, missing);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

}  // namespace
}  // namespace app::rizirave
