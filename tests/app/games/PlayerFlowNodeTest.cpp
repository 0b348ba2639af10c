/*
 * Checks how a seat's row of flower tiles is laid out, faded in and slid, using a running scene
 * whose clock moves only when a test advances it. The fixture registers eight frames of known
 * size, so expected positions can be worked out from w, h and the screen size. A test hands
 * showFlow a list that grows from call to call, advances the clock, then reads positions back
 * through flowerSprite. Captured log lines show which entries were refused. The last test stands
 * outside the fixture and loads the real atlas instead.
 */
#include "app/games/rizirave/mediator/game/model/PlayerFlowNode.h"

#include "app/common/config.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/common/Log.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace app::rizirave {
namespace {

// Flower pictures of a size of the test's own, so the layout is checked by its rule, not by the art.
constexpr float w = 40;
// Both sizes must match the 40 and 50 written into the frame JSON in SetUp. With the gap of 5 they
// give a column step of 45 and a row step of 55.
constexpr float h = 50;
constexpr float W = 1280;
constexpr float H = 720;

class PlayerFlowNodeTest : public ::testing::Test {
 protected:
  // The director is reset before its sizes are set, so no scene or clock time carries over from an
  // earlier test. Frames are cleared for the same reason, as the cache is one shared object.
  void SetUp() override {
    engine::Director::reset();
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(1280, 720);
    director.setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    m_scene = engine::Scene::create();
    director.runWithScene(m_scene);
    kDefine().applyVisibleSize(W, H);
    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.removeSpriteFrames();
    std::string json = R"({"frames": {)";
    for (int v = 51; v <= 58; ++v) {
      // The comma goes before every entry but the first, as JSON allows none after the last. For
      // 51 this yields "chun.png": {"w": 40, "h": 50}.
      json += (v > 51 ? "," : "") + std::string("\"") + PlayerFlowNode::getFlowerPng(v) + R"(": {"w": 40, "h": 50})";
    }
    json += "}}";
    ASSERT_TRUE(frames.addSpriteFramesWithJson(json, "test/flow.plist"));
    G() = Config{};
    G().DEBUG = 1;
    Log::setSink([this](std::string_view line) { m_log.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this, so it has to be taken out before the fixture is destroyed; a later
    // log line would otherwise write into a dead m_log.
    Log::setSink({});
    G() = Config{};
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    kDefine().restoreLoadValues();
    engine::Director::reset();
  }

  std::shared_ptr<PlayerFlowNode> display(int seat) {
    auto node = PlayerFlowNode::create(seat);
    // The display must hang in the running scene, or wait() would not drive its fades and slides.
    m_scene->addChild(node);
    return node;
  }
  void wait(double seconds) { engine::Director::getInstance().advance(seconds); }

  // Every shown flower's position, by value.
  static std::map<int, engine::Vec2> positions(const PlayerFlowNode& node) {
    std::map<int, engine::Vec2> at;
    // The sprite is dereferenced unchecked: each value in the index list must have its sprite.
    for (int v : node.getFlowerIndex()) at[v] = node.flowerSprite(v)->getPosition();
    return at;
  }
  int logCount(std::string_view text) const {
    int n = 0;
    // The comparison adds 0 or 1, so a line that holds the text twice still counts once.
    for (const auto& line : m_log) n += line.find(text) != std::string::npos;
    return n;
  }

  engine::ScenePtr m_scene;
  std::vector<std::string> m_log;
};

TEST_F(PlayerFlowNodeTest, FramesByValue) {
  const std::vector<std::string> expected{"chun.png", "xia.png", "qiu.png", "dong.png",
                                          "mei.png",  "lan.png", "ju.png",  "zhu.png"};
  for (int v = 51; v <= 58; ++v) EXPECT_EQ(PlayerFlowNode::getFlowerPng(v), expected[v - 51]) << v;
  // 50 and 59 lie just outside the range at either end and yield an empty name.
  EXPECT_EQ(PlayerFlowNode::getFlowerPng(50), "");
  EXPECT_EQ(PlayerFlowNode::getFlowerPng(59), "");
}

TEST_F(PlayerFlowNodeTest, OppositeFirstCallSortsAndFadesInWithNothingMoving) {
  auto node = display(3);
  const std::vector<int> list{55, 51, 53};
  // The input is out of order on purpose. The largest value stands nearest the anchor at x -80,
  // and smaller ones go left by 45: 55 at -80, 53 at -125, 51 at -170.
  node->showFlow(list);
  EXPECT_EQ(list, (std::vector<int>{55, 51, 53})) << "the caller's list is left as it was";
  EXPECT_EQ(node->getFlowerIndex(), (std::vector<int>{51, 53, 55}));
  const auto at = positions(*node);
  EXPECT_EQ(at.at(51), (engine::Vec2{-80 - 2 * (w + 5), 0}));
  EXPECT_EQ(at.at(53), (engine::Vec2{-80 - (w + 5), 0}));
  EXPECT_EQ(at.at(55), (engine::Vec2{-80, 0}));
  for (int v : {51, 53, 55}) {
    engine::Sprite* s = node->flowerSprite(v);
    EXPECT_EQ(s->getOpacity(), 0) << v;
    EXPECT_EQ(s->getImageName(), PlayerFlowNode::getFlowerPng(v));
    EXPECT_EQ(s->getName(), "flower_" + std::to_string(v));
  }
  // Halfway through a fade of one second the opacity is near 127; the bounds of 100 and 160 leave
  // room for frame steps.
  wait(0.5);
  EXPECT_GT(node->flowerSprite(51)->getOpacity(), 100);
  EXPECT_LT(node->flowerSprite(51)->getOpacity(), 160);
  wait(0.5);
  for (int v : {51, 53, 55}) EXPECT_EQ(node->flowerSprite(v)->getOpacity(), 255) << v;
  EXPECT_EQ(positions(*node), at) << "nothing moved";
  EXPECT_EQ(node->getName(), "flower_display_3");
}

// One flower arrives on a display that shows some: where the new one stands and where every
// shown flower ends up 0.1 s later.
struct ArrivalCase {
  const char* name;
  int seat;
  std::vector<int> before;
  int arriving;
  // Must hold the arriving flower and all those in before, because the whole map is compared with
  // the display's.
  std::map<int, engine::Vec2> after;
  std::vector<int> moved;  // the flowers that slide
};

std::vector<ArrivalCase> arrivalCases() {
  // With W at 1280 this is about -91.1, and left1 below is 20 + 85.3, about 105.3.
  const float right1 = -20 - W / 18;
  const float left1 = w / 2 + W / 15;
  // Each line takes four flowers. Seat 1 fills rows rightwards, the second one higher. Seat 2
  // stacks columns with the largest of a column at the bottom: 54 at y -90, 53 at -35, 52 at 20,
  // 51 at 75, and 55 opens a column further left. Seat 3 keeps each row's largest at x -80, the
  // second row lower. Seat 4 runs down from y 144, then starts a column to the right.
  return {
      {"OwnLargestTakesTheSecondRow", 1, {51, 52, 53, 54}, 56,
       {{51, {w + 5, 0}}, {52, {2 * (w + 5), 0}}, {53, {3 * (w + 5), 0}}, {54, {4 * (w + 5), 0}}, {56, {w + 5, h + 5}}},
       {}},
      {"OwnSmallestPushesTheFirstRowAndItsFourthDown", 1, {52, 53, 54, 55}, 51,
       {{51, {w + 5, 0}}, {52, {2 * (w + 5), 0}}, {53, {3 * (w + 5), 0}}, {54, {4 * (w + 5), 0}}, {55, {w + 5, h + 5}}},
       {52, 53, 54, 55}},
      {"RightSecondRaisesTheFirst", 2, {51}, 53, {{51, {right1, h + 5 - H / 8}}, {53, {right1, -H / 8}}}, {51}},
      {"RightFullFirstColumnSendsItsFourthToTheSecond", 2, {51, 53, 54, 55}, 52,
       {{51, {right1, 3 * (h + 5) - H / 8}},
        {52, {right1, 2 * (h + 5) - H / 8}},
        {53, {right1, (h + 5) - H / 8}},
        {54, {right1, -H / 8}},
        {55, {right1 - (w + 5), -H / 8}}},
       {53, 54, 55}},
      {"OppositeSmallerPushLeft", 3, {53}, 55, {{53, {-80 - (w + 5), 0}}, {55, {-80, 0}}}, {53}},
      {"OppositeSecondRowGrowsLeft", 3, {51, 52, 53, 54, 57}, 56,
       {{51, {-80 - 3 * (w + 5), 0}},
        {52, {-80 - 2 * (w + 5), 0}},
        {53, {-80 - (w + 5), 0}},
        {54, {-80, 0}},
        {56, {-80 - (w + 5), -(h + 5)}},
        {57, {-80, -(h + 5)}}},
       {}},
      {"LeftSmallestPushesDown", 4, {52, 53, 54, 55}, 51,
       {{51, {left1, H / 5}},
        {52, {left1, H / 5 - (h + 5)}},
        {53, {left1, H / 5 - 2 * (h + 5)}},
        {54, {left1, H / 5 - 3 * (h + 5)}},
        {55, {left1 + w + 5, H / 5}}},
       {52, 53, 54, 55}},
  };
}

TEST_F(PlayerFlowNodeTest, ArrivalsPlaceTheNewFlowerAndSlideTheDisplacedOnes) {
  for (const ArrivalCase& c : arrivalCases()) {
    SCOPED_TRACE(c.name);
    auto node = display(c.seat);
    std::vector<int> list = c.before;
    node->showFlow(list);
    // Lets the fade finish, so the positions taken next are at rest.
    wait(1.0);
    const auto before = positions(*node);

    // The list is handed over whole each time; showFlow takes up only the entries past those it
    // took before.
    list.push_back(c.arriving);
    node->showFlow(list);
    EXPECT_EQ(node->flowerSprite(c.arriving)->getPosition(), c.after.at(c.arriving)) << "placed directly";
    for (int v : c.moved) EXPECT_EQ(node->flowerSprite(v)->getPosition(), before.at(v)) << v << " starts where it was";
    // Half of the 0.1 s slide: a displaced flower has to be strictly between its old and its new
    // place.
    wait(0.05);
    for (int v : c.moved) {
      EXPECT_NE(node->flowerSprite(v)->getPosition(), before.at(v)) << v << " is on its way";
      EXPECT_NE(node->flowerSprite(v)->getPosition(), c.after.at(v)) << v << " is on its way";
    }
    wait(0.05);
    // Comparing the full map also proves that flowers missing from moved kept their places.
    EXPECT_EQ(positions(*node), c.after);
    node->removeFromParent();
  }
}

TEST_F(PlayerFlowNodeTest, EightAtOneResumeFillBothLines) {
  for (int seat = 1; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    auto node = display(seat);
    node->showFlow({58, 57, 56, 55, 54, 53, 52, 51});
    ASSERT_EQ(node->getFlowerIndex().size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
      const int v = 51 + static_cast<int>(k);
      EXPECT_EQ(node->flowerSprite(v)->getPosition(), PlayerFlowNode::slotPosition(seat, k, 8, {w, h})) << v;
    }
    // Checked again after the length of a slide, since flowers that arrive in one batch must not
    // displace one another.
    wait(0.1);
    for (std::size_t k = 0; k < 8; ++k) {
      const int v = 51 + static_cast<int>(k);
      EXPECT_EQ(node->flowerSprite(v)->getPosition(), PlayerFlowNode::slotPosition(seat, k, 8, {w, h})) << v;
    }
  }
  // Own seat: two rows of four, at y 0 and h + 5.
  EXPECT_EQ(PlayerFlowNode::slotPosition(1, 3, 8, {w, h}), (engine::Vec2{4 * (w + 5), 0}));
  // Index 7 is the fourth place of the second row: x is 4 * 45 = 180, y is 55.
  EXPECT_EQ(PlayerFlowNode::slotPosition(1, 7, 8, {w, h}), (engine::Vec2{4 * (w + 5), h + 5}));
}

TEST_F(PlayerFlowNodeTest, BadAndRepeatedValuesAreSkippedOnceAndLogged) {
  auto node = display(1);
  std::vector<int> list{0, 52};
  node->showFlow(list);
  EXPECT_EQ(node->getFlowerIndex(), (std::vector<int>{52}));
  list.push_back(59);
  node->showFlow(list);
  list.push_back(52);
  node->showFlow(list);
  EXPECT_EQ(node->getFlowerIndex(), (std::vector<int>{52}));
  EXPECT_EQ(node->getChildrenCount(), 1u);
  EXPECT_EQ(logCount("not a flower"), 2);
  EXPECT_EQ(logCount("shown already"), 1);
  // Refused entries count as taken too: 0, 52, 59 and the second 52 make 4. Without that, each
  // later call would meet them again and log them again.
  EXPECT_EQ(node->takenCount(), 4u);

  list.push_back(51);
  node->showFlow(list);
  EXPECT_EQ(node->getFlowerIndex(), (std::vector<int>{51, 52})) << "only the new entry was taken";
  EXPECT_EQ(logCount("not a flower"), 2);

  node->showFlow(list);  // no entry beyond those taken
  // A list shorter than the taken count adds nothing and removes nothing.
  node->showFlow({51});
  EXPECT_EQ(node->getChildrenCount(), 2u);
}

TEST_F(PlayerFlowNodeTest, SetFlowerIndexKeepsTheListAscending) {
  // No scene and no sprites are needed here, as only the sorted list is looked at.
  PlayerFlowNode node(2);
  EXPECT_TRUE(node.getFlowerIndex().empty());
  node.setFlowerIndex(57);
  node.setFlowerIndex(51);
  node.setFlowerIndex(54);
  EXPECT_EQ(node.getFlowerIndex(), (std::vector<int>{51, 54, 57}));
}

TEST_F(PlayerFlowNodeTest, AnArrivalDuringASlideEndsAtTheLatestLayout) {
  auto node = display(3);
  std::vector<int> list{53};
  node->showFlow(list);
  list.push_back(55);
  node->showFlow(list);
  wait(0.05);  // 53 is sliding left
  list.push_back(54);
  node->showFlow(list);
  // The second arrival moves the goal of 53 from -125 to -170 in mid-slide. The full 0.1 s counts
  // from that arrival, and a leftover of the first slide must not pull it back to -125.
  wait(0.1);
  EXPECT_EQ(node->flowerSprite(53)->getPosition(), (engine::Vec2{-80 - 2 * (w + 5), 0}));
  EXPECT_EQ(node->flowerSprite(54)->getPosition(), (engine::Vec2{-80 - (w + 5), 0}));
  EXPECT_EQ(node->flowerSprite(55)->getPosition(), (engine::Vec2{-80, 0}));
}

// The table's flower atlas holds a laid-aside tile for every flower, all of one size.
TEST(PlayerFlowNodeArt, TheFlowerAtlasHoldsTheLaidAsideTiles) {
  auto& files = engine::FileUtils::getInstance();
  files.setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
  files.setSearchPaths({"res/"});
  auto& frames = engine::SpriteFrameCache::getInstance();
  // Frames of the same names may remain from elsewhere in the shared cache; they would hide a tile
  // the atlas lacks.
  frames.removeSpriteFrames();
  ASSERT_TRUE(loadTableAtlases());
  auto first = frames.getSpriteFrameByName("chun.png");
  ASSERT_NE(first, nullptr);
  for (int v = 51; v <= 58; ++v) {
    auto frame = frames.getSpriteFrameByName(PlayerFlowNode::getFlowerPng(v));
    ASSERT_NE(frame, nullptr) << v;
    EXPECT_TRUE(frame->hasPixels()) << v;
    EXPECT_EQ(frame->getWidth(), first->getWidth()) << v;
    EXPECT_EQ(frame->getHeight(), first->getHeight()) << v;
  }
  frames.removeSpriteFrames();
}

}  // namespace
}  // namespace app::rizirave
