#include "app/hall/common/ReleaseAction.h"

#include <memory>
#include <utility>

#include "app/hall/common/UIWndBase.h"
#include "engine/ui/Widget.h"

namespace app {

void onRelease(UIWndBase& wnd, engine::ui::Widget* widget, std::function<void()> action) {
  if (!widget) return;
  widget->setTouchEnabled(true);
  std::weak_ptr<UIWndBase> weak = wnd.weak_from_this();
  widget->addTouchEventListener(
      [weak, action = std::move(action)](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        std::shared_ptr<UIWndBase> self = weak.lock();
        if (self && self->isOpen() && action) action();
      });
}

}  // namespace app
