#pragma once
// The hall's one scene. Created once per run: its constructor wires the shell (wireShell), installs
// the sync processor and sets the frame interval. Its first entry installs the back
// key, pushes the login window and applies the stored volumes; every later entry is a return
// from a game, which turns the screen back to portrait and replaces the window stack with the
// main hall (connected) or the login window without automatic login (not connected).
#include <functional>
#include <memory>

#include "app/common/IAppSceneHandler.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

namespace app {

class SocketProcesser;

class MainScene : public engine::Scene, public IAppSceneHandler {
 public:
  static constexpr const char* kName = "MainScene";
  // The frame interval of the client (IAppSceneHandler.h).
  static constexpr double kFrameInterval = kSceneFrameInterval;

  // What the shell's wiring needs of the application that runs it: its end (the login window's
  // quit, the no-network dialog's "退出游戏"). The application hands it to the main scene it makes.
  struct AppLink {
    std::function<void()> exit;
  };

  explicit MainScene(AppLink app = {});
  // The one place where the shell is wired: loads the hall configuration, installs the socket
  // manager as the shell's (unless a stand-in is installed), joins the socket manager, the game
  // manager and the login service, and installs every hook by which a lower folder reaches a
  // higher one (the record hooks, the game manager's records, the sign-in link, the bridge's
  // hall context, the login window of the network dialogs, the sound settings). Idempotent;
  // tests that need the links without a scene call it alone. The application's end is installed
  // only when `app` carries one.
  static void wireShell(const AppLink& app = {});
  ~MainScene() override;
  static std::shared_ptr<MainScene> create(AppLink app = {}) { return std::make_shared<MainScene>(std::move(app)); }
  const char* getTypeName() const override { return "MainScene"; }

  void onEnter() override;
  void onExit() override {}
  void onKeyboard(engine::KeyCode code, engine::Event& event);
  // Applies the stored effect and music volumes (0 to 100) to the audio engine (0 to 1).
  void initConfig();

  void onEnterBackGround() override;
  void onEnterForeground() override;

  // Set on the first entry; tells the first entry from a return from a game.
  bool isAdded() const { return m_add; }
  const std::shared_ptr<SocketProcesser>& getUserDataProcesser() const { return m_userDataProcesser; }

 private:
  void firstEnter();
  void returnFromGame();
  void portraitIfLandscapeFrame();

  bool m_add = false;
  std::shared_ptr<SocketProcesser> m_userDataProcesser;
  std::shared_ptr<engine::EventListenerKeyboard> m_keyListener;
};

}  // namespace app
