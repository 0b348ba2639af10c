/*
 * Steps the table's wall and dice roll through virtual time and checks positions, pictures, sounds
 * and events just before and just after each change. A hand start goes from diceAnimation to the
 * end-of-roll event, where a handler stored by the test calls initTriacksCard, which later clears
 * the wall. A kong roll shows dice without a wall, raises no event and removes itself. The cases
 * share global state: the random generator, the event dispatcher and the isVisibleTrick flag in
 * kDefine.
 */
#include "app/games/rizirave/mediator/game/MJTricks.h"

#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/data/SettingInfo.h"
#include "engine/anim/Armature.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/util/Random.h"
#include "TableSceneTest.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace app::rizirave {
namespace {

class MJTricksTest : public test::TableSceneTest {
 protected:
  void SetUp() override {
    TableSceneTest::SetUp();
    m_layer = m_scene;
    // The count goes up before the optional handler runs, so a test can both count the roll's end
    // and react to it as the table would.
    m_listener = kVAViroru().addCustomEventListener(MJ_EVENT::GAME_startAniEnd, [this](const MjCustomEvent&) {
      ++m_startAniEnds;
      if (m_onStartAniEnd) m_onStartAniEnd();
    });
  }
  void TearDown() override {
    // The listener captures this fixture, so it must leave the global dispatcher before the
    // fixture is destroyed; otherwise a later event would call into a dead object.
    kVAViroru().removeEventListener(m_listener);
    TableSceneTest::TearDown();
  }

  std::shared_ptr<MJTricks> wallOnTable() {
    auto wall = MJTricks::create();
    wall->initTriacks();
    m_layer->addChild(wall, 0);
    return wall;
  }
  // Counts the descendants at every depth by name; the root itself is not counted.
  static int countNamed(const engine::Node& root, const std::string& name) {
    int n = 0;
    for (const auto& child : root.getChildren()) {
      n += child->getName() == name;
      n += countNamed(*child, name);
    }
    return n;
  }
  // An empty result means that no such node exists or that it is not a sprite, so a missing die
  // also fails a picture comparison.
  static std::string imageOf(const engine::Node& root, const std::string& name) {
    auto* sprite = dynamic_cast<engine::Sprite*>(root.findChildByName(name));
    return sprite ? sprite->getImageName() : "";
  }

