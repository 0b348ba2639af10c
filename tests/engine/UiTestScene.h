#pragma once
// A running scene for widget tests, with touches injected through the engine's dispatcher as a
// finger would make them, and the engine's log captured.
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

class UiSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    engine::setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
    m_scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(m_scene);
  }
  void TearDown() override {
    engine::Director::reset();
    engine::setLogSink({});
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
  bool logged(const std::string& needle) const {
    for (const auto& l : m_log)
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }

  engine::ScenePtr m_scene;
  std::vector<std::string> m_log;
};

}  // namespace uitest
