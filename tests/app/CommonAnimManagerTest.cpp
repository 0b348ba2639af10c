/*
 * Predicts a seeded coin rain draw by draw and compares it with the one the manager puts into the
 * running scene. The fixture seeds the shared random generator, while replayDraws runs a generator
 * of its own from the same seed, so both must take equal draws in equal order. Time passes through
 * the director's advance and stepFrames, which lets landings and the removal of the layer be
 * checked against computed seconds. Set-up and tear-down reset the director and release the
 * singletons, so that no rain or pause flag carries over between tests.
 */
#include "app/hall/common/CommonAnimManager.h"

#include "app/hall/common/SoundManager.h"
#include "app/hall/data/SettingInfo.h"
#include "app/common/Singletons.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/util/Random.h"
#include "ScratchStore.h"
#include "../support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {
namespace {

// Used for both the shared generator and the replay; with two different seeds no prediction would
// match.
constexpr std::uint64_t kSeed = 20240611;

// One coin's draws, in the order the rain takes them.
struct CoinDraw {
  float scale, x, dx, spin, h;
  double landsAt;  // seconds after the start
};

// Each coin takes six draws: scale, x, dx, spin, t1, h. Adding, dropping or swapping one shifts
// the values of everything drawn after it.
std::vector<CoinDraw> replayDraws(int count, float width, float height) {
  engine::Random random(kSeed);
  std::vector<CoinDraw> coins;
  for (int i = 1; i <= count; ++i) {
    CoinDraw c{};
    c.scale = static_cast<float>(random.nextInt(30, 50)) / 100.0f;
    c.x = static_cast<float>(random.nextInt(5, 95)) / 100.0f * width;
    c.dx = static_cast<float>(random.nextInt(20, 80));
    c.spin = static_cast<float>(random.nextInt(40, 80));
    // Even coins, counted from 1, drift and spin the other way. The sign takes no draw, so the
    // stream stays aligned.
    if (i % 2 == 0) {
      c.dx = -c.dx;
      c.spin = -c.spin;
    }
    const double t1 = random.nextInt(40, 60) / 100.0;
    c.h = static_cast<float>(random.nextInt(10, 30)) / 100.0f * height;
    // With t1 = 0.5 and h = 0.2 of a height of 1000, the coin lands at 0.5 + 3 x 0.2 = 1.1 s.
    c.landsAt = t1 + 3.0 * (c.h / 1000.0);
    coins.push_back(c);
  }
  return coins;
}

class CommonAnimManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    Singletons::releaseAll();
    auto audio = std::make_unique<engine::HeadlessAudioEngine>();
    // The raw pointer is taken before the move; the engine owns the object until TearDown destroys
    // it.
    m_audio = audio.get();
    engine::AudioEngine::setInstance(std::move(audio));
    m_scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(m_scene);
    // Seeded last, so that nothing drawn during set-up can shift the stream.
    engine::Random::getInstance().seed(kSeed);
  }
  void TearDown() override {
    Singletons::releaseAll();
    engine::AudioEngine::destroyInstance();
    engine::Director::reset();
  }

  CommonAnimManager& anim() { return CommonAnimManager::getInstance(); }
  engine::Node* rain() { return anim().getRainLayer(); }
  // Counts by z-order in the scene itself, so a layer the manager no longer points to is still
  // found.
  std::size_t layersAtRainZ() const {
    const auto& children = m_scene->getChildren();
    return static_cast<std::size_t>(std::count_if(children.begin(), children.end(), [](const auto& n) {
      return n->getLocalZOrder() == CommonAnimManager::kRainZOrder;
    }));
  }
  double now() const { return engine::ticksToSeconds(engine::Director::getInstance().getTotalTicks()); }

  testsupport::LogCapture m_engineLog;  // the sound files are not shipped with the tests
  test::ScratchStore m_scratch;
  engine::HeadlessAudioEngine* m_audio = nullptr;
  engine::ScenePtr m_scene;
};

