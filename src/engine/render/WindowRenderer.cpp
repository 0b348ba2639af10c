#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/RenderLog.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/scene/Scene.h"

namespace engine {

struct WindowRenderer::LastDraw {
  detail::DisplayList list;
  int width = 0;
  int height = 0;
  detail::PixelBox area;
};

namespace {

int pixelsOf(float points) { return std::max(1, static_cast<int>(std::lround(points))); }

}  // namespace

std::string WindowRenderer::displayProblem() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  auto showsNothing = [](std::string_view driver) { return driver == "offscreen" || driver == "dummy"; };
  auto onDriver = [](std::string_view driver) {
    return "SDL's video runs on its " + std::string(driver) + " driver, which shows nothing";
  };
  // A driver named in the environment is known without starting SDL's video (and its D-Bus).
  if (const char* forced = std::getenv("SDL_VIDEODRIVER"); forced != nullptr && showsNothing(forced)) {
    return onDriver(forced);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::string problem = std::string("SDL's video cannot start: ") + SDL_GetError();
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return problem;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver != nullptr ? driver : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Nothing else of SDL running: what its start took (its D-Bus connection) goes too.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  return showsNothing(name) ? onDriver(name) : "";
}

std::unique_ptr<WindowRenderer> WindowRenderer::create(const std::string& title) {
  std::unique_ptr<WindowRenderer> self(new WindowRenderer());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    detail::renderLog("no display for a window: {}", SDL_GetError());
    return nullptr;
  }
  self->m_ownsVideo = true;
  const Size frame = Director::getInstance().getFrameSize();
  self->m_width = pixelsOf(frame.width);
  self->m_height = pixelsOf(frame.height);
  self->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    self->m_width, self->m_height, SDL_WINDOW_SHOWN);
  if (self->m_window == nullptr) {
    detail::renderLog("cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  // Without a display (SDL's offscreen and dummy drivers) an accelerated renderer is GL emulated
  // on the processor (Mesa's llvmpipe: a thread a core and some hundred megabytes) drawing what
  // SDL's own software renderer draws; there the software renderer is taken at once, over a
  // plain framebuffer. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still choose otherwise.
  const char* video = SDL_GetCurrentVideoDriver();
  const bool noDisplay = video != nullptr && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0);
  if (noDisplay) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
      self->m_renderer = SDL_CreateRenderer(self->m_window, -1, SDL_RENDERER_SOFTWARE);
      self->m_software = self->m_renderer != nullptr;
    }
  }
  if (self->m_renderer == nullptr) self->m_renderer = SDL_CreateRenderer(self->m_window, -1, SDL_RENDERER_ACCELERATED);
  if (self->m_renderer == nullptr) {
    self->m_renderer = SDL_CreateRenderer(self->m_window, -1, SDL_RENDERER_SOFTWARE);
    self->m_software = true;
  }
  if (self->m_renderer == nullptr) {
    detail::renderLog("cannot make a renderer for the window: {}", SDL_GetError());
    return nullptr;
  }
  self->m_uploads = std::make_unique<detail::TextureUploads>(self->m_renderer, detail::TextureUploads::Pixels::Release);
  self->m_last = std::make_unique<LastDraw>();
  return self;
}

