#pragma once
// The headless table the table benchmarks draw: the landscape design size of 1280 x 720, a
// headless renderer, the table's constants and atlases loaded, and a running scene on a green
// cloth. The caller keeps the renderer alive and calls `endTableScene` when done.
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "engine/Engine.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/LayerColor.h"

namespace bench {

inline engine::ScenePtr startTableScene(engine::HeadlessRenderer& renderer) {
  engine::Director::reset();
  engine::Director& director = engine::Director::getInstance();
  director.setFrameSize(1280, 720);
  director.setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
  director.setRenderer(&renderer);
  app::rizirave::kDefine().applyVisibleSize(1280, 720);
  app::rizirave::loadTableAtlases();
  auto scene = engine::Scene::create();
  director.runWithScene(scene);
  scene->addChild(engine::LayerColor::create({20, 92, 60, 255}), -10);
  return scene;
}

inline void endTableScene() {
  engine::Director::getInstance().setRenderer(nullptr);
  engine::Director::reset();
}

}  // namespace bench