TEST_F(CommonAnimManagerTest, SeededRainLandsEveryCoinAndRemovesTheLayerAfterTheLast) {
  const int count = 12;
  const engine::Size win = engine::Director::getInstance().getWinSize();
  const auto draws = replayDraws(count, win.width, win.height);
  double lastLanding = 0;
  std::size_t firstToLand = 0;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    lastLanding = std::max(lastLanding, draws[i].landsAt);
    // The strict comparison keeps the lower index when two coins land together.
    if (draws[i].landsAt < draws[firstToLand].landsAt) firstToLand = i;
  }

  anim().showMoneyWinAnim(count);
  // This owning pointer keeps the layer alive after its removal, so its parent can still be
  // checked at the end.
  engine::NodePtr layer = m_scene->getChildren().back();
  ASSERT_EQ(layer.get(), rain());
  EXPECT_EQ(layer->getLocalZOrder(), 1001);
  ASSERT_EQ(layer->getChildrenCount(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto& coin = layer->getChildren()[static_cast<std::size_t>(i)];
    EXPECT_FLOAT_EQ(coin->getScale(), draws[static_cast<std::size_t>(i)].scale) << "coin " << i + 1;
    EXPECT_FLOAT_EQ(coin->getPositionX(), draws[static_cast<std::size_t>(i)].x);
    EXPECT_FLOAT_EQ(coin->getPositionY(), win.height) << "starts at the top edge";
  }

  // The first coin to land rests at its drifted spot on the bottom edge and stops spinning.
  const auto& first = draws[firstToLand];
  engine::NodePtr firstCoin = layer->getChildren()[firstToLand];
  engine::Director::getInstance().advance(first.landsAt + 0.03);
  ASSERT_NE(rain(), nullptr);
  // The drift adds up to 1.5 times dx: from x = 300 with dx = -40 the coin rests at 240.
  EXPECT_NEAR(firstCoin->getPositionX(), first.x + 1.5f * first.dx, 0.01f);
  EXPECT_NEAR(firstCoin->getPositionY(), 0.0f, 0.01f);
  const float rest = firstCoin->getRotation();
  engine::Director::getInstance().stepFrames(4);
  EXPECT_FLOAT_EQ(firstCoin->getRotation(), rest);

  // The layer goes in the frame in which the last coin lands, not before.
  while (rain() && now() < lastLanding + 1.0) engine::Director::getInstance().stepFrames(1);
  // The loop gives up one second after the predicted end, so a layer that stays fails here instead
  // of hanging the test.
  EXPECT_EQ(rain(), nullptr);
  EXPECT_EQ(layer->getParent(), nullptr);
  EXPECT_GE(now() + 1e-9, lastLanding);
  EXPECT_LT(now(), lastLanding + 0.025 + 1e-9);
  EXPECT_EQ(layersAtRainZ(), 0u);
}

TEST_F(CommonAnimManagerTest, SecondRainReplacesTheFirstAtOnce) {
  anim().showMoneyWinAnim(10);
  engine::NodePtr firstLayer = m_scene->getChildren().back();
  // The shortest t1 is 0.4 s, so no coin of the first rain has landed yet.
  engine::Director::getInstance().advance(0.2);
  anim().showMoneyWinAnim(5);
  EXPECT_EQ(firstLayer->getParent(), nullptr) << "the old coins disappear at once";
  EXPECT_EQ(firstLayer->getNumberOfRunningActions(), 0u);
  ASSERT_NE(rain(), nullptr);
  EXPECT_EQ(rain()->getChildrenCount(), 5u);
  EXPECT_EQ(layersAtRainZ(), 1u);

  engine::Director::getInstance().advance(2.0);
  EXPECT_EQ(rain(), nullptr);
  EXPECT_EQ(layersAtRainZ(), 0u);
}

TEST_F(CommonAnimManagerTest, DefaultRainHasAHundredCoinsAndItsHallSound) {
  kSettingInfo().setGameSoundStatus("ddz", false);  // a hall sound plays all the same
  anim().showMoneyWinAnim();
  ASSERT_NE(rain(), nullptr);
  EXPECT_EQ(rain()->getChildrenCount(), 100u);
  ASSERT_FALSE(m_audio->calls().empty());
  EXPECT_EQ(m_audio->calls()[0].path, "hall/audio/mp3/effect/gold_rain.mp3");
}

TEST_F(CommonAnimManagerTest, RainWithoutCoinsLeavesNoLayerBehind) {
  // Without coins there is no last landing to take the layer away.
  anim().showMoneyWinAnim(0);
  EXPECT_EQ(rain(), nullptr);
  EXPECT_EQ(layersAtRainZ(), 0u);
}

TEST_F(CommonAnimManagerTest, PauseFlagFollowsTheLatestCallAndDoesNotStopARain) {
  anim().pauseMoment();
  EXPECT_TRUE(anim().isPause());
  anim().showMoneyWinAnim(3);
  EXPECT_NE(rain(), nullptr);
  engine::Director::getInstance().advance(0.5);
  // The shorter pause replaces the earlier one, so a single frame is enough to clear the flag.
  anim().pauseMoment(0.01);
  engine::Director::getInstance().stepFrames(1);
  EXPECT_FALSE(anim().isPause());
}

}  // namespace
}  // namespace app
