#pragma once
// The window stack: every hall and in-room window is opened, replaced and closed here.
//
// The stack is a list from bottom to top; each entry holds the window's class name (its key;
// two windows of one class share it) and the window. Operations name a window class by its type
// (`pushWnd<CommonDialog>(data)`), by its name, or by one of its windows, which stands for its
// class.
//
//   pushWnd      construct, show without transition, put on top, onShow. The window below gets
//                no call and stays visible.
//   pushWndwithAnim  construct, put on top, show with the transition, onShow.
//   replaceWnd   construct, put on top, show; then close every other window without a
//                transition, from the one just below down to the bottom; then onShow. The new
//                window is on screen before the others go; nobody gets onResume.
//   popWnd       with a class: remove the top-most window of that class (nothing when there is
//                none); without: the top window. Close the removed window (with its reverse
//                transition), then give the window now on top onResume, even when nothing was
//                removed or the removed one was not on top.
//   popToWnd     when a window of the class is open, pop the top until one of that class is on top.
//   popAllWnd    pop as many times as there are windows at the call.
//
// The back key goes to the top window unless the loading view is visible. Finished downloads
// are offered to every open window, bottom to top.
//
// The stack also turns the screen: portrait for the hall (720 x 1280, fixed height) and
// landscape for the game (1280 x 720, fixed width).
#include "app/common/Singletons.h"
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/hall/common/UIWndBase.h"
#include "engine/scene/Node.h"

namespace engine {
class Scene;
}

namespace app {

class UIManager {
 public:
  struct Entry {
    std::string key;
    std::shared_ptr<UIWndBase> wnd;
  };

  static UIManager& getInstance();
  // Drops the stack without closing anything (tests; nothing in the client calls it).
  static void releaseInstance();

  void setCurScene(engine::Scene* scene) { m_scene = scene; }
  engine::Scene* getCurScene() const { return m_scene; }

  // Adds to / removes from the running scene; removal stops the node's actions and timers.
  void addToRoot(const engine::NodePtr& node, int zOrder);
  void removeToRoot(const engine::NodePtr& node);

  template <class T, class... Args>
  std::shared_ptr<T> pushWnd(Args&&... args) {
    logOpening("pushWnd", T::kClassName);
    auto wnd = std::make_shared<T>(std::forward<Args>(args)...);
    wnd->show();
    m_wndsInRoot.push_back({T::kClassName, wnd});
    wnd->onShow();
    return wnd;
  }

  template <class T, class... Args>
  std::shared_ptr<T> pushWndwithAnim(int anim, Args&&... args) {
    logOpening("pushWndwithAnim", T::kClassName);
    auto wnd = std::make_shared<T>(std::forward<Args>(args)...);
    m_wndsInRoot.push_back({T::kClassName, wnd});
    wnd->show(anim);
    wnd->onShow();
    return wnd;
  }

  template <class T, class... Args>
  std::shared_ptr<T> replaceWnd(Args&&... args) {
    logOpening("replaceWnd", T::kClassName);
    auto wnd = std::make_shared<T>(std::forward<Args>(args)...);
    m_wndsInRoot.push_back({T::kClassName, wnd});
    wnd->show();
    closeAllBelow(*wnd);
    wnd->onShow();
    return wnd;
  }

  void popWnd();
  void popWnd(std::string_view className);
  void popWnd(const UIWndBase& wnd);
  template <class T>
  void popWnd() {
    popWnd(std::string_view(T::kClassName));
  }

  void popToWnd(std::string_view className);
  void popToWnd(const UIWndBase& wnd);
  template <class T>
  void popToWnd() {
    popToWnd(std::string_view(T::kClassName));
  }

  void popAllWnd();

  // The bottom-most open window of the class, or null.
  std::shared_ptr<UIWndBase> getWnd(std::string_view className) const;
  template <class T>
  std::shared_ptr<T> getWnd() const {
    return std::dynamic_pointer_cast<T>(getWnd(std::string_view(T::kClassName)));
  }
  std::shared_ptr<UIWndBase> getTopWnd() const;
  std::shared_ptr<UIWndBase> getSecondTopWnd() const;
  const std::vector<Entry>& getWnds() const { return m_wndsInRoot; }

  void disPatchKeyBackEvent();

  void onResponseNetImg(const std::string& fileName);
  void onResponseNetJson(const std::string& fileName);

  // Orientation state: 0 never switched, 1 landscape, 2 portrait.
  void changeToLandscape();
  void changeToPortrait();
  void setScreenOrient(int state) { m_screen_orient = state; }
  int getScreenOrient() const { return m_screen_orient; }
  // Swaps the frame's width and height, then applies the design size of the build settings.
  void refreshScreenConfig();
  // The design-size rule alone, without the swap: the fixed side keeps its design length and
  // the other follows the frame's aspect. Run once at start for the portrait design.
  static void applyScreenConfig();

 private:
  UIManager() = default;
  friend struct std::default_delete<UIManager>;
  friend class Singleton<UIManager>;
  ~UIManager() = default;

  // The debug log line of an opening ("<how> <class>"), out of line so that this header needs no
  // log header.
  static void logOpening(const char* how, const char* className);
  void closeAllBelow(const UIWndBase& wnd);
  std::shared_ptr<UIWndBase> removeTopMost(std::string_view className);

  engine::Scene* m_scene = nullptr;
  std::vector<Entry> m_wndsInRoot;
  int m_screen_orient = 0;
};

}  // namespace app
