/*
 * Binds an action to one phase of a widget's touch, with release and press sharing a single helper
 * that differs only in the phase passed.
 */
#include "app/hall/common/ReleaseAction.h"

#include <memory>
#include <utility>

#include "app/hall/common/UIWndBase.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {

void onTouchPhase(UIWndBase& wnd, engine::ui::Widget* widget, engine::ui::Widget::TouchEventType phase,
                  std::function<void()> action) {
  if (!widget) return;
  widget->setTouchEnabled(true);
  // The window may hold this widget, so a strong pointer stored in the listener could keep both
  // alive for good.
  std::weak_ptr<UIWndBase> weak = wnd.weak_from_this();
  widget->addTouchEventListener(
      [weak, phase, action = std::move(action)](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
        if (type != phase) return;
        std::shared_ptr<UIWndBase> self = weak.lock();
        // Openness is checked at the touch, so a listener that outlives the closing does nothing.
        if (self && self->isOpen() && action) action();
      });
}

}  // namespace

void onRelease(UIWndBase& wnd, engine::ui::Widget* widget, std::function<void()> action) {
  onTouchPhase(wnd, widget, engine::ui::Widget::TouchEventType::ENDED, std::move(action));
}

void onPress(UIWndBase& wnd, engine::ui::Widget* widget, std::function<void()> action) {
  onTouchPhase(wnd, widget, engine::ui::Widget::TouchEventType::BEGAN, std::move(action));
}

}  // namespace app
