#pragma once
// The background and foreground handlers a scene may have. The application calls them on the
// running scene when it has them, after its own handling; a scene without them is left alone.
namespace app {

class IAppSceneHandler {
 public:
  virtual ~IAppSceneHandler() = default;
  virtual void onEnterBackGround() = 0;
  virtual void onEnterForeground() = 0;
};

}  // namespace app
