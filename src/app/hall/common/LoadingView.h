#pragma once
// The modal loading view: a spinner with a text over a full-screen layer at z-order 1002 that
// swallows every touch below it. It hides itself after 10 s unless told otherwise; while it
// shows, the back key is ignored. The game scene's spinner (MJLoadingView) is this same view,
// a separate instance on a layer of its own z-order.
//
// States: hidden; visible with an automatic hide pending; visible without one. Each `show`
// cancels the pending hide of the one before, so the latest call decides; `hide`, the timer or
// a permitted tap hide it.
//
// Every show is on the scene that runs (overlayScene): a view left on a scene that
// has gone or stepped back is built again there, with its own touch handling (a scene that
// goes takes the listeners of what it holds with it).
#include "app/common/Singletons.h"
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class Text;
}  // namespace engine::ui

namespace app {

class LoadingView {
 public:
  static constexpr double kDefaultSeconds = 10;
  static constexpr const char* kDefaultText = "正在加载中，请稍后...";

  // Created on first use in the scene running then.
  static LoadingView& getInstance();
  static bool hasInstance();
  // Removes the view from its scene and drops it; the next getInstance creates a new one.
  static void releaseInstance();

  ~LoadingView();
  LoadingView(const LoadingView&) = delete;
  LoadingView& operator=(const LoadingView&) = delete;

  // `seconds` above 0 hides the view that long after the call; 0 or less keeps it until hide.
  // With `touchable` a tap hides it.
  void show(std::optional<std::string> text = std::nullopt, std::optional<double> seconds = std::nullopt,
            bool touchable = false);
  void hide();
  bool getVisible() const;

  const engine::ui::WidgetPtr& getWidget() const { return m_pWidget; }
  const engine::ui::WidgetPtr& getLoadingPanel() const { return m_loadingView; }
  std::string getText() const;
  bool isTouchable() const { return isTouchable_; }

 protected:
  // The game's own overlay of the same kind (a separate instance) derives from this one and
  // names the z-order its layer is added to the running scene at.
  explicit LoadingView(int zOrder);

 private:
  friend class Singleton<LoadingView>;
  LoadingView();

  // Builds the view on the scene an overlay shown now belongs on, unless it stands there.
  void attach();

  int m_zOrder;
  engine::ui::WidgetPtr m_pWidget;      // hall/null_layer
  engine::ui::Widget* root = nullptr;   // its "root", which takes the taps
  engine::ui::WidgetPtr m_loadingView;  // hall/loading
  engine::ui::ImageView* m_imgLoad = nullptr;
  engine::ui::Text* m_txtLoad = nullptr;
  bool isTouchable_ = false;
};

}  // namespace app
