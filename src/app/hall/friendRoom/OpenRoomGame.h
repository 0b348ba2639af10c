#pragma once
// The friend room's controller while its table runs.
//
// The game scene makes one on its first entry whenever the room is marked as a friend room
// (a replay of a friend-room game too) and calls dtor when it exits. It is a window of the
// window stack's kind but is never pushed or shown: it exists to be the delegate of its own
// friend-room processor, registered at construction. Because the scene makes it after the game
// registered its processor, this one stands in front of the game's in the chain: it takes the
// room messages that arrive during the game and, as the newest processor, hears the connection
// events.
//
// Its room-message handlers (final standings, dismiss vote, voice messages, the room's next
// hand) and the ways of leaving the table join it with the game's own message handling; until
// then the processor takes the room messages and the window base logs each as unhandled.
#include <memory>

#include "app/hall/common/UIWndBase.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"

namespace engine {
class Scene;
}

namespace app {

class FriendRoomSocketProcesser;
class TimerProxy;

class OpenRoomGame : public UIWndBase {
 public:
  static constexpr const char* kClassName = "OpenRoomGame";
  static constexpr const char* kLayout = "hall/null_layer";
  // The reminder timer of a card-game host's continue request.
  static constexpr const char* kContinueTimerTag = "continue_duration_timer";

  struct Setup {
    StartGameType startGameWay = StartGameType::FIRENDROOM;
    engine::Scene* m_delegate = nullptr;  // the hosting scene
    FriendRoomGameType roomGameType = FriendRoomGameType::MJ;
  };

  explicit OpenRoomGame(const Setup& setup);
  ~OpenRoomGame() override;
  const char* getClassName() const override { return kClassName; }

  // The scene's exit: the continue timer stops, the processor leaves the chain and the friend
  // room's data is cleared (no friend room any more, the room not ended, its information gone).
  // Idempotent.
  void dtor();

  engine::Scene* getHostScene() const { return m_hostScene; }
  FriendRoomGameType getRoomGameType() const { return roomGameType; }
  StartGameType getStartGameWay() const { return m_startGameWay; }
  const std::shared_ptr<FriendRoomSocketProcesser>& getSocketProcesser() const { return m_socketProcesser; }
  bool isShowGameOverUI() const { return m_isShowGameOverUI; }

 private:
  engine::Scene* m_hostScene;
  FriendRoomGameType roomGameType;
  StartGameType m_startGameWay;
  std::shared_ptr<FriendRoomSocketProcesser> m_socketProcesser;
  std::unique_ptr<TimerProxy> m_timerProxy;  // made by the first continue reminder
  bool m_isShowGameOverUI = false;
  bool m_done = false;
};

}  // namespace app
