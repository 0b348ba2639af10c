#pragma once
// Shared helpers of the engine tests: a fresh Director per test, a running scene, and a log
// capture for the "engine: <context>: <what>" lines.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include "../support/LogCapture.h"

#include <string>
#include <vector>

namespace engine::testing {

using testsupport::LogCapture;

// Each test starts from a reset Director running an empty scene at 0.025 s frames.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    m_scene = Scene::create();
    director().runWithScene(m_scene);
  }
  void TearDown() override {
    m_scene.reset();
    Director::reset();
  }

  static Director& director() { return Director::getInstance(); }
  Scene& scene() { return *m_scene; }
  NodePtr addNode(const std::string& name, Node* parent = nullptr, int z = 0) {
    auto n = Node::create();
    n->setName(name);
    (parent ? parent : m_scene.get())->addChild(n, z);
    return n;
  }

  ScenePtr m_scene;
};

}  // namespace engine::testing
