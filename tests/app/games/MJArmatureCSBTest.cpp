/*
 * Runs the armature wrapper on a live scene, with time moved by hand through the director so that
 * timers fire at known moments. The fixture registers a description file first, which also sets
 * the armature's name; play then makes the armature and the test itself attaches it to the scene.
 * The cases differ in what ends it: a new play, playEnd, the restore timer or the drop of the
 * shared instance. The parent pointer tells whether an armature is still on stage.
 */
#include "app/games/common/mj/MJArmatureCSB.h"

#include "app/common/Singletons.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace app {
namespace {

constexpr const char* kDianpao = "games/common/mj/armature/dianpao.json";

class MJArmatureCSBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    m_scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(m_scene);
    m_wrapper.addArmatureFileInfo(kDianpao);
  }
  void TearDown() override {
    // The shared instance is static and would carry its armature and file name into the next test,
    // so it goes first, while the director that runs its scene still stands.
    MJArmatureCSB::removeInstance();
    engine::Director::reset();
  }
  void wait(double seconds) { engine::Director::getInstance().advance(seconds); }

  engine::ScenePtr m_scene;
  MJArmatureCSB m_wrapper;
};

TEST_F(MJArmatureCSBTest, TheNameIsTheSecondToLastPieceOfThePath) {
  struct Case {
    const char* path;
    const char* name;
  };
  // The path is cut at slashes, dots, underscores and hyphens, and empty pieces do not count.
  // "fx/big_win.json" gives fx, big, win, json, so the name is win; "//a..b--" gives a, b, so it
  // is a. A path with fewer than two pieces has no name.
  for (const Case& c : {Case{kDianpao, "dianpao"}, Case{"fx/big_win.json", "win"}, Case{"dianpao", ""},
                        Case{"", ""}, Case{"//a..b--", "a"}, Case{"x/hu_pai-2.csb", "2"}}) {
    EXPECT_EQ(MJArmatureCSB::armatureNameOf(c.path), c.name) << c.path;
  }
  EXPECT_EQ(m_wrapper.getArmatureName(), "dianpao");
  EXPECT_TRUE(engine::ArmatureDataManager::getInstance().getArmatureData("dianpao") != nullptr);
}

TEST_F(MJArmatureCSBTest, PlayStartsOnAFreshArmatureAndTheOthersKeepTheCurrentOne) {
  auto first = m_wrapper.play("Animation1");
  ASSERT_TRUE(first);
  m_scene->addChild(first);
  EXPECT_EQ(first->getAnimation()->getCurrentMovementID(), "Animation1");

  auto second = m_wrapper.play("Animation1");
  // The local pointer keeps the first armature alive, so the new one cannot reuse its address and
  // the comparison is meaningful.
  EXPECT_NE(second, first);
  EXPECT_EQ(first->getParent(), nullptr) << "the first armature is removed before the second is made";
  EXPECT_EQ(m_wrapper.getArmature(), second);

  m_scene->addChild(second);
  EXPECT_EQ(m_wrapper.playWithIndex(0), second);
  EXPECT_EQ(m_wrapper.playNames({"Animation1"}), second);
  EXPECT_EQ(m_wrapper.playWithIndexes({0}), second);
  EXPECT_EQ(second->getParent(), m_scene.get());

  m_wrapper.pause();
  EXPECT_TRUE(second->getAnimation()->isPaused());
  m_wrapper.resume();
  EXPECT_FALSE(second->getAnimation()->isPaused());

  m_wrapper.playEnd();
  EXPECT_EQ(m_wrapper.getArmature(), nullptr);
  EXPECT_EQ(second->getParent(), nullptr);
  // With none current a play-by-index makes one.
  auto third = m_wrapper.playWithIndex(0);
  ASSERT_TRUE(third);
  EXPECT_NE(third, second);
}

TEST_F(MJArmatureCSBTest, WithoutACurrentArmatureTheOperationsDoNothing) {
  EXPECT_EQ(m_wrapper.getAnimation(), nullptr);
  m_wrapper.pause();
  m_wrapper.resume();
  m_wrapper.stop();
  m_wrapper.setRestoreOriginalTime(1);
  m_wrapper.playEnd();
  EXPECT_EQ(m_wrapper.getArmature(), nullptr);
  EXPECT_EQ(m_wrapper.getAnimation(), nullptr);
}

TEST_F(MJArmatureCSBTest, TheRestoreTimeEndsTheArmatureItWasSetOn) {
  auto armature = m_wrapper.play("Animation1");
  m_scene->addChild(armature);
  m_wrapper.setRestoreOriginalTime(1);
  // The two waits bracket the 1 s timer: nothing has changed at 0.95 s, and the armature is gone
  // at 1.0 s.
  wait(0.95);
  EXPECT_EQ(m_wrapper.getArmature(), armature);
  EXPECT_EQ(armature->getParent(), m_scene.get());
  wait(0.05);
  EXPECT_EQ(m_wrapper.getArmature(), nullptr);
  EXPECT_EQ(armature->getParent(), nullptr);

  // A timer set on an armature that a later play replaced leaves the new one alone.
  auto older = m_wrapper.play("Animation1");
  m_scene->addChild(older);
  m_wrapper.setRestoreOriginalTime(1);
  auto newer = m_wrapper.play("Animation1");
  m_scene->addChild(newer);
  // This passes the older armature's 1 s mark. A timer that ended whichever armature is current
  // would take the newer one down here.
  wait(1.5);
  EXPECT_EQ(m_wrapper.getArmature(), newer);
  EXPECT_EQ(newer->getParent(), m_scene.get());
}

TEST_F(MJArmatureCSBTest, TheSharedInstanceEndsItsArmatureWhenDropped) {
  MJArmatureCSB& shared = MJArmatureCSB::getInstance();
  EXPECT_EQ(&shared, &MJArmatureCSB::getInstance());
  shared.addArmatureFileInfo(kDianpao);
  auto armature = shared.play("Animation1");
  m_scene->addChild(armature);
  shared.setRestoreOriginalTime(2);
  MJArmatureCSB::removeInstance();
  EXPECT_FALSE(MJArmatureCSB::hasInstance());
  EXPECT_EQ(armature->getParent(), nullptr);
  EXPECT_TRUE(MJArmatureCSB::getInstance().getArmatureName().empty()) << "a new one is made";
  // The dropped instance still had a 2 s timer pending, so the clock runs past it to show that the
  // late callback does not reach for the destroyed wrapper.
  wait(3);
}

TEST_F(MJArmatureCSBTest, AWrapperGoneBeforeItsTimerLeavesTheArmatureInTheScene) {
  auto wrapper = std::make_unique<MJArmatureCSB>();
  wrapper->addArmatureFileInfo(kDianpao);
  auto armature = wrapper->play("Animation1");
  m_scene->addChild(armature);
  wrapper->setRestoreOriginalTime(1);
  // Destroying a wrapper directly leaves its armature on stage, unlike removeInstance, which takes
  // it off.
  wrapper.reset();
  wait(2);
  EXPECT_EQ(armature->getParent(), m_scene.get());
}

}  // namespace
}  // namespace app
