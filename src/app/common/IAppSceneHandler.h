#pragma once
// What the scenes of the client share with the application: the frame interval they run at, and
// the background and foreground handlers a scene may have. The application calls them on the
// running scene when it has them, after its own handling; a scene without them is left alone.
namespace app {

// The frame interval of the hall's and the game's scenes: 40 frames a second.
inline constexpr double kSceneFrameInterval = 0.025;

class IAppSceneHandler {
 public:
  virtual ~IAppSceneHandler() = default;
  virtual void onEnterBackGround() = 0;
  virtual void onEnterForeground() = 0;
};

}  // namespace app
