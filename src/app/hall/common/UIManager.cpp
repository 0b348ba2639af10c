/*
 * Keeps the open windows in one vector, bottom first, and drives their close, resume, back-key and
 * download callbacks. A window leaves the vector before its close() runs, so code called from
 * there sees a stack without it. Lookups go by class name, except when a replacement closes the
 * windows under it, where the window's address counts. The same class switches the design size
 * between two orientations and passes it to the engine.
 */
#include "app/hall/common/UIManager.h"

#include "app/common/Singletons.h"

#include "app/common/DevicePlatform.h"
#include "app/common/Display.h"
#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/util/Json.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

Singleton<UIManager>& slot() {
  static Singleton<UIManager> instance;
  return instance;
}

}  // namespace

UIManager& UIManager::getInstance() {
  return slot().get();
}

void UIManager::releaseInstance() { slot().release(); }

void UIManager::addToRoot(const engine::NodePtr& node, int zOrder) {
  if (!node) return;
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  if (!scene) {
    engine::logWarning("UIManager", "no running scene to add a layer to");
    return;
  }
  scene->addChild(node, zOrder);
}

void UIManager::removeToRoot(const engine::NodePtr& node) {
  if (node) node->removeFromParent(true);
}

void UIManager::logOpening(const char* how, const char* className) { Log::i("UIManager", how, className); }

// Searches again on each round, because close() may change the vector and invalidate iterators.
// With [A, B, N] and N passed in, B closes first, then A; the loop ends when the window is at the
// bottom or no longer in the stack. Windows above it are left alone.
void UIManager::closeAllBelow(const UIWndBase& wnd) {
  while (true) {
    auto it = std::find_if(m_wndsInRoot.begin(), m_wndsInRoot.end(),
                           [&wnd](const Entry& e) { return e.wnd.get() == &wnd; });
    if (it == m_wndsInRoot.end() || it == m_wndsInRoot.begin()) return;
    // This copy keeps the window alive between the erase and the end of its close().
    std::shared_ptr<UIWndBase> below = std::prev(it)->wnd;
    m_wndsInRoot.erase(std::prev(it));
    below->close(true);
  }
}

std::shared_ptr<UIWndBase> UIManager::removeTopMost(std::string_view className) {
  for (auto it = m_wndsInRoot.rbegin(); it != m_wndsInRoot.rend(); ++it) {
    if (it->key != className) continue;
    std::shared_ptr<UIWndBase> wnd = it->wnd;
    // A reverse iterator's base() points one past its element, so the step with next() is needed
    // to erase the match itself. In [A, B, A] a search for A stops at index 2, where base() is 3
    // and next(it).base() is 2.
    m_wndsInRoot.erase(std::next(it).base());
    return wnd;
  }
  return nullptr;
}

void UIManager::popWnd() {
  Log::i("UIManager", "popWnd");
  if (m_wndsInRoot.empty()) return;
  std::shared_ptr<UIWndBase> removed = m_wndsInRoot.back().wnd;
  m_wndsInRoot.pop_back();
  removed->close();
  // Tested again after close(), which may itself have changed the stack; the window on top by now
  // is the one resumed.
  if (!m_wndsInRoot.empty()) m_wndsInRoot.back().wnd->onResume();
}

void UIManager::popWnd(std::string_view className) {
  Log::i("UIManager", "popWnd", std::string(className));
  if (m_wndsInRoot.empty()) return;
  if (std::shared_ptr<UIWndBase> removed = removeTopMost(className)) removed->close();
  // The top window hears onResume even when the class was not open or was not on top.
  if (!m_wndsInRoot.empty()) m_wndsInRoot.back().wnd->onResume();
}

// With two windows of one class open, the upper one is closed even when the lower one is passed.
void UIManager::popWnd(const UIWndBase& wnd) { popWnd(std::string_view(wnd.getClassName())); }

void UIManager::popToWnd(std::string_view className) {
  const bool open = std::any_of(m_wndsInRoot.begin(), m_wndsInRoot.end(),
                                [className](const Entry& e) { return e.key == className; });
  // Without this test, a class that is not open would let the loop below pop the whole stack.
  if (!open) return;
  // Bounded by the stack's size at the call, so that a window which opens another one in its
  // onResume cannot keep the loop going.
  std::size_t budget = m_wndsInRoot.size();
  while (!m_wndsInRoot.empty() && m_wndsInRoot.back().key != className && budget-- > 0) popWnd();
}

void UIManager::popToWnd(const UIWndBase& wnd) { popToWnd(std::string_view(wnd.getClassName())); }

// Each window uncovered on the way down gets onResume before its own turn to close.
void UIManager::popAllWnd() {
  const std::size_t count = m_wndsInRoot.size();
  for (std::size_t i = 0; i < count; ++i) popWnd();
}

std::shared_ptr<UIWndBase> UIManager::getWnd(std::string_view className) const {
  Log::i("UIManager", "从场景中查找目标窗口", std::string(className));
  // Searches from the bottom, whereas removeTopMost searches from the top: with two windows of one
  // class, this finds the lower and popWnd closes the upper.
  for (const Entry& e : m_wndsInRoot) {
    if (e.key == className) return e.wnd;
  }
  return nullptr;
}

