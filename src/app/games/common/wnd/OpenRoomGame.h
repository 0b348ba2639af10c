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
// Room messages at the table:
//   22009  final standings: at once after an agreed dismissal, else kept until the hand
//          result's button runs gameOverUICallBack (a later one replaces it)
//   22020  dismiss vote: the first of a vote opens DismissDeskView, each updates it
//   23000  ty 1: a voice message from a seated player with an http(s) `co` (at most 1024 bytes)
//          goes to the mediator's on_speaking; anything else is dropped
//   22016  the room's next hand: loading view hidden, the standings wait again
//   22007  re 1: a player left (dialogs, closeRoom / returnRoomUI); 22010: the room closed
//          (dialog, closeRoom). Both act at once, but not after the standings came or a
//          dismissal was agreed, whose window they would cover.
// Connection: closed and connect-failed show the network dialog (closing it closes the
// socket and leaves the table); reconnected passes on to the mediator.
//
// It is also the in-room windows' host (InRoomWindowHost) while it lives. It reaches the table
// only through the RoomTable the game scene hands it; without one, what the table would do is
// skipped and a sender counts as seated only by the friend room's list.
#include <memory>
#include <optional>

#include "app/games/common/wnd/InRoomWindowHost.h"
#include "app/games/common/wnd/RoomTable.h"
#include "app/hall/common/UIWndBase.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"

namespace engine {
class Scene;
}

namespace app {

class FriendRoomSocketProcesser;
class TimerProxy;

class DismissDeskView;

class OpenRoomGame : public UIWndBase, public InRoomWindowHost {
 public:
  static constexpr const char* kClassName = "OpenRoomGame";
  static constexpr const char* kLayout = "hall/null_layer";
  // The reminder timer of a card-game host's continue request.
  static constexpr const char* kContinueTimerTag = "continue_duration_timer";

  struct Setup {
    StartGameType startGameWay = StartGameType::FIRENDROOM;
    engine::Scene* m_delegate = nullptr;  // the hosting scene
    FriendRoomGameType roomGameType = FriendRoomGameType::MJ;
    std::shared_ptr<RoomTable> table;  // the running table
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
  bool hasPendingStandings() const { return m_reward != nullptr; }

  // The two ways of leaving: through the server (20014, then the table goes) or without telling
  // it (the room would close).
  void closeRoom();
  void returnRoomUI();
  // The leave confirmation (yes and cancel): the hands played and those left before the room's
  // reward (or its end), worded for the owner (who closes the room) or a guest; yes sends the
  // room-quit request 22007 {usI}. Only the bean-room result dialog calls it.
  void quitGame();
  // Asks for the room's next hand (22016, empty body) and shows the loading view
  // "您的好友还没选择继续,请耐心等待!".
  void onContinueButton();

  // --- InRoomWindowHost ------------------------------------------------------------------------
  void continueGame(int type) override;
  void exitGame() override;
  void gameOverUICallBack() override;
  void setShowGameOverUI(bool on) override { m_isShowGameOverUI = on; }
  void onDismissDeskClosed() override;

  void onNetWorkClosed() override;
  void onNetWorkConnectFail() override;
  void onNetWorkReconnected() override;

 private:
  engine::Scene* m_hostScene;
  std::shared_ptr<RoomTable> m_table;
  FriendRoomGameType roomGameType;
  StartGameType m_startGameWay;
  std::shared_ptr<FriendRoomSocketProcesser> m_socketProcesser;
  std::unique_ptr<TimerProxy> m_timerProxy;  // made by the first continue reminder
  void recvRoomReWard(const engine::Json& body);
  void recvFriendRoomLeaveGame(const engine::Json& body);
  void recvSayMsg(const engine::Json& body);
  void recvFriendRoomStartGame(const engine::Json& body);
  void recvRoomQuit(const engine::Json& body);
  void recvRoomEnd(const engine::Json& body);
  // The standings came or a dismissal was agreed: room notices no longer open dialogs.
  bool roomOver() const { return m_reward || m_rewardShown || m_isShowGameOverUI; }

  bool m_isShowGameOverUI = false;
  bool m_isCreate = false;
  bool m_rewardShown = false;
  std::unique_ptr<engine::Json> m_reward;  // the standings waiting for the result window
  std::weak_ptr<DismissDeskView> m_dismissDeskView;
  bool m_done = false;
};

}  // namespace app
