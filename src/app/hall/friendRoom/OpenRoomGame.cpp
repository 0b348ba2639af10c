/*
 * Ties a friend-room processor to the life of a running table: the constructor puts it in the
 * socket chain, and dtor takes it out and clears the shared friend-room data.
 */
#include "app/hall/friendRoom/OpenRoomGame.h"

#include "app/common/TimerProxy.h"
#include "app/hall/common/Log.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/hall/network/SocketManager.h"

namespace app {

OpenRoomGame::OpenRoomGame(const Setup& setup)
    : UIWndBase(kLayout),
      m_hostScene(setup.m_delegate),
      roomGameType(setup.roomGameType),
      m_startGameWay(setup.startGameWay) {
  m_socketProcesser = std::make_shared<FriendRoomSocketProcesser>(this);
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
}

// Without dtor the processor's entry in the chain expires with it (the chain holds it weakly).
OpenRoomGame::~OpenRoomGame() = default;

void OpenRoomGame::dtor() {
  // Without this guard a late second call could clear the data of a room entered since.
  if (m_done) return;
  m_done = true;
  Log::i("OpenRoomGame", "dtor");
  if (m_timerProxy && m_timerProxy->hasTimer(kContinueTimerTag)) m_timerProxy->removeTimer(kContinueTimerTag);
  // Removal goes by raw pointer, so it must come before the reset below.
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
  m_socketProcesser.reset();
  kFriendRoomInfo().clearData();
}

}  // namespace app
