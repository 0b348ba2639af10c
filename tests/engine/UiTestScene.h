#pragma once
// A running scene for widget tests, with touches injected through the engine's dispatcher as a
// finger would make them, and the engine's log captured.
#include "../support/LogCapture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitest {

class UiSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    m_log = std::make_unique<testsupport::LogCapture>();
    m_scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(m_scene);
  }
  void TearDown() override {
    engine::Director::reset();
    m_log.reset();
  }

  engine::EventDispatcher& dispatcher() { return engine::Director::getInstance().getEventDispatcher(); }
  void down(engine::Vec2 p, int id = 0) {
    dispatcher().dispatchTouchBegan(id, p);
    dispatcher().processQueuedEvents();
  }
  void move(engine::Vec2 p, int id = 0) {
    dispatcher().dispatchTouchMoved(id, p);
    dispatcher().processQueuedEvents();
  }
  void up(engine::Vec2 p, int id = 0) {
    dispatcher().dispatchTouchEnded(id, p);
    dispatcher().processQueuedEvents();
  }
  void tap(engine::Vec2 p) {
    down(p);
    up(p);
  }
  // A finger drag in `steps` equal moves.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 5) {
    down(from);
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    up(to);
  }
  bool logged(const std::string& needle) const { return m_log->contains(needle); }

  engine::ScenePtr m_scene;
  std::unique_ptr<testsupport::LogCapture> m_log;
};

}  // namespace uitest
