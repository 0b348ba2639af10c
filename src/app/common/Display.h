#pragma once
// The screen metrics every layout and position uses, in design points: the design area's
// size, centre and edges. They are taken from the engine's view at start and again after each
// turn of the screen (`refreshScreenConfig` of the window stack); between those moments they do
// not change.
namespace app {

struct Display {
  float width = 720;
  float height = 1280;
  float cx = 360;  // centre
  float cy = 640;
  float c_left = -360;  // edges of the area centred on the origin
  float c_right = 360;
  float c_top = 640;
  float c_bottom = -640;
  float left = 0;
  float right = 720;
  float top = 1280;
  float bottom = 0;
  float contentScaleFactor = 1;
  float widthInPixels = 720;
  float heightInPixels = 1280;
  float screenScale = 2;

  // Recomputes every field from the engine's view (design size, frame size, scale).
  void refresh();
};

// The process's metrics, computed from the view on first use.
Display& display();

}  // namespace app