  engine::ScenePtr m_layer;
  int m_startAniEnds = 0;
  std::function<void()> m_onStartAniEnd;
  VAViroru::ListenerPtr m_listener;
};

TEST(MJTricksStartSide, DiceSumAndBankerChooseTheSide) {
  // Rows: the sums; columns: banker seats 1 to 4.
  const std::vector<std::pair<std::vector<int>, std::vector<int>>> table = {
      {{5, 9}, {1, 4, 3, 2}},
      {{2, 6, 10}, {2, 3, 4, 1}},
      {{3, 7, 11}, {3, 4, 1, 2}},
      {{4, 8, 12}, {2, 1, 4, 3}},
      {{0, 1, 13}, {1, 1, 1, 1}},
  };
  for (const auto& [sums, sides] : table) {
    for (int sum : sums) {
      for (int banker = 1; banker <= 4; ++banker) {
        EXPECT_EQ(MJTricks::startSide(sum, banker), sides[static_cast<std::size_t>(banker - 1)])
            << "sum " << sum << " banker " << banker;
      }
    }
  }
  EXPECT_EQ(MJTricks::startSide(7, 0), 3) << "a banker outside the seats counts as the own seat";
}

TEST_F(MJTricksTest, WallIsFourSidesOfEighteenStacksAtTheirSteps) {
  auto wall = wallOnTable();
  // Four sides of 18 stacks with two tiles each make 144.
  EXPECT_EQ(countNamed(*wall, "wall_stack"), 144);
  const Define& d = kDefine();
  struct Side {
    int side;
    const char* frame;
    engine::Vec2 anchor;
    engine::Vec2 run;
    float raise;
  };
  // The run is the direction in which the stacks follow each other from the anchor: side 1 goes
  // left, side 2 up, side 3 right and side 4 down. The raise is how far the upper tile sits above
  // its lower one.
  const std::vector<Side> sides = {
      {1, "shupaidun.png", {d.mj_myCards_position_x, d.mj_myCards_position_y}, {-1, 0}, 9},
      {2, "hengpaidun.png", {d.mj_leftCards_position_x, d.mj_leftCards_position_y}, {0, 1}, 15},
      {3, "shupaidun.png", {d.mj_otherCards_position_x, d.mj_otherCards_postion_y}, {1, 0}, 10},
      {4, "hengpaidun.png", {d.mj_rightCards_position_x, d.mj_rightCards_position_y}, {0, -1}, 15},
  };
  for (const Side& s : sides) {
    const auto& cards = wall->sideCards(s.side);
    ASSERT_EQ(cards.size(), 36u) << s.side;
    const engine::Size size = cards[0]->getContentSize();
    ASSERT_GT(size.width, 0) << s.frame;
    // Stacks on the horizontal sides stand edge to edge, while those on the vertical sides overlap
    // by 12.
    const float step = s.run.x != 0 ? size.width : size.height - 12;
    for (int k = 1; k <= 18; ++k) {
      // Each stack takes two neighbouring entries, the lower tile first: stack 1 is at 0 and 1,
      // stack 18 at 34 and 35.
      const auto& lower = cards[static_cast<std::size_t>(2 * (k - 1))];
      const auto& upper = cards[static_cast<std::size_t>(2 * (k - 1) + 1)];
      // Positions are tile centres, so stack 1 lies half a step from the anchor and stack 18 lies
      // 17.5 steps away.
      const float along = (static_cast<float>(k) - 0.5f) * step;
      const engine::Vec2 at{s.anchor.x + s.run.x * along, s.anchor.y + s.run.y * along};
      EXPECT_FLOAT_EQ(lower->getPositionX(), at.x) << "side " << s.side << " stack " << k;
      EXPECT_FLOAT_EQ(lower->getPositionY(), at.y) << "side " << s.side << " stack " << k;
      EXPECT_FLOAT_EQ(upper->getPositionY(), at.y + s.raise) << "side " << s.side << " stack " << k;
      EXPECT_FLOAT_EQ(upper->getPositionX(), at.x);
      EXPECT_GT(upper->getLocalZOrder(), lower->getLocalZOrder()) << "the upper tile over its lower one";
      EXPECT_EQ(lower->getImageName(), s.frame);
    }
    // Along the sides that overlap, the stack lower on the screen is drawn in front.
    if (s.run.y != 0) {
      const auto& first = cards[0];
      const auto& second = cards[2];
      // Side 2 climbs, so its first stack is the lower one and needs the higher z-order; side 4
      // descends, so there it is the second stack.
      const bool firstLower = first->getPositionY() < second->getPositionY();
      EXPECT_EQ(first->getLocalZOrder() > second->getLocalZOrder(), firstLower) << "side " << s.side;
      EXPECT_GT(first->getLocalZOrder() > second->getLocalZOrder() ? first->getLocalZOrder() : second->getLocalZOrder(),
                cards[3]->getLocalZOrder() - 2);
    }
  }
}

TEST_F(MJTricksTest, HandStartRollsThenTheDealClearsTheWall) {
  auto wall = wallOnTable();
  // The play layer starts the deal from the roll's end, as the table does.
  m_onStartAniEnd = [&] { wall->initTriacksCard(MJTricks::startSide(3 + 4, 1), 3 + 4); };
  wall->diceAnimation(3, 4);
  EXPECT_EQ(effects(), std::vector<std::string>{"games/common/mj/audio/mp3/effect/dasezi.mp3"});
  auto* roll = dynamic_cast<engine::Armature*>(wall->getChildByName("dice_roll"));
  ASSERT_NE(roll, nullptr);
  EXPECT_EQ(roll->getArmatureName(), "yaoshaizi");
  EXPECT_EQ(roll->getAnimation()->getCurrentMovementID(), "Animation1");
  EXPECT_EQ(roll->getPosition(), (engine::Vec2{640 + 120, 360}));

  // The roll ends at 0.82 s: 0.8 is just short of it, and the next 0.025 carries the clock past
  // it.
  wait(0.8);
  EXPECT_EQ(wall->getChildByName("dice_1"), nullptr);
  EXPECT_EQ(m_startAniEnds, 0);
  wait(0.025);  // 0.82 s has passed
  EXPECT_EQ(m_startAniEnds, 1);
  EXPECT_EQ(imageOf(*wall, "dice_1"), "000003.png");
  EXPECT_EQ(imageOf(*wall, "dice_2"), "000004.png");
  EXPECT_EQ(wall->getChildByName("dice_1")->getPosition(), (engine::Vec2{640 - 35, 360}));
  EXPECT_EQ(wall->getChildByName("dice_2")->getPosition(), (engine::Vec2{640 + 35, 360}));
  EXPECT_EQ(wall->getChildByName("dice_roll"), nullptr) << "the clip lasts 0.82 s";
  // startSide(7, 1) is 3, and the position is the dice sum 3 + 4.
  EXPECT_EQ(wall->_direction, 3);
  EXPECT_EQ(wall->_position, 7);
  EXPECT_FALSE(kDefine().isVisibleTrick);

  // The wall goes 0.3 s after the roll's end. This wait reaches 1.10 s, still before the 1.12 s
  // mark, and the next one reaches 1.125 s.
  wait(0.275);
  EXPECT_NE(wall->getParent(), nullptr);
  EXPECT_EQ(countNamed(*wall, "wall_stack"), 144);
  wait(0.025);  // 1.12 s
  // The local pointer keeps the wall alive after it has left the scene, so its emptied contents
  // can still be read.
  EXPECT_EQ(wall->getParent(), nullptr);
  EXPECT_EQ(wall->getChildrenCount(), 0u);
  EXPECT_TRUE(wall->sideCards(1).empty());
  EXPECT_TRUE(kDefine().isVisibleTrick);
  wait(2.0);
  EXPECT_EQ(m_startAniEnds, 1);
}

TEST_F(MJTricksTest, DiceWithoutAPictureShowNoFacesButTheRollStillEnds) {
  // One bad value hides both faces, even beside a valid die as in {3, 0}; a record with fewer than
  // two dice counts as bad too.
  const std::vector<std::vector<int>> records = {{0, 7}, {3, 0}, {-1, 6}, {}, {5}};
  for (const auto& dice : records) {
    m_startAniEnds = 0;
    auto wall = wallOnTable();
    wall->diceAnimation(dice);
    wait(1.0);
    EXPECT_EQ(m_startAniEnds, 1) << dice.size() << " dice";
    EXPECT_EQ(wall->getChildByName("dice_1"), nullptr);
    EXPECT_EQ(wall->getChildByName("dice_2"), nullptr);
    // No handler starts a deal in this test, so nothing clears the wall and it has to be taken off
    // before the next record.
    wall->removeFromParent();
  }
}

TEST_F(MJTricksTest, XuzhouKongRollsRandomFacesAndGoesAlone) {
  engine::Random::getInstance().seed(11);
  // A second generator with the same seed foretells the faces. This holds as long as the roll
  // draws its first die first and nothing else draws in between.
  engine::Random expected(11);
  const int d1 = expected.nextInt(1, 6);
  const int d2 = expected.nextInt(1, 6);
  auto node = MJTricks::rollForKong(*m_layer, ::test::tableRulesOf(Define::gameId_vuvidi));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getParent(), m_layer.get());
  EXPECT_EQ(countNamed(*node, "wall_stack"), 0) << "a kong roll has no wall";
  EXPECT_EQ(effects().size(), 1u);
  wait(0.825);
  EXPECT_EQ(imageOf(*node, "dice_1"), "00000" + std::to_string(d1) + ".png");
  EXPECT_EQ(imageOf(*node, "dice_2"), "00000" + std::to_string(d2) + ".png");
  EXPECT_EQ(m_startAniEnds, 0) << "a show-only roll raises nothing";
  // A kong roll leaves at 1.22 s, 0.4 s after its faces appear; this wait stops at 1.2 s.
  wait(0.375);
  EXPECT_NE(node->getParent(), nullptr);
  wait(0.025);  // 1.22 s
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_FALSE(kDefine().isVisibleTrick);
}

