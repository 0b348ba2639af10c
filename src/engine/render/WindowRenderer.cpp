#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/RenderLog.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Texture uploads of textures that are gone are swept this often, not every frame.
constexpr std::uint64_t kSweepEveryFrames = 120;

int pixelsOf(float points) { return std::max(1, static_cast<int>(std::lround(points))); }

}  // namespace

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
  self->m_renderer = SDL_CreateRenderer(self->m_window, -1, SDL_RENDERER_ACCELERATED);
  if (self->m_renderer == nullptr) {
    self->m_renderer = SDL_CreateRenderer(self->m_window, -1, SDL_RENDERER_SOFTWARE);
    self->m_software = true;
  }
  if (self->m_renderer == nullptr) {
    detail::renderLog("cannot make a renderer for the window: {}", SDL_GetError());
    return nullptr;
  }
  self->m_uploads = std::make_unique<detail::TextureUploads>(self->m_renderer);
  return self;
}

WindowRenderer::~WindowRenderer() {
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
  ++m_frames;
  followFrameSize();
  int outW = m_width;
  int outH = m_height;
  SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);

  // Design points to frame pixels (y up), then to the renderer's output (a HiDPI window has
  // more pixels than its size in points), then flipped to SDL's top-left origin.
  const Transform toFrame = Director::getInstance().getDesignToFrameTransform();
  const Transform toOutput = Transform::scaling(static_cast<float>(outW) / static_cast<float>(m_width),
                                                static_cast<float>(outH) / static_cast<float>(m_height)) *
                             toFrame;
  detail::SdlRenderContext context(m_renderer, *m_uploads);
  visitTree(scene, context, detail::flipToTarget(toOutput, static_cast<float>(outH)));
  SDL_RenderPresent(m_renderer);
  if (m_frames % kSweepEveryFrames == 0) m_uploads->sweep();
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
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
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
