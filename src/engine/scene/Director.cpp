/*
 * Drives the engine: it owns the scene stack, the clock, the I/O pollers and the mapping from
 * design to frame coordinates. mainLoop runs one frame in a fixed order, from pollers through
 * timers, actions and input to the scene switch and the drawing. Scene calls only edit the stack
 * and ask for a switch, which applySceneSwitch carries out at once when idle, or late in the frame
 * when one is running. View changes recompute scale and viewport together and mark the screen for
 * drawing. Callbacks may call back in, so loops here work on copies, indices or marked slots.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {

Director& Director::getInstance() {
  // Never destroyed: nodes held by other static objects may still call into the Director while
  // the process exits.
  static Director* instance = new Director();
  return *instance;
}

void Director::reset() { getInstance().resetState(); }

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {
  updateDesignResolution();
}

Director::~Director() = default;

void Director::resetState() {
  // Scenes are moved into locals before any hook runs, so exitTree and cleanup see a Director with
  // no running scene and an empty stack.
  ScenePtr running = std::move(m_runningScene);
  m_runningScene = nullptr;
  std::vector<ScenePtr> stack;
  stack.swap(m_sceneStack);
  std::vector<ScenePtr> leaving;
  leaving.swap(m_scenesToCleanUp);
  m_switchPending = false;
  m_switching = false;
  m_inFrame = false;
  if (running && running->isRunning()) running->exitTree();
  if (running) running->cleanup();
  for (const ScenePtr& s : stack) s->cleanup();
  for (const ScenePtr& s : leaving) s->cleanup();

  m_eventDispatcher->removeAllEventListeners();
  m_eventDispatcher->clear();
  m_actionManager->clear();
  m_scheduler->clear();
  m_scheduler->setNow(0);
  std::vector<Poller> pollers;
  // m_nextPoller is not reset, so a handle kept from before the reset cannot match a poller added
  // after it.
  pollers.swap(m_pollers);
  m_renderer = nullptr;
  m_lifecycleListeners.clear();
  m_inBackground = false;

  m_interval = 25'000;
  m_totalTicks = 0;
  m_deltaTicks = 0;
  m_advanceCarry = 0;
  m_totalFrames = 0;
  m_needsDraw = true;
  m_drawnFrames = 0;
  m_frameSize = Size{720.0f, 1280.0f};
  m_requestedDesignSize = Size{720.0f, 1280.0f};
  m_policy = ResolutionPolicy::SHOW_ALL;
  updateDesignResolution();
  // The scenes and pollers die here, after the services are back in a clean state.
}

// --- Scenes -----------------------------------------------------------------------------------

void Director::runWithScene(const ScenePtr& scene) {
  if (!scene) return;
  if (!m_sceneStack.empty()) {
    logWarning("director", "runWithScene while a scene runs; replacing it");
    replaceScene(scene);
    return;
  }
  pushScene(scene);
}

void Director::replaceScene(const ScenePtr& scene) {
  if (!scene) return;
  if (m_sceneStack.empty()) {
    pushScene(scene);
    return;
  }
  // The old top is only queued here. It leaves the tree in applySceneSwitch, which may run later
  // in the frame.
  m_scenesToCleanUp.push_back(m_sceneStack.back());
  m_sceneStack.back() = scene;
  requestSwitch();
}

void Director::pushScene(const ScenePtr& scene) {
  if (!scene) return;
  // The covered scene is not queued for cleanup: the switch takes it out of the tree, but it stays
  // on the stack to be entered again after a pop.
  m_sceneStack.push_back(scene);
  requestSwitch();
}

void Director::popScene() {
  if (m_sceneStack.empty()) return;
  m_scenesToCleanUp.push_back(m_sceneStack.back());
  m_sceneStack.pop_back();
  requestSwitch();
}

void Director::popToRootScene() {
  if (m_sceneStack.size() <= 1) return;
  while (m_sceneStack.size() > 1) {
    m_scenesToCleanUp.push_back(m_sceneStack.back());
    m_sceneStack.pop_back();
  }
  requestSwitch();
}

void Director::requestSwitch() {
  m_switchPending = true;
  // Inside a frame the switch waits for step 6, so a scene is not swapped out under its own
  // callbacks. Inside a switch, the loop in applySceneSwitch picks the request up.
  if (!m_inFrame && !m_switching) applySceneSwitch();
}

void Director::applySceneSwitch() {
  if (m_switching) return;
  m_switching = true;
  // A hook may ask for another change; it is applied right after this one.
  while (m_switchPending) {
    m_switchPending = false;
    ScenePtr next = m_sceneStack.empty() ? nullptr : m_sceneStack.back();
    // The queue is swapped out first, so scenes queued by a hook during this pass go to the next
    // one.
    std::vector<ScenePtr> leaving;
    leaving.swap(m_scenesToCleanUp);
    auto inStack = [this](const ScenePtr& s) {
      return std::find(m_sceneStack.begin(), m_sceneStack.end(), s) != m_sceneStack.end();
    };
    if (next != m_runningScene) {
      m_needsDraw = true;
      // This copy keeps the old scene alive through its exit hooks after the stack has let go of
      // it.
      ScenePtr old = m_runningScene;
      if (old && old->isRunning()) old->exitTree();
      if (old && !inStack(old)) old->cleanup();
      m_runningScene = next;
      if (next) {
        // The design size may have changed while the scene was off the stack, so it is set before
        // the scene enters.
        next->setContentSize(getWinSize());
        ++next->m_enterCount;
        next->enterTree();
      }
    }
    for (const ScenePtr& s : leaving) {
      // Skips a scene that is still wanted, such as one replaced by itself. One pushed and popped
      // within a single frame was never entered, but it still gets its cleanup here.
      if (s == m_runningScene || inStack(s)) continue;
      if (s->isRunning()) s->exitTree();
      s->cleanup();
    }
  }
  m_switching = false;
}

// --- Clock ------------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
  const Ticks t = secondsToTicks(seconds);
  // advance divides by m_interval, so zero must never be stored.
  if (t <= 0) {
    logError("director", "setAnimationInterval: the interval must be positive");
    return;
  }
  m_interval = t;
}

void Director::mainLoop(Ticks dt) {
  if (m_inFrame) {
    logError("director", "mainLoop: called from inside a frame");
    return;
  }
  m_inFrame = true;
  // A negative step counts as zero, so the clock never runs backwards.
  dt = std::max<Ticks>(dt, 0);
  m_totalTicks += dt;
  m_deltaTicks = dt;
  ++m_totalFrames;
  m_scheduler->setNow(m_totalTicks);

  // 1. I/O pollers.
  const std::size_t count = m_pollers.size();
  bool holes = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (m_pollers[i].handle == 0) {
      holes = true;
      continue;
    }
    const PollerHandle handle = m_pollers[i].handle;
    // The function is moved out and the slot reached by index, because a poller that adds another
    // may make the vector reallocate during the call.
    auto fn = std::move(m_pollers[i].fn);
    const bool ok = guardedCall("io poller", fn);
    if (m_pollers[i].handle != handle) {
      holes = true;  // removed by its own call
    } else if (!ok) {
      // A poller whose guarded call reports failure is dropped and does not run again.
      m_pollers[i].handle = 0;
      holes = true;
    } else {
      m_pollers[i].fn = std::move(fn);
    }
  }
  // A slot cleared after the loop has passed it, or later in the frame, stays as a hole until the
  // next frame's loop finds it.
  if (holes) std::erase_if(m_pollers, [](const Poller& p) { return p.handle == 0; });

  // 2-4. Per-frame callbacks, timers, actions.
  m_scheduler->runFrameCallbacks(dt);
  m_scheduler->runTimers(m_totalTicks, dt);
  m_actionManager->update(dt);

  // 5. Input.
  m_eventDispatcher->processQueuedEvents();

  // 6. Scene switch.
  if (m_switchPending) applySceneSwitch();

  // 7. Render, when something may show differently from the last frame drawn.
  if (m_renderer && m_runningScene && needsDraw()) {
    m_needsDraw = false;  // a change reported while drawing (there should be none) draws again
    ++m_drawnFrames;
    // m_needsDraw is already cleared, so a render that fails is not retried until something
    // changes or an action is running.
    guardedCall("render", [this] { m_renderer->render(*m_runningScene); });
  }
  m_inFrame = false;
}

void Director::stepFrames(int n) {
  for (int i = 0; i < n; ++i) mainLoop(m_interval);
}

void Director::advance(double seconds) {
  // The remainder carries over so that short steps add up. With an interval of 25,000 ticks,
  // advancing 60,000 runs 2 frames and carries 10,000; another 15,000 then runs 1 frame and
  // carries 0.
  const Ticks total = secondsToTicks(seconds) + m_advanceCarry;
  if (total <= 0) return;
  const Ticks frames = total / m_interval;
  m_advanceCarry = total % m_interval;
  // The number of frames is already settled; a callback that changes the interval changes only the
  // length of those left.
  for (Ticks i = 0; i < frames; ++i) mainLoop(m_interval);
}

// A running action counts as a change in every frame, whether or not it reports one.
bool Director::needsDraw() const { return m_needsDraw || m_actionManager->hasRunningActions(); }

// --- Services ---------------------------------------------------------------------------------

PollerHandle Director::addIoPoller(std::function<void()> poller) {
  const PollerHandle handle = m_nextPoller++;
  m_pollers.push_back(Poller{handle, std::move(poller)});
  return handle;
}

void Director::removeIoPoller(PollerHandle handle) {
  for (Poller& p : m_pollers) {
    // Handle 0 marks a removed slot, so asking to remove 0 must not match one.
    if (p.handle == handle && handle != 0) {
      p.handle = 0;
      // Erasing during a frame would shift the slots under mainLoop's index, so there the slot is
      // only marked.
      if (!m_inFrame) {
        std::erase_if(m_pollers, [](const Poller& q) { return q.handle == 0; });
      } else {
        // Released after the loop; the function may be running right now.
      }
      return;
    }
  }
}

// --- View -------------------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
  m_frameSize = Size{width, height};
  updateDesignResolution();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  m_requestedDesignSize = Size{width, height};
  m_policy = policy;
  updateDesignResolution();
}

void Director::updateDesignResolution() {
  m_needsDraw = true;
  Size design = m_requestedDesignSize;
  const Size frame = m_frameSize;
  if (design.width <= 0.0f || design.height <= 0.0f) design = frame;
  // An empty frame would give a zero scale, and getVisibleSize divides by the scale. This path
  // uses scale 1 and leaves the scenes' sizes alone.
  if (frame.width <= 0.0f || frame.height <= 0.0f) {
    m_designSize = design;
    m_scaleX = m_scaleY = 1.0f;
    m_viewport = Rect{0.0f, 0.0f, design.width, design.height};
    return;
  }
  // For a 720x1280 design in a 1080x1600 frame, sx is 1.5 and sy is 1.25. EXACT_FIT keeps both and
  // stretches the picture.
  float sx = frame.width / design.width;
  float sy = frame.height / design.height;
  switch (m_policy) {
    case ResolutionPolicy::EXACT_FIT:
      break;
    case ResolutionPolicy::NO_BORDER:
      // The larger scale fills the frame and crops: 1.5 gives a 1080x1920 viewport at y = -160.
      sx = sy = std::max(sx, sy);
      break;
    case ResolutionPolicy::SHOW_ALL:
      // The smaller scale fits everything in and leaves bars: 1.25 gives a 900x1600 viewport at x
      // = 90.
      sx = sy = std::min(sx, sy);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      sx = sy;
      // The height scale rules and the design width follows the frame: ceil(1080 / 1.25) = 864.
      design.width = std::ceil(frame.width / sx);
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      sy = sx;
      // Rounded up so the design covers the frame: 1600 / 1.5 = 1066.67 becomes 1067, which puts
      // the viewport at y = -0.25.
      design.height = std::ceil(frame.height / sy);
      break;
  }
  m_designSize = design;
  m_scaleX = sx;
  m_scaleY = sy;
  const float vw = design.width * sx;
  const float vh = design.height * sy;
  m_viewport = Rect{(frame.width - vw) / 2.0f, (frame.height - vh) / 2.0f, vw, vh};
  for (const ScenePtr& s : m_sceneStack) s->setContentSize(m_designSize);
}

Size Director::getVisibleSize() const {
  if (m_policy == ResolutionPolicy::NO_BORDER) {
    // Only NO_BORDER crops the design. In the 1080x1600 example 720x1066.67 of it shows, starting
    // at y = 106.67.
    return Size{m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY};
  }
  return m_designSize;
}

Vec2 Director::getVisibleOrigin() const {
  if (m_policy == ResolutionPolicy::NO_BORDER) {
    return Vec2{(m_designSize.width - m_frameSize.width / m_scaleX) / 2.0f,
                (m_designSize.height - m_frameSize.height / m_scaleY) / 2.0f};
  }
  return Vec2::ZERO;
}

Transform Director::getDesignToFrameTransform() const {
  // Scaling applies first, then the viewport offset. Under SHOW_ALL in that example, (720, 1280)
  // scales to (900, 1600) and lands at (990, 1600). WindowRenderer inverts this map for mouse
  // input.
  return Transform::translation(m_viewport.origin.x, m_viewport.origin.y) * Transform::scaling(m_scaleX, m_scaleY);
}

// --- Application notices ----------------------------------------------------------------------

void Director::addLifecycleListener(AppLifecycleListener* listener) {
  // Listeners are held as raw pointers and not owned, so each must be removed before it is
  // destroyed. Adding one twice has no effect.
  if (listener && std::find(m_lifecycleListeners.begin(), m_lifecycleListeners.end(), listener) ==
                      m_lifecycleListeners.end()) {
    m_lifecycleListeners.push_back(listener);
  }
}

void Director::removeLifecycleListener(AppLifecycleListener* listener) { std::erase(m_lifecycleListeners, listener); }

void Director::applicationDidEnterBackground() {
  const auto listeners = m_lifecycleListeners;
  for (AppLifecycleListener* l : listeners) {
    // An earlier listener may have removed this one, and perhaps destroyed it, so the live list is
    // checked before the pointer is used. Listeners added during the notice are not told.
    if (std::find(m_lifecycleListeners.begin(), m_lifecycleListeners.end(), l) == m_lifecycleListeners.end()) continue;
    guardedCall("background notice", [l] { l->applicationDidEnterBackground(); });
  }
  if (ScenePtr s = m_runningScene) guardedCall("background notice", [&s] { s->onApplicationDidEnterBackground(); });
}

void Director::setInBackground(bool background) {
  if (background == m_inBackground) return;
  // Set before the notices go out, so a listener that repeats the same state returns at once
  // instead of recursing.
  m_inBackground = background;
  if (background) {
    applicationDidEnterBackground();
  } else {
    applicationWillEnterForeground();
  }
}

void Director::applicationWillEnterForeground() {
  const auto listeners = m_lifecycleListeners;
  for (AppLifecycleListener* l : listeners) {
    if (std::find(m_lifecycleListeners.begin(), m_lifecycleListeners.end(), l) == m_lifecycleListeners.end()) continue;
    guardedCall("foreground notice", [l] { l->applicationWillEnterForeground(); });
  }
  // The copied pointer keeps the scene alive if its own hook replaces it.
  if (ScenePtr s = m_runningScene) guardedCall("foreground notice", [&s] { s->onApplicationWillEnterForeground(); });
}

}  // namespace engine
