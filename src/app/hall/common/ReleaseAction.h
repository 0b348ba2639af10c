#pragma once
// A widget's action on the release of a touch, for the windows that bind plain taps: the action
// runs only while its window is open, with the window kept alive through it (an action may
// close the window that holds the widget).
#include <functional>

namespace engine::ui {
class Widget;
}

namespace app {

class UIWndBase;

// Does nothing for a null widget. Enables the widget's touches (a label that acts as a link).
void onRelease(UIWndBase& wnd, engine::ui::Widget* widget, std::function<void()> action);
// The same at the start of a touch (list items that act as soon as they are touched).
void onPress(UIWndBase& wnd, engine::ui::Widget* widget, std::function<void()> action);

}  // namespace app
