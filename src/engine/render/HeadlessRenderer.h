#pragma once
// The renderer of --headless runs and tests: it draws nothing in the frame loop, so frames cost
// no pixels; on demand it renders the running scene offscreen (the driver's `shot`, a capture).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/scene/Director.h"

namespace engine {

class HeadlessRenderer : public Renderer {
 public:
  void render(const Scene& scene) override;
  // How many frames asked to be drawn.
  std::uint64_t getFrameCount() const { return m_frames; }

  // The running scene rendered at the design size, now; nothing without a running scene.
  std::optional<PixelImage> renderRunningScene() const;
  bool renderRunningSceneToFile(const std::string& path) const;

 private:
  std::uint64_t m_frames = 0;
};

}  // namespace engine
