#pragma once
// The desktop renderer: an SDL window of the Director's frame size (the design resolution scaled
// to fit the screen), drawn each frame with an accelerated renderer, or SDL's software one where
// there is none. It follows frame-size changes (a screen turn resizes the window).
//
// It also turns the window's input into engine events: the mouse is touch 0 in design
// coordinates, Escape and the Android back key are KEY_BACK. Captures are not taken from the
// window: captureScreen renders offscreen at the design size, the same as headless.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Director.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

namespace detail {
class TextureUploads;
}

class WindowRenderer : public Renderer {
 public:
  // Opens the window; null (with a log line) when there is no display or no renderer.
  static std::unique_ptr<WindowRenderer> create(const std::string& title);
  ~WindowRenderer() override;
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;

  void render(const Scene& scene) override;

  // Reads the window's pending events and queues them with the Director's event dispatcher.
  // Returns false once the window was asked to close.
  bool pumpEvents();

  // The window's state changes that pumpEvents meets, told to the handler as they come (what
  // they mean to the program is the program's to say).
  enum class WindowState { Minimized, Restored, FocusLost, FocusGained };
  void setWindowStateHandler(std::function<void(WindowState)> handler) { m_stateHandler = std::move(handler); }

  bool isSoftware() const { return m_software; }
  std::uint64_t getFrameCount() const { return m_frames; }

 private:
  WindowRenderer() = default;
  void followFrameSize();
  Vec2 windowToDesign(int x, int y) const;

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<detail::TextureUploads> m_uploads;
  bool m_software = false;
  bool m_mouseDown = false;
  bool m_ownsVideo = false;
  std::function<void(WindowState)> m_stateHandler;
  int m_width = 0;
  int m_height = 0;
  std::uint64_t m_frames = 0;
};

}  // namespace engine
