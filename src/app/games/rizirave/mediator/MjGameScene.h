#pragma once
// The table's scene, pushed over the main scene by the mediator at entry and popped when the
// player leaves.
//
// First enter: the friend-room controller (whenever the room is marked as a friend room, a
// replay's too), then the mediator completes the entry (the table root exists from here on),
// then the back key is listened to. Every enter ends by restarting the dispatch of held
// packets, so a held round start or snapshot always meets a table root.
//
// The back key goes to the running layer (the table root sets itself there) and nowhere else.
// Background and foreground pause and resume the table's music while the music setting is on.
#include <memory>

#include "app/common/IAppSceneHandler.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/util/JsonFwd.h"

namespace app {
class OpenRoomGame;
}

namespace app::rizirave {

class GameLayer;

class MjGameScene : public engine::Scene, public IAppSceneHandler {
 public:
  static constexpr const char* kName = "MjGameScene";
  static constexpr const char* kBgMusic = "games/common/mj/mjsound/bgMusic.mp3";

  explicit MjGameScene(const engine::Json& data);
  ~MjGameScene() override;
  static std::shared_ptr<MjGameScene> create(const engine::Json& data);
  const char* getTypeName() const override { return "MjGameScene"; }

  void setRunningLayer(const std::shared_ptr<GameLayer>& layer) { m_runningScene = layer; }
  GameLayer* getRunningLayer() const { return m_runningScene.lock().get(); }
  void onKeyboard(engine::KeyCode code, engine::Event& event);

  void onEnter() override;
  void onExit() override;
  void onEnterBackGround() override;
  void onEnterForeground() override;

  const engine::Json& getEntryData() const { return *m_date; }
  // The friend-room controller while the scene runs a friend-room game; null otherwise.
  OpenRoomGame* getFriendOpenRoom() const { return m_friendOpenRoom.get(); }
  bool isAdded() const { return m_add; }

 private:
  void firstEnter();

  std::unique_ptr<engine::Json> m_date;
  std::weak_ptr<GameLayer> m_runningScene;
  std::shared_ptr<OpenRoomGame> m_friendOpenRoom;
  std::shared_ptr<engine::EventListenerKeyboard> m_keyListener;
  bool m_add = false;
  // Music was sounding when the app went to the background, so the return resumes it.
  bool m_musicPausedInBackground = false;
};

}  // namespace app::rizirave
