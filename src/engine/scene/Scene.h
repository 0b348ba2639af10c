#pragma once
// A scene is the root of a tree the Director runs. Its size is the design resolution.
#include "engine/scene/Node.h"

namespace engine {

class Scene;
using ScenePtr = std::shared_ptr<Scene>;

class Scene : public Node {
 public:
  Scene();
  static ScenePtr create() { return std::make_shared<Scene>(); }
  const char* getTypeName() const override { return "Scene"; }

  // How many times the scene has entered, counting the current one: 1 during the first
  // onEnter, so a scene can tell its first enter from later ones (after a pop, say).
  int getEnterCount() const { return m_enterCount; }
  bool isFirstEnter() const { return m_enterCount == 1; }

  // The application's background and foreground notices, forwarded to the running scene.
  virtual void onApplicationDidEnterBackground() {}
  virtual void onApplicationWillEnterForeground() {}

  NodePtr clone() const override;

 protected:
  Scene(const Scene& other) : Node(other) {}

 private:
  friend class Director;
  int m_enterCount = 0;
};

}  // namespace engine