WindowRenderer::~WindowRenderer() {
  m_last.reset();  // its quads hold textures; the uploads go next
  m_uploads.reset();
  if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
  if (m_window != nullptr) SDL_DestroyWindow(m_window);
  if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::followFrameSize() {
  const Size frame = Director::getInstance().getFrameSize();
  int w = pixelsOf(frame.width);
  int h = pixelsOf(frame.height);
  if (w == m_width && h == m_height) return;
  m_width = w;
  m_height = h;
  SDL_SetWindowSize(m_window, w, h);
}

void WindowRenderer::render(const Scene& scene) {
  // Uploads of textures that are gone go before each draw: frames are drawn only when the screen
  // changes, and a sweep costs a look at each upload, far less than the draw.
  m_uploads->sweep();
  followFrameSize();
  int outW = m_width;
  int outH = m_height;
  SDL_GetRendererOutputSize(m_renderer, &outW, &outH);

  // Design points to frame pixels (y up), then to the renderer's output (a HiDPI window has
  // more pixels than its size in points), then flipped to SDL's top-left origin.
  const Transform toFrame = Director::getInstance().getDesignToFrameTransform();
  const Transform toOutput = Transform::scaling(static_cast<float>(outW) / static_cast<float>(m_width),
                                                static_cast<float>(outH) / static_cast<float>(m_height)) *
                             toFrame;
  detail::DisplayList list;
  list.reserve(m_last->list.size());
  detail::SdlRenderContext recorder(list);
  visitTree(scene, recorder, detail::flipToTarget(toOutput, static_cast<float>(outH)));

  // SDL's software renderer draws into the window's own pixels, which stay from one present to
  // the next: there only the area where this walk differs from the last one is drawn again. An
  // accelerated renderer's back buffer is undefined after a present, so it draws everything.
  const detail::PixelBox whole{0, 0, outW, outH};
  detail::PixelBox area = whole;
  if (m_software && !m_drawAll && outW == m_last->width && outH == m_last->height) {
    const detail::PixelBox changed = detail::changedArea(m_last->list, list);
    // Only what lies on the window counts (a quad may reach past its edges).
    const int x0 = std::max(changed.x, 0);
    const int y0 = std::max(changed.y, 0);
    const int x1 = std::min(changed.x + changed.w, outW);
    const int y1 = std::min(changed.y + changed.h, outH);
    area = changed.empty() ? detail::PixelBox{} : detail::PixelBox{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  m_drawAll = false;
  m_last->width = outW;
  m_last->height = outH;
  m_last->list = std::move(list);
  m_last->area = area;
  if (area.empty()) return;  // the tree changed in ways that show the same

  ++m_frames;
  const SDL_Rect clip{area.x, area.y, area.w, area.h};
  SDL_RenderSetClipRect(m_renderer, &clip);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(m_renderer, nullptr);
  detail::replay(m_renderer, *m_uploads, m_last->list, area);
  SDL_RenderPresent(m_renderer);
}

PixelRect WindowRenderer::getLastDrawnArea() const {
  const detail::PixelBox& a = m_last->area;
  return PixelRect{a.x, a.y, a.w, a.h};
}

std::optional<PixelImage> WindowRenderer::readPixels() const {
  PixelImage image;
  SDL_GetRendererOutputSize(m_renderer, &image.width, &image.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), image.width * 4) != 0) {
    return std::nullopt;
  }
  return image;
}

Vec2 WindowRenderer::windowToDesign(int x, int y) const {
  // Window points (y down) to frame pixels (y up), then back through the design map.
  const Vec2 frame{static_cast<float>(x), static_cast<float>(m_height - y)};
  return Director::getInstance().getDesignToFrameTransform().inverse().apply(frame);
}

bool WindowRenderer::pumpEvents() {
  EventDispatcher& events = Director::getInstance().getEventDispatcher();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            open = false;
            break;
          // The window's pixels may be gone or stale: the next frame draws, changed or not.
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            m_drawAll = true;
            Director::getInstance().setNeedsDraw();
            break;
          default:
            break;
        }
        if (m_stateHandler) {
          switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED: m_stateHandler(WindowState::Minimized); break;
            case SDL_WINDOWEVENT_RESTORED: m_stateHandler(WindowState::Restored); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: m_stateHandler(WindowState::FocusLost); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: m_stateHandler(WindowState::FocusGained); break;
            default: break;
          }
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
          m_mouseDown = true;
          events.dispatchTouchBegan(0, windowToDesign(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (m_mouseDown) events.dispatchTouchMoved(0, windowToDesign(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
          m_mouseDown = false;
          events.dispatchTouchEnded(0, windowToDesign(e.button.x, e.button.y));
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
          events.dispatchKeyPressed(KeyCode::KEY_BACK);
        }
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          events.dispatchKeyReleased(KeyCode::KEY_BACK);
        }
        break;
      default:
        break;
    }
  }
  return open;
}

}  // namespace engine