std::shared_ptr<UIWndBase> UIManager::getTopWnd() const {
  return m_wndsInRoot.empty() ? nullptr : m_wndsInRoot.back().wnd;
}

std::shared_ptr<UIWndBase> UIManager::getSecondTopWnd() const {
  return m_wndsInRoot.size() < 2 ? nullptr : m_wndsInRoot[m_wndsInRoot.size() - 2].wnd;
}

void UIManager::disPatchKeyBackEvent() {
  // hasInstance() comes first, so getInstance() is reached only when a loading view already
  // exists.
  if (LoadingView::hasInstance() && LoadingView::getInstance().getVisible()) return;
  if (std::shared_ptr<UIWndBase> top = getTopWnd()) top->onKeyBack();
}

void UIManager::onResponseNetImg(const std::string& fileName) {
  // A window may open or close others from its handler; the walk covers the windows open at
  // the call.
  const std::vector<Entry> windows = m_wndsInRoot;
  // The copied entries share ownership, so a window closed by an earlier handler stays alive and
  // still gets this call.
  for (const Entry& e : windows) e.wnd->onResponseNetImg(fileName);
}

void UIManager::onResponseNetJson(const std::string& fileName) {
  const std::vector<Entry> windows = m_wndsInRoot;
  for (const Entry& e : windows) e.wnd->onResponseNetJson(fileName);
}

void UIManager::changeToLandscape() {
  // refreshScreenConfig swaps the frame's sides each time it runs, so a second run for the same
  // orientation would turn the frame back. State 0 passes in both directions.
  if (m_screen_orient == 1) return;
  G().CONFIG_SCREEN_WIDTH = 1280;
  G().CONFIG_SCREEN_HEIGHT = 720;
  G().CONFIG_SCREEN_AUTOSCALE = "FIXED_WIDTH";
  if (isPhonePlatform()) {
    NativeCall::getInstance().callNative({{"cmd", NativeCall::CMD_CHANGE_ORIENTAION}, {"orient", 1}});
  }
  // Must follow the three assignments above, since applyScreenConfig reads them to compute the
  // design size.
  refreshScreenConfig();
  m_screen_orient = 1;
}

void UIManager::changeToPortrait() {
  // setScreenOrient changes only the recorded state, so a value of 2 set there makes this call
  // return without turning anything.
  if (m_screen_orient == 2) return;
  G().CONFIG_SCREEN_WIDTH = 720;
  G().CONFIG_SCREEN_HEIGHT = 1280;
  G().CONFIG_SCREEN_AUTOSCALE = "FIXED_HEIGHT";
  if (isPhonePlatform()) {
    NativeCall::getInstance().callNative({{"cmd", NativeCall::CMD_CHANGE_ORIENTAION}, {"orient", 2}});
  }
  refreshScreenConfig();
  m_screen_orient = 2;
}

void UIManager::refreshScreenConfig() {
  auto& director = engine::Director::getInstance();
  const engine::Size frame = director.getFrameSize();
  director.setFrameSize(frame.height, frame.width);
  applyScreenConfig();
}

// Uses the frame as it stands, so after a swap it must run second, as refreshScreenConfig does. A
// 2400 x 1080 frame with a fixed width of 1280 gives a scale of 1.875 and a design height of 1080
// / 1.875 = 576. The fixed side is not written, so a repeat with the same frame gives the same
// size.
void UIManager::applyScreenConfig() {
  auto& director = engine::Director::getInstance();
  const engine::Size frame = director.getFrameSize();
  const float w = frame.width;
  const float h = frame.height;
  Config& config = G();
  // The tests for positive lengths keep both divisions away from zero; if they fail, the
  // configured size is used unchanged.
  if (config.CONFIG_SCREEN_AUTOSCALE == "FIXED_WIDTH" && config.CONFIG_SCREEN_WIDTH > 0 && w > 0) {
    const float scale = w / static_cast<float>(config.CONFIG_SCREEN_WIDTH);
    config.CONFIG_SCREEN_HEIGHT = static_cast<int>(std::lround(h / scale));
  } else if (config.CONFIG_SCREEN_AUTOSCALE == "FIXED_HEIGHT" && config.CONFIG_SCREEN_HEIGHT > 0 && h > 0) {
    const float scale = h / static_cast<float>(config.CONFIG_SCREEN_HEIGHT);
    config.CONFIG_SCREEN_WIDTH = static_cast<int>(std::lround(w / scale));
  }
  // The design now has the frame's aspect, so showing all of it leaves no border.
  director.setDesignResolutionSize(static_cast<float>(config.CONFIG_SCREEN_WIDTH),
                                   static_cast<float>(config.CONFIG_SCREEN_HEIGHT),
                                   engine::ResolutionPolicy::SHOW_ALL);
  display().refresh();
}

}  // namespace app
