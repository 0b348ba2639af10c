/*
 * Renders node trees to images or files, and moves PixelImage data to and from disk. A requested
 * capture waits for a timer, then takes the running scene and the design size, draws them into a
 * short-lived offscreen target and passes that target's surface to the file writer. Rendering to
 * an image shares the same drawing step but copies the pixels out instead. Loading and saving both
 * go through ARGB8888 surfaces, which match PixelImage's layout.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderLog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

std::unique_ptr<detail::OffscreenTarget> drawOffscreen(const Node& root, const Size& size) {
  // Sizes round to the nearest pixel: 479.6 becomes 480, and 0.4 becomes 0, which create refuses,
  // so the result is null.
  auto target = detail::OffscreenTarget::create(static_cast<int>(std::lround(size.width)),
                                                static_cast<int>(std::lround(size.height)));
  if (target) target->draw(root);
  return target;
}

}  // namespace

std::optional<PixelImage> loadPixelImage(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return std::nullopt;
  // Files decode to various pixel formats; converting gives the 0xAARRGGBB words PixelImage
  // promises. The decoded surface is freed before the result is tested, so it is released on both
  // paths.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr) return std::nullopt;
  PixelImage image;
  image.width = argb->w;
  image.height = argb->h;
  image.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w)],
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch,
                static_cast<std::size_t>(argb->w) * sizeof(std::uint32_t));
  }
  SDL_FreeSurface(argb);
  return image;
}

bool savePixelImage(const PixelImage& image, const std::string& path) {
  // The pixel count must match exactly, since SDL reads width * height words through a bare
  // pointer: a 2x2 image needs 4 entries.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return false;
  }
  // The surface only borrows the pixels for the write.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(image.pixels.data()), image.width, image.height, 32,
      image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return false;
  bool ok = detail::writeImageFile(surface, path);
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<PixelImage> renderNodeToImage(const Node& root, const Size& size) {
  auto target = drawOffscreen(root, size);
  if (!target) return std::nullopt;
  // This is a copy, so the image outlives the target destroyed on return.
  return target->pixels();
}

bool renderNodeToFile(const Node& root, const Size& size, const std::string& path) {
  auto target = drawOffscreen(root, size);
  // The surface still belongs to the target, which stays alive until the write has finished.
  return target && detail::writeImageFile(target->surface(), path);
}

bool captureScreenNow(const std::string& path) {
  Director& director = Director::getInstance();
  const Scene* scene = director.getRunningScene();
  if (scene == nullptr) {
    logWarning("captureScreen", "no running scene to capture");
    return false;
  }
  if (!renderNodeToFile(*scene, director.getWinSize(), path)) {
    logWarning("captureScreen", "cannot write " + path);
    return false;
  }
  return true;
}

void captureScreen(const std::string& path, CaptureCallback callback) {
  // A timer of the next frame: the capture and the callback run on the frame thread, after the
  // caller's own frame has finished changing the scene.
  Director::getInstance().getScheduler().scheduleOnce(
      [path, callback = std::move(callback)] {
        // The scene is looked up when the timer fires, so the capture shows whichever scene is
        // running then. The path and callback are the lambda's own, as the caller's may be gone by
        // now.
        const bool ok = captureScreenNow(path);
        // An empty callback is allowed; the file is written all the same.
        if (callback) callback(ok, path);
      },
      0);
}

}  // namespace engine
