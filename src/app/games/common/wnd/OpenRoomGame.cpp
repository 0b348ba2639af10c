/*
 * Steers a friend room while its table runs. The constructor registers a socket processor, binds
 * the room commands to the recv handlers and installs the object as the in-room windows' host;
 * dtor undoes this. The handlers share a small state: m_reward holds final standings not yet
 * shown, m_rewardShown and m_isShowGameOverUI record how far the room's end has come, and roomOver
 * joins the three to silence late notices. Whatever touches the table goes through m_table, which
 * may be null.
 */
#include "app/games/common/wnd/OpenRoomGame.h"

#include "app/common/TimerProxy.h"
#include "app/common/VoiceQueue.h"
#include "app/games/common/wnd/mj/DismissDeskView.h"
#include "app/games/common/wnd/mj/FriendTotalOverView.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/CommonDialog.h"
#include "app/common/Log.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/util/Json.h"

#include <fmt/format.h>

namespace app {

namespace {

constexpr const char* kTag = "OpenRoomGame";
constexpr double kReturnAfter = 5.0;

bool seated(std::int64_t userId, const RoomTable* table) {
  if (kFriendRoomInfo().getRoomPlayerListInfo(userId)) return true;
  return table && table->isSeated(userId);
}

// An empty closeTitle leaves the title that CommonDialogData starts with. The dialog is returned
// so that a caller can hang a timer on it.
std::shared_ptr<CommonDialog> oneButtonDialog(std::string content, std::string closeTitle,
                                              std::function<void()> onClose) {
  CommonDialogData dialog;
  dialog.type = 1;
  dialog.title = "提示";
  dialog.content = std::move(content);
  if (!closeTitle.empty()) dialog.closeTitle = std::move(closeTitle);
  dialog.closeCallback = std::move(onClose);
  return UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
}

}  // namespace

OpenRoomGame::OpenRoomGame(const Setup& setup)
    : UIWndBase(kLayout),
      m_hostScene(setup.m_delegate),
      m_table(setup.table),
      roomGameType(setup.roomGameType),
      m_startGameWay(setup.startGameWay) {
  m_socketProcesser = std::make_shared<FriendRoomSocketProcesser>(this);
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
  using namespace HallSocketCmd;
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_REWARD, [this](const engine::Json& b) { recvRoomReWard(b); });
  bindSocketCmd(CODE_FRIEND_ROOM_LEAVE, [this](const engine::Json& b) { recvFriendRoomLeaveGame(b); });
  bindSocketCmd(CODE_FRIEND_ROOM_SAYMSG, [this](const engine::Json& b) { recvSayMsg(b); });
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_START, [this](const engine::Json& b) { recvFriendRoomStartGame(b); });
  // Bound to a handler that does nothing, so room information arriving here changes no state of
  // this controller.
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_INFO, [](const engine::Json&) {});
  bindSocketCmd(CODE_FRIEND_ROOM_INFO_QUIT, [this](const engine::Json& b) { recvRoomQuit(b); });
  bindSocketCmd(CODE_RECV_FRIEND_ROOM_END, [this](const engine::Json& b) { recvRoomEnd(b); });
  InRoomWindowHost::install(this);
}

// Without dtor the processor's entry in the chain expires with it (the chain holds it weakly).
OpenRoomGame::~OpenRoomGame() {
  // The host is cleared only if it is still this object. Another controller may have installed
  // itself meanwhile, and clearing blindly would cut its windows off from their game.
  if (InRoomWindowHost::current() == this) InRoomWindowHost::install(nullptr);
}

void OpenRoomGame::dtor() {
  // A second call must stop here: clearData works on shared friend-room data, and a repeat could
  // wipe what a later room has stored there.
  if (m_done) return;
  m_done = true;
  Log::i(kTag, "dtor");
  if (InRoomWindowHost::current() == this) InRoomWindowHost::install(nullptr);
  if (m_timerProxy && m_timerProxy->hasTimer(kContinueTimerTag)) m_timerProxy->removeTimer(kContinueTimerTag);
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
  m_socketProcesser.reset();
  m_reward.reset();
  kFriendRoomInfo().clearData();
}

// --- room messages ----------------------------------------------------------------------------------