TEST_F(MJTricksTest, ChangzhouKongRollsNothing) {
  engine::Random::getInstance().seed(11);
  EXPECT_EQ(MJTricks::rollForKong(*m_layer, ::test::tableRulesOf(Define::gameId_changzhou)), nullptr);
  EXPECT_EQ(m_layer->getChildrenCount(), 0u);
  EXPECT_TRUE(effects().empty());
  // The shared generator matches a fresh one with the same seed only if nothing has been drawn
  // from it since seeding.
  EXPECT_EQ(engine::Random::getInstance().nextU64(), engine::Random(11).nextU64()) << "no draw either";
}

TEST_F(MJTricksTest, SeveralKongRollsMayShareTheTable) {
  auto first = MJTricks::rollForKong(*m_layer, ::test::tableRulesOf(Define::gameId_vuvidi));
  wait(0.5);
  auto second = MJTricks::rollForKong(*m_layer, ::test::tableRulesOf(Define::gameId_vuvidi));
  // At 1.25 s the first roll is past its 1.22 s life, while the second is only 0.75 s old; the
  // last wait brings the second to 1.25 s.
  wait(0.75);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_NE(second->getParent(), nullptr);
  wait(0.5);
  EXPECT_EQ(second->getParent(), nullptr);
}

}  // namespace
}  // namespace app::rizirave
