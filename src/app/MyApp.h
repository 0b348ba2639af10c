#pragma once
// The application object: the start-up sequence, the client's folders and search lists, the
// main scene's entry, and the host's background and foreground notices.
//
// Start-up (`run`): seed the random generator, print the device's writable folder, then by
// platform set the writable root, the search lists (`setSearchPath`) and enter the main scene;
// on Android also ask the host for its cache path, whose answer may move the writable root.
// The scene is created inside `run` (its constructor loads the hall) and entered in the next
// frame, after `run` has returned.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/util/JsonFwd.h"

namespace app {

class MainScene;

class MyApp : public engine::AppLifecycleListener {
 public:
  // The module search path before start-up sets it.
  static constexpr const char* kShippedModulePath = "src/";
  // Android's fixed writable root until the host names another.
  static constexpr const char* kAndroidWritablePath = "/storage/emulated/0/tavrin/";

  MyApp();
  ~MyApp() override;
  MyApp(const MyApp&) = delete;
  MyApp& operator=(const MyApp&) = delete;

  void run();
  // Sets the module search path, CACHEDIR and the resource search list from WRITEABLEPATH.
  void setSearchPath();
  // The host's answer to 1004: a `path` other than WRITEABLEPATH becomes the writable root.
  void getCachePath(const engine::Json& reply);
  void onEnterBackground();
  void onEnterForeground();
  // Asks the host whether the screen is portrait (1011); nothing in the client calls it.
  void getScreenOriatationPortrait();
  void screenIsPortrait(const engine::Json& reply);
  // Ends the application; the desktop program ends the process through its exit handler.
  void exit();
  void setExitHandler(std::function<void()> handler) { m_exitHandler = std::move(handler); }
  bool isExitRequested() const { return m_exitRequested; }

  // The scene entry of the application base: creates the scene of that name now and replaces
  // the running scene with it in the next frame, without a transition.
  void enterScene(const std::string& sceneName);
  const std::shared_ptr<MainScene>& getMainScene() const { return m_mainScene; }

  // The module search path ("<writable>update/src/;src/" once set up). Modules are linked into
  // the program, so it only names where an update would be looked for; nothing is loaded
  // from it.
  static std::string& modulePath();
  // The resource folders this object put into the file service's search list.
  const std::vector<std::string>& getOwnSearchPaths() const { return m_ownSearchPaths; }

  // engine::AppLifecycleListener
  void applicationDidEnterBackground() override { onEnterBackground(); }
  void applicationWillEnterForeground() override { onEnterForeground(); }

 private:
  std::shared_ptr<MainScene> m_mainScene;
  std::vector<std::string> m_ownSearchPaths;
  std::function<void()> m_exitHandler;
  bool m_exitRequested = false;
  // Native answers hold this weakly, so none reaches an application object that is gone.
  std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

}  // namespace app
