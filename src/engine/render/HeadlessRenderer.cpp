/*
 * Counts frames without drawing them, and makes a picture of the running scene only when asked.
 */
#include "engine/render/HeadlessRenderer.h"

#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"

namespace engine {

void HeadlessRenderer::render(const Scene& scene) {
  (void)scene;
  ++m_frames;
}

std::optional<PixelImage> HeadlessRenderer::renderRunningScene() const {
  Director& director = Director::getInstance();
  const Scene* scene = director.getRunningScene();
  if (scene == nullptr) return std::nullopt;
  // The picture takes the director's window size, and the scene is only read.
  return renderNodeToImage(*scene, director.getWinSize());
}

bool HeadlessRenderer::renderRunningSceneToFile(const std::string& path) const {
  return captureScreenNow(path);
}

}  // namespace engine
