#pragma once
// The toast: one short text at a time that floats up and vanishes, on a layer at z-order 1001
// that takes no touches. A new toast replaces the one on screen at once; the old one's end
// cannot touch the new one, since it goes together with its action. The game scene's toast
// (MJToast) is this same toast, a separate instance on a layer of its own z-order.
//
// Every toast shows on the scene that runs (overlayScene): a layer left on a scene
// that has gone or stepped back (the game's, the hall's under it) moves along at the next show,
// so a toast raised at the table never strands the hall's, and one raised as the table is left
// shows on the hall.
#include "app/common/Singletons.h"
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Widget.h"

namespace app {

class Toast {
 public:
  static constexpr const char* kDefaultText = "提示";
  static constexpr double kRiseSeconds = 1.5;

  // Created on first use in the scene running then.
  static Toast& getInstance();
  static bool hasInstance();
  // Removes the layer from its scene and drops it.
  static void releaseInstance();

  ~Toast();
  Toast(const Toast&) = delete;
  Toast& operator=(const Toast&) = delete;

  void show(std::optional<std::string> text = std::nullopt);

  const engine::ui::WidgetPtr& getWidget() const { return m_pWidget; }
  // The text of the toast on screen, if one is.
  std::optional<std::string> getShownText() const;

 protected:
  // The game's own overlay of the same kind (a separate instance) derives from this one and
  // names the z-order its layer is added to the running scene at.
  explicit Toast(int zOrder);

 private:
  friend class Singleton<Toast>;
  Toast();

  // Puts the layer on the scene an overlay shown now belongs on, when it is not there.
  void attach();

  int m_zOrder;
  engine::ui::WidgetPtr m_pWidget;  // hall/null_layer
};

}  // namespace app
