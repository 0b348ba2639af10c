#pragma once
// Where the overlays that stand on a scene directly (toasts, loading views) show.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace app {

// The scene an overlay shown now belongs on: the one that runs from this frame's scene switch
// when one was asked for (a table left inside a frame says its last word on the hall), else the
// running scene; null without either.
inline engine::Scene* overlayScene() {
  engine::Director& director = engine::Director::getInstance();
  if (engine::Scene* top = director.getTopScene()) return top;
  return director.getRunningScene();
}

}  // namespace app
