#pragma once
// The desktop renderer: an SDL window of the Director's frame size (the design resolution scaled
// to fit the screen), drawn with an accelerated renderer, or SDL's software one where there is
// none (or no display). It follows frame-size changes (a screen turn resizes the window).
//
// It draws the frames the Director asks it to (those that changed something on screen), and
// the window events that spoil its pixels (expose, resize, restore) ask for one. Each draw walks
// the tree into a list of quads; the software renderer, whose pixels stay between presents, then
// paints only the area where the list differs from the last one, and presents nothing when the
// walk shows the same. Images are uploaded once and their decoded pixels let go (Texture).
//
// It also turns the window's input into engine events: the mouse is touch 0 in design
// coordinates, Escape and the Android back key are KEY_BACK. Captures are not taken from the
// window: captureScreen renders offscreen at the design size, the same as headless.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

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

  // Why a window would show nothing here, or "" when a display is there: neither DISPLAY nor
  // WAYLAND_DISPLAY is set, SDL's video cannot start, or SDL starts on its offscreen or dummy
  // driver, which draws into nothing.
  static std::string displayProblem();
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
  // Frames presented.
  std::uint64_t getFrameCount() const { return m_frames; }
  // The area of the window (output pixels, from the top-left) the last draw painted; empty when
  // the last frame asked to draw showed nothing new. All of it for an accelerated renderer.
  PixelRect getLastDrawnArea() const;
  // What the window shows now, read back from the renderer (for tests).
  std::optional<PixelImage> readPixels() const;

 private:
  WindowRenderer() = default;
  void followFrameSize();
  Vec2 windowToDesign(int x, int y) const;

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<detail::TextureUploads> m_uploads;
  // The quads of the last walk and what it painted, to tell what the next one changes.
  struct LastDraw;
  std::unique_ptr<LastDraw> m_last;
  bool m_drawAll = true;  // the window's pixels cannot be trusted: the next draw paints them all
  bool m_software = false;
  bool m_mouseDown = false;
  bool m_ownsVideo = false;
  std::function<void(WindowState)> m_stateHandler;
  int m_width = 0;
  int m_height = 0;
  std::uint64_t m_frames = 0;
};

}  // namespace engine
