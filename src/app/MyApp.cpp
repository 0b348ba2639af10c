/*
 * Brings the client up and answers the host's notices while it runs. Start-up picks a writable
 * root for the platform, derives the search lists from it and then creates the main scene, which
 * the scheduler puts on screen a frame later. On Android the host's reply can move the root
 * afterwards, and the same derivation then runs again and swaps the folders. Replies and scheduled
 * work hold weak pointers, since they may come after their target is gone.
 */
#include "app/MyApp.h"

#include "app/AppEntry.h"
#include "app/common/DevicePlatform.h"
#include "app/common/Singletons.h"
#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/hall/common/CommonAnimManager.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/common/UIManager.h"
#include "app/common/IAppSceneHandler.h"
#include "app/scenes/MainScene.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Drawables.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"

#include <algorithm>

namespace app {
namespace {

// An empty path stays empty instead of turning into the root folder "/"; "res" becomes "res/", and
// "res/" is left alone.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

}  // namespace

std::string& MyApp::modulePath() {
  static ProcessValue<std::string> path(kShippedModulePath);
  return path.get();
}

MyApp::MyApp() {
  engine::Director::getInstance().addLifecycleListener(this);
  // Menu image items (the settings toggles, the seat badges) make their pictures as sprites.
  engine::installDrawables();
  // The UI platform's start: the portrait design of the build settings on the frame as it is.
  UIManager::applyScreenConfig();
}

// The constructor registered this object, so it must be taken off the list before it is gone, or a
// later notice would reach a destroyed listener.
MyApp::~MyApp() { engine::Director::getInstance().removeLifecycleListener(this); }

// Each branch sets WRITEABLEPATH before setSearchPath, which builds every folder from it, and
// enters the scene last, because creating the scene already loads the hall.
void MyApp::run() {
  engine::Random::getInstance().seedFromOs();
  const std::string devicePath = engine::FileUtils::getInstance().getWritablePath();
  Log::print("writable path: " + devicePath);

  Config& config = G();
  switch (devicePlatform()) {
    case DevicePlatform::Android: {
      config.WRITEABLEPATH = kAndroidWritablePath;
      setSearchPath();
      enterScene(MainScene::kName);
      std::weak_ptr<int> alive = m_lifetime;
      NativeCall::getInstance().callNative({{"cmd", NativeCall::CMD_GETCACHE}},
                                           [this, alive](const engine::Json& reply) {
                                             if (!alive.expired()) getCachePath(reply);
                                           });
      break;
    }
    case DevicePlatform::Windows:
    case DevicePlatform::Linux:
      config.WRITEABLEPATH = devicePath;
      setSearchPath();
      enterScene(MainScene::kName);
      break;
    case DevicePlatform::IOS:
    case DevicePlatform::Mac:
      config.MODEL = deviceModel();
      config.OS = 2;
      config.WRITEABLEPATH = devicePath;
      setSearchPath();
      enterScene(MainScene::kName);
      break;
  }
}

void MyApp::setSearchPath() {
  Config& config = G();
  modulePath() = config.WRITEABLEPATH + "update/src/;src/";
  Log::print("module search path: " + modulePath());
  config.CACHEDIR = devicePlatform() == DevicePlatform::IOS ? config.WRITEABLEPATH : config.WRITEABLEPATH + "cache/";

  // The order matters beyond lookup: on a later call, entry i here replaces entry i of
  // m_ownSearchPaths, so both lists must keep the same length and sequence.
  const std::vector<std::string> folders = {config.CACHEDIR, config.WRITEABLEPATH + "update/" + "res/", "res/"};
  auto& files = engine::FileUtils::getInstance();
  if (m_ownSearchPaths.empty()) {
    for (const std::string& folder : folders) files.addSearchPath(folder);
  } else {
    // A new root takes the place of the old one's folders, so nothing is looked for under a
    // root the host has moved away from.
    for (std::size_t i = 0; i < folders.size(); ++i) {
      // The list is fetched again on every pass because the replacement or addition below changes
      // it. The stored folder gets a final slash for the comparison, as the own list keeps the
      // folders as they were built.
      const std::vector<std::string>& paths = files.getSearchPaths();
      auto it = std::find(paths.begin(), paths.end(), withSlash(m_ownSearchPaths[i]));
      if (it != paths.end()) {
        files.replaceSearchPath(static_cast<std::size_t>(it - paths.begin()), folders[i]);
      } else {
        // A folder that is no longer in the service's list is added anew, so the new root is still
        // searched.
        files.addSearchPath(folders[i]);
      }
    }
  }
  m_ownSearchPaths = folders;
}

void MyApp::getCachePath(const engine::Json& reply) {
  if (!reply.is_object() || !reply.contains("path") || !reply["path"].is_string()) return;
  // Every folder is appended to the root directly, so the root keeps its final "/".
  const std::string path = withSlash(engine::jsonString(reply, "path"));
  // Rejects an empty path and a bare "/", and stops when the root would not change: with the root
  // "/data/x/", a reply of "/data/x" gains its slash, compares equal and leaves the search lists
  // untouched.
  if (path.size() <= 1 || path == G().WRITEABLEPATH) return;
  Log::print("cache path: " + path);
  G().WRITEABLEPATH = path;
  setSearchPath();
}

void MyApp::onEnterBackground() {
  Log::i("MyApp", "onEnterBackground");
  if (auto* handler = dynamic_cast<IAppSceneHandler*>(engine::Director::getInstance().getRunningScene())) {
    handler->onEnterBackGround();
  }
}

void MyApp::onEnterForeground() {
  Log::i("MyApp", "onEnterForeground");
  UIManager& stack = UIManager::getInstance();
  // The hall window is tested first, so it decides when both windows are on the stack.
  if (stack.getWnd("HallMain")) {
    SoundManager::pauseMoment(0.01);
  } else if (stack.getWnd("HallLogin")) {
    LoadingView::getInstance().hide();
  } else {
    // In a game: the stack holds no hall window.
    SoundManager::pauseMoment(1);
    CommonAnimManager::getInstance().pauseMoment();
  }
  if (auto* handler = dynamic_cast<IAppSceneHandler*>(engine::Director::getInstance().getRunningScene())) {
    handler->onEnterForeground();
  }
}

void MyApp::getScreenOriatationPortrait() {
  std::weak_ptr<int> alive = m_lifetime;
  NativeCall::getInstance().callNative({{"cmd", NativeCall::CMD_IS_PORTRAIT}},
                                       [this, alive](const engine::Json& reply) {
                                         if (!alive.expired()) screenIsPortrait(reply);
                                       });
}

// Sends a request only when the reported screen matches the stack's state: portrait with state 1
// sends orient 1, not portrait with state 2 sends orient 2, and other pairs send nothing. A
// missing "portrait" counts as false.
void MyApp::screenIsPortrait(const engine::Json& reply) {
  const bool portrait = engine::jsonBool(reply, "portrait", false);
  const int state = UIManager::getInstance().getScreenOrient();
  if (portrait && state == 1) {
    NativeCall::getInstance().callNative({{"cmd", NativeCall::CMD_CHANGE_ORIENTAION}, {"orient", 1}});
  } else if (!portrait && state == 2) {
    NativeCall::getInstance().callNative({{"cmd", NativeCall::CMD_CHANGE_ORIENTAION}, {"orient", 2}});
  }
}

// The flag is set before the handler runs, so the handler already sees isExitRequested as true;
// without a handler the flag is the only effect.
void MyApp::exit() {
  m_exitRequested = true;
  if (m_exitHandler) m_exitHandler();
}

void MyApp::enterScene(const std::string& sceneName) {
  if (sceneName != MainScene::kName) {
    engine::logError("MyApp", "no scene named " + sceneName);
    return;
  }
  // The link looks the application up when it is called instead of capturing this, so a scene that
  // outlives the object finds null and does nothing.
  m_mainScene = MainScene::create(MainScene::AppLink{[] {
    if (MyApp* app = MyAppInstance()) app->exit();
  }});
  // m_mainScene keeps the scene alive until the switch; the scheduled call holds it weakly and
  // does nothing if it was dropped before that frame.
  std::weak_ptr<MainScene> scene = m_mainScene;
  // The engine switches scenes between frames at once; the switch is asked for in the next
  // frame, so that the scene is entered after run has returned.
  engine::Director::getInstance().getScheduler().scheduleOnce(
      [scene] {
        if (auto s = scene.lock()) engine::Director::getInstance().replaceScene(s);
      },
      0);
}

}  // namespace app
