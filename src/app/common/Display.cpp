/*
 * Derives the metrics from the director's window and frame sizes. The shared instance is filled
 * once, on first use, and a later change of the view reaches it only through another refresh.
 */
#include "app/common/Display.h"

#include "engine/scene/Director.h"

namespace app {

void Display::refresh() {
  const auto& director = engine::Director::getInstance();
  const engine::Size win = director.getWinSize();
  const engine::Size frame = director.getFrameSize();
  width = win.width;
  height = win.height;
  cx = width / 2;
  cy = height / 2;
  c_left = -width / 2;
  c_right = width / 2;
  c_top = height / 2;
  c_bottom = -height / 2;
  left = 0;
  right = width;
  top = height;
  bottom = 0;
  // Frame pixels per design point, by width alone: a frame 1080 wide over a design 720 wide gives
  // 1.5. The test avoids a division by zero.
  contentScaleFactor = width > 0 ? frame.width / width : 1;
  widthInPixels = frame.width;
  heightInPixels = frame.height;
  screenScale = 2;
}

Display& display() {
  static Display metrics = [] {
    Display d;
    d.refresh();
    return d;
  }();
  return metrics;
}

}  // namespace app