void OpenRoomGame::recvRoomReWard(const engine::Json& body) {
  // Set in both branches, whether the standings open now or wait.
  kFriendRoomInfo().setGameEnd(true);
  if (m_isShowGameOverUI) {
    // Standings kept from an earlier message are dropped, or gameOverUICallBack would later open a
    // second window with old results.
    m_reward.reset();
    m_rewardShown = true;
    UIManager::getInstance().pushWnd<FriendTotalOverView>(body);
    return;
  }
  // The message is copied because it has to outlive this handler. From here on roomOver is true,
  // although nothing has been shown yet.
  m_reward = std::make_unique<engine::Json>(body);
}

void OpenRoomGame::gameOverUICallBack() {
  // The standings are moved out before the window opens, so a second call finds null and does
  // nothing. m_rewardShown then keeps roomOver true in place of the emptied m_reward.
  std::unique_ptr<engine::Json> reward = std::move(m_reward);
  if (!reward) return;
  m_rewardShown = true;
  UIManager::getInstance().pushWnd<FriendTotalOverView>(*reward);
}

void OpenRoomGame::recvFriendRoomLeaveGame(const engine::Json& body) {
  // The window is held weakly, so this controller never keeps it alive. A new one opens when the
  // flag is down or the old window has gone; otherwise the message updates the open one.
  std::shared_ptr<DismissDeskView> view = m_dismissDeskView.lock();
  if (!m_isCreate || !view) {
    m_isCreate = true;
    view = UIManager::getInstance().pushWnd<DismissDeskView>();
    m_dismissDeskView = view;
  }
  view->updateUI(body);
}

void OpenRoomGame::onDismissDeskClosed() {
  m_isCreate = false;
  m_dismissDeskView.reset();
}

void OpenRoomGame::recvSayMsg(const engine::Json& body) {
  // A message without "ty" reads as -1 and is dropped like any other kind.
  if (engine::jsonInt(body, "ty", -1) != 1) return;
  const std::int64_t sender = engine::jsonInt64(body, "usI");
  // Both tests come before the table hears of the message: the sender must belong to the room and
  // the address must pass VoiceQueue's check.
  if (!seated(sender, m_table.get()) || !VoiceQueue::isVoiceAddress(engine::jsonString(body, "co"))) {
    Log::i(kTag, "a voice message that cannot be played; dropped", sender);
    return;
  }
  if (m_table) m_table->onSpeaking(body);
}

void OpenRoomGame::recvFriendRoomStartGame(const engine::Json&) {
  LoadingView::getInstance().hide();
  // Lowering both flags lets room notices open dialogs again and makes the next standings wait for
  // the result button. A value still held in m_reward is not touched and keeps roomOver true.
  m_isShowGameOverUI = false;
  m_rewardShown = false;
  if (m_timerProxy && m_timerProxy->hasTimer(kContinueTimerTag)) m_timerProxy->removeTimer(kContinueTimerTag);
}

void OpenRoomGame::recvRoomQuit(const engine::Json& body) {
  // Only result 1 counts as a leave; other values are ignored. After that there are three cases:
  // this player left, the owner left, or another guest left.
  if (engine::jsonInt(body, "re") != 1) return;
  if (roomOver()) {
    Log::i(kTag, "a leave notice after the room's end; dropped");
    return;
  }
  const std::int64_t leaver = engine::jsonInt64(body, "usI");
  const std::int64_t me = kUserInfo().getUserId();
  if (leaver == me) {
    closeRoom();
  } else if (kFriendRoomInfo().isRoomMain(leaver)) {
    // The callback looks the controller up when it runs instead of capturing this, since the
    // dialog may outlive the controller. After dtor the lookup no longer finds this object, and
    // with no host the cast gives null and nothing happens.
    oneButtonDialog("房主关闭当前房间,请重新选择其他游戏！", "退出房间", [] {
      if (auto* host = dynamic_cast<OpenRoomGame*>(InRoomWindowHost::current())) host->closeRoom();
    });
  } else {
    // A guest's leaving does not close the room, so this dialog leads to returnRoomUI and not to
    // closeRoom.
    const std::shared_ptr<CommonDialog> dialog = oneButtonDialog(
        fmt::format("{}退出当前房间,请重新邀请其他人继续游戏！", engine::jsonString(body, "niN")), "退出房间", [] {
          if (auto* host = dynamic_cast<OpenRoomGame*>(InRoomWindowHost::current())) host->returnRoomUI();
        });
    // The return is this dialog's: it goes with it, whatever other dialog stands below.
    if (dialog && dialog->getRoot()) {
      // If the player does not answer, the return runs by itself after kReturnAfter, 5 seconds.
      // The timer sits on the dialog's root, so it needs no cancelling of its own.
      dialog->getRoot()->scheduleOnce(
          [] {
            if (auto* host = dynamic_cast<OpenRoomGame*>(InRoomWindowHost::current())) host->returnRoomUI();
          },
          kReturnAfter);
    }
  }
}

