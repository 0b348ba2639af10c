#pragma once
// The Director owns the clock, the running scene and the services every frame uses.
//
// One frame, `mainLoop(dt)`, in this order:
//   1. I/O pollers (network sockets, HTTP transfers),
//   2. global per-frame callbacks,
//   3. due timers (global, then node-hosted),
//   4. actions,
//   5. queued input (touches, keys),
//   6. the scene switch asked for during the frame, if any,
//   7. render through the installed renderer (none installed: headless, nothing is drawn),
//      only when something on screen may have changed (see Drawing below).
//
// Scene changes. runWithScene, replaceScene, pushScene and popScene change the scene stack at
// once; the running scene is switched at step 6 when asked for inside a frame, and at once when
// asked for between frames. On a switch the old scene exits before the new one enters. Replace and
// pop also clean the old scene up; push keeps it (paused) for the matching pop, which makes it
// enter again.
//
// Drawing. A frame whose work changed nothing on screen draws and presents nothing: the running
// tree's nodes report every change to what they show (a node added, removed, moved, shown,
// hidden, recoloured, re-textured, a text changed) through setNeedsDraw, and so does the window
// for its own events (an expose, a resize, a restore). A frame draws when one was reported since
// the last draw, when an action is running (it may change its node at any step) or when a new
// renderer was installed. The scheduler, the pollers and the input of every frame run either way.
// A capture or the driver's `shot` renders on its own and always draws.
//
// View. The frame size is the window (or screen) in pixels; the design resolution and its policy
// give the scene's size (getWinSize), the visible part of it (getVisibleSize, getVisibleOrigin)
// and the scale and viewport a renderer maps it with. A screen turn is a new frame size followed
// by a new design resolution.
#include "engine/core/Geometry.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Ticks.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

// The renderer draws the running scene once per frame; it reads the view from the Director.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(const Scene& scene) = 0;
};

// Receives the application's background and foreground notices.
class AppLifecycleListener {
 public:
  virtual ~AppLifecycleListener() = default;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
};

using PollerHandle = std::uint64_t;

class Director {
 public:
  static Director& getInstance();
  // Tears everything down for a fresh start (tests): the running scene exits, every scene is
  // dropped, all timers, actions, listeners, pollers and the renderer are removed, the clock and
  // the view go back to their defaults.
  static void reset();

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // --- Scenes -------------------------------------------------------------------------------
  void runWithScene(const ScenePtr& scene);
  void replaceScene(const ScenePtr& scene);
  void pushScene(const ScenePtr& scene);
  void popScene();
  void popToRootScene();
  Scene* getRunningScene() const { return m_runningScene.get(); }
  ScenePtr getRunningScenePtr() const { return m_runningScene; }
  std::size_t getSceneCount() const { return m_sceneStack.size(); }
  // The top of the scene stack: the running scene, or the one that runs from the switch asked
  // for in this frame. Null with an empty stack.
  Scene* getTopScene() const { return m_sceneStack.empty() ? nullptr : m_sceneStack.back().get(); }

  // --- Clock --------------------------------------------------------------------------------
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return ticksToSeconds(m_interval); }
  Ticks getAnimationIntervalTicks() const { return m_interval; }
  // Runs one frame of `dt` ticks.
  void mainLoop(Ticks dt);
  // Runs n frames of the animation interval each.
  void stepFrames(int n);
  // Runs as many whole frames of the animation interval as fit in `seconds` (rounded to ticks);
  // the remainder is carried to the next advance so that no time is lost.
  void advance(double seconds);
  Ticks getTotalTicks() const { return m_totalTicks; }
  // The dt of the frame running now (or of the last one).
  Ticks getDeltaTicks() const { return m_deltaTicks; }
  std::uint64_t getTotalFrames() const { return m_totalFrames; }
  bool isInFrame() const { return m_inFrame; }

  // --- Services -----------------------------------------------------------------------------
  Scheduler& getScheduler() { return *m_scheduler; }
  ActionManager& getActionManager() { return *m_actionManager; }
  EventDispatcher& getEventDispatcher() { return *m_eventDispatcher; }

  // Step 1 of the frame. A poller that throws is logged and removed.
  PollerHandle addIoPoller(std::function<void()> poller);
  void removeIoPoller(PollerHandle handle);

  // Not owned; null means headless. A renderer installed draws the next frame.
  void setRenderer(Renderer* renderer) {
    m_renderer = renderer;
    m_needsDraw = true;
  }
  Renderer* getRenderer() const { return m_renderer; }

  // --- Drawing ------------------------------------------------------------------------------
  // Something on screen changed: the next frame draws.
  void setNeedsDraw() { m_needsDraw = true; }
  // Whether the frame running now (or the next one) draws, as far as is known so far.
  bool needsDraw() const;
  // Frames that drew through the renderer, since the start or the last reset.
  std::uint64_t getDrawnFrames() const { return m_drawnFrames; }

  // --- View ---------------------------------------------------------------------------------
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return m_frameSize; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return m_designSize; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }
  Size getWinSize() const { return m_designSize; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  // The rectangle of the frame, in pixels, that the design area is drawn into.
  const Rect& getViewport() const { return m_viewport; }
  // Maps design points to frame pixels (y still up; a renderer flips to its own axis).
  Transform getDesignToFrameTransform() const;

  // --- Application notices ------------------------------------------------------------------
  void addLifecycleListener(AppLifecycleListener* listener);
  void removeLifecycleListener(AppLifecycleListener* listener);
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  // The platform's word on whether the application is in the background: the notice above
  // that goes with it is raised when it changes, and not again while it stays (a desktop
  // window reports a minimise and the focus loss that comes with it).
  void setInBackground(bool background);
  bool isInBackground() const { return m_inBackground; }

 private:
  Director();
  ~Director();
  void resetState();
  void updateDesignResolution();
  void requestSwitch();
  void applySceneSwitch();

  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<ActionManager> m_actionManager;
  std::unique_ptr<EventDispatcher> m_eventDispatcher;

  std::vector<ScenePtr> m_sceneStack;
  ScenePtr m_runningScene;
  std::vector<ScenePtr> m_scenesToCleanUp;  // left the stack, still to exit and be cleaned up
  bool m_switchPending = false;
  bool m_switching = false;

  Ticks m_interval = 25'000;
  Ticks m_totalTicks = 0;
  Ticks m_deltaTicks = 0;
  Ticks m_advanceCarry = 0;
  std::uint64_t m_totalFrames = 0;
  bool m_inFrame = false;
  bool m_needsDraw = true;
  std::uint64_t m_drawnFrames = 0;

  struct Poller {
    PollerHandle handle;
    std::function<void()> fn;
  };
  std::vector<Poller> m_pollers;
  PollerHandle m_nextPoller = 1;
  Renderer* m_renderer = nullptr;

  Size m_frameSize{720.0f, 1280.0f};
  Size m_requestedDesignSize{720.0f, 1280.0f};
  Size m_designSize{720.0f, 1280.0f};
  ResolutionPolicy m_policy = ResolutionPolicy::SHOW_ALL;
  float m_scaleX = 1.0f;
  float m_scaleY = 1.0f;
  Rect m_viewport{0.0f, 0.0f, 720.0f, 1280.0f};

  std::vector<AppLifecycleListener*> m_lifecycleListeners;
  bool m_inBackground = false;
};

}  // namespace engine