void OpenRoomGame::recvRoomEnd(const engine::Json& body) {
  if (roomOver()) {
    Log::i(kTag, "a room-closed notice after the room's end; dropped");
    return;
  }
  // "ti" is read only once the body is known to be an object that has it; a missing or non-text
  // title gives a dialog with empty content. The conditional yields a temporary, which the const
  // reference keeps alive.
  const engine::Json& title = body.is_object() && body.contains("ti") ? body["ti"] : engine::Json();
  oneButtonDialog(title.is_string() ? title.get<std::string>() : std::string(), "", [] {
    if (auto* host = dynamic_cast<OpenRoomGame*>(InRoomWindowHost::current())) host->closeRoom();
  });
}

// --- leaving ----------------------------------------------------------------------------------------

void OpenRoomGame::closeRoom() {
  if (m_table) m_table->requestExitRoom();
}

void OpenRoomGame::returnRoomUI() {
  // Set before the table exits, so that code running during the exit already sees it.
  FriendRoomInfo::g_isReturnFriendRoom = true;
  if (m_table) m_table->exitGame();
}

void OpenRoomGame::quitGame() {
  const std::int64_t me = kUserInfo().getUserId();
  const std::int64_t played = kFriendRoomInfo().getRoomInfo().noRS();
  const std::int64_t total = kFriendRoomInfo().getTotalCount();
  const std::int64_t left = total - played;
  const bool owner = kFriendRoomInfo().isRoomMain(me);
  std::string text;
  // With 3 of 8 hands played, left is 5 and the text speaks of the reward. At 8 of 8, left is 0
  // and the text speaks of the room closing by itself.
  if (played < total) {
    text = owner ? "本房间已经游戏{}局,再游戏{}局将获得房间奖励,此操作将关闭好友房间,确定要关闭吗?"
                 : "本房间已经游戏{}局,再游戏{}局将获得房间奖励,退出游戏将退出好友房间,确定要退出吗？";
  } else {
    text = owner ? "本房间已经游戏{}局,再游戏{}局将自动关闭,退出游戏将关闭好友房间,确定要退出吗?"
                 : "本房间已经游戏{}局,再游戏{}局将自动关闭,退出游戏将退出好友房间,确定要退出吗?";
  }
  CommonDialogData dialog;
  dialog.type = 2;
  dialog.title = "提示";
  dialog.yesTitle = "确定";
  dialog.cancelTitle = "取消";
  // The pattern is chosen at run time, so fmt cannot check it while compiling. Each wording must
  // keep its two placeholders in this order, played and then left; a third would make format
  // throw.
  dialog.content = fmt::format(fmt::runtime(text), played, left);
  // Only the user id is captured, so the answer does not depend on this controller still existing.
  dialog.yesCallback = [me] { FriendRoomSocketProcesser::sendRoomQuit(engine::Json{{"usI", me}}); };
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
}

void OpenRoomGame::onContinueButton() {
  // The loading view shown next stays until recvFriendRoomStartGame or one of the connection
  // handlers below hides it.
  FriendRoomSocketProcesser::sendFriendRoomStartGame(engine::Json::object());
  LoadingView::getInstance().show("您的好友还没选择继续,请耐心等待!");
}

void OpenRoomGame::continueGame(int type) {
  if (m_table) m_table->continueGame(type);
}

void OpenRoomGame::exitGame() {
  if (m_table) m_table->exitGame();
}

// --- connection -------------------------------------------------------------------------------------

void OpenRoomGame::onNetWorkClosed() {
  // The loading view goes first: the player may be waiting for a next hand that cannot arrive over
  // a closed connection, and the wait should not cover the dialog.
  LoadingView::getInstance().hide();
  if (m_table) m_table->showConnectionDialog("网络异常，请检查您的网络是否正常再进入游戏");
}

void OpenRoomGame::onNetWorkConnectFail() {
  LoadingView::getInstance().hide();
  if (m_table) m_table->showConnectionDialog("连接服务器失败，请检查您的网络是否正常再进入游戏");
}

void OpenRoomGame::onNetWorkReconnected() {
  // The wait ends here too, so a player who had asked for the next hand no longer sees the loading
  // view after a reconnect.
  LoadingView::getInstance().hide();
  if (m_table) m_table->onNetWorkReconnected();
}

}  // namespace app
