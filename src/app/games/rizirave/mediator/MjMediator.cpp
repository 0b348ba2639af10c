/*
 * Drives one visit to a table from entry to exit. The entry pushes a scene, whose first enter
 * fills the state store and builds the table root; from then on bus events and processor calls are
 * forwarded to that root, while requests from the table become packets for the server. Hands,
 * snapshots and reconnections swap or refresh the root and leave the mediator and its scene in
 * place. The slot holds the shared instance, and both exit paths keep a local reference because
 * they empty that slot before their last step.
 */
#include "app/games/rizirave/mediator/MjMediator.h"

#include "app/common/NativeCall.h"
#include "app/common/Singletons.h"
#include "app/common/config.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/init.h"
#include "app/games/rizirave/mediator/MjGameScene.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/Toast.h"
#include "app/common/Log.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

#include <utility>

namespace app::rizirave {

namespace {

constexpr const char* kTag = "MjMediator";
// The 1 s reconnection step, on the table root.
constexpr const char* kReconnectStepKey = "reconnectStep";

// Kept past the program's end: a table still open then is not torn down while the services it
// would release are going.
std::shared_ptr<MjMediator>& slot() {
  static auto* instance = new std::shared_ptr<MjMediator>();
  return *instance;
}

MjMediator::Factory& factory() {
  static ProcessValue<MjMediator::Factory> make;
  return make.get();
}

// The native bridge's end of voice playback, for whichever mediator runs then.
void onSpeakingEnded(std::int64_t userId) {
  if (MjMediator* mediator = MjMediator::current()) {
    mediator->on_hideSpeaking(userId);
  } else {
    Log::i(kTag, "voice playback ended with no table; dropped", userId);
  }
}

}  // namespace

bool isResumeEntry(const engine::Json& data) {
  if (!data.is_object()) return false;
  auto it = data.find("isRusumeGame");
  if (it == data.end() || it->is_null()) return false;
  // Only the boolean false is refused at this point. A number such as 0, or the text "false",
  // still counts as a resume.
  return !(it->is_boolean() && !it->get<bool>());
}

// --- instance -----------------------------------------------------------------------------------

MjMediator& MjMediator::getInstance() {
  if (!slot()) {
    // An empty factory and a factory that returns null both end in a plain MjMediator, so the slot
    // is filled in either case.
    std::shared_ptr<MjMediator> made = factory() ? factory()() : nullptr;
    if (!made) made = std::make_shared<MjMediator>();
    // The slot is filled before init runs. Code reached from init that asks for the instance gets
    // this one, where an empty slot would make getInstance build a second.
    slot() = made;
    Singletons::enrol(&slot(), [] { MjMediator::releaseInstance(); });
    made->init();
  }
  return *slot();
}

MjMediator* MjMediator::current() { return slot().get(); }

std::weak_ptr<MjMediator> MjMediator::weakInstance() { return slot(); }

void MjMediator::setFactory(Factory make) { factory() = std::move(make); }

void MjMediator::releaseInstance() {
  Singletons::withdraw(&slot());
  // The slot is emptied before the clean-up, so current() returns null while the processor and
  // listeners are being removed. The local reference keeps the object alive until the function
  // ends, even if the slot held the last one.
  std::shared_ptr<MjMediator> gone = std::move(slot());
  slot().reset();
  if (!gone) return;
  if (gone->m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(gone->m_socketProcesser.get());
  for (const auto& listener : gone->_listeners) kVAViroru().removeEventListener(listener);
  gone->_listeners.clear();
}

void MjMediator::abandonEntry() {
  // A copy of the pointer, not a reference to the slot: releaseInstance empties the slot, and
  // popOwnScene is still called on this object afterwards.
  std::shared_ptr<MjMediator> mediator = slot();
  if (!mediator) return;
  Log::i(kTag, "abandonEntry");
  kGameManager().setEntryComplete(false);
  if (mediator->_gameLayer) {
    mediator->_gameLayer->removeFromParent();
    mediator->_gameLayer.reset();
  }
  MjProxy::releaseInstance();
  releaseInstance();
  releaseMj();
  mediator->popOwnScene();
}

MjMediator::MjMediator() = default;

MjMediator::~MjMediator() {
  // A mediator dropped without its release leaves nothing on the bus.
  for (const auto& listener : _listeners) kVAViroru().removeEventListener(listener);
}

// Runs after construction because registerListeners and makeSocketProcesser are virtual. Called
// from the constructor, they would run this class's versions even for a derived mediator.
void MjMediator::init() {
  registerListeners();
  m_socketProcesser = makeSocketProcesser();
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
  // The callback is a free function that looks up the current mediator when playback ends. It
  // holds no pointer to this object, so it may stay registered after the mediator is gone.
  NativeCall::getInstance().setSpeakingListener(NativeCall::SpeakingListener::Game, onSpeakingEnded);
}

void MjMediator::listen(const char* eventName, VAViroru::Callback callback) {
  // A registration that yields no listener is not recorded, so the removal loops meet only
  // non-null entries.
  if (auto listener = kVAViroru().addCustomEventListener(eventName, std::move(callback))) {
    _listeners.push_back(std::move(listener));
  }
}

void MjMediator::registerGameListeners() {
  // The bus removes these at release, before the mediator goes, so `this` stays valid.
  listen(MJ_EVENT::MSG_SEND, [this](const MjCustomEvent& e) { onMsgSend(e); });
  listen(MJ_EVENT::GAME_startAniEnd, [this](const MjCustomEvent&) { on_startAniEnd(); });
  listen(MJ_EVENT::GAME_distrubuteEnd, [this](const MjCustomEvent&) { on_distrubuteEnd(); });
  listen(MJ_EVENT::GAME_msgFlower, [this](const MjCustomEvent&) { on_flower(); });
  listen(MJ_EVENT::GAME_putDownMj, [this](const MjCustomEvent& e) { on_putDownMj(e); });
  listen(MJ_EVENT::GAME_msgGameStart, [this](const MjCustomEvent&) { on_gameStart(); });
  listen(MJ_EVENT::GAME_msgPlayCard, [this](const MjCustomEvent&) { showStoredPlayCard(); });
  listen(MJ_EVENT::GAME_msgAction, [this](const MjCustomEvent&) { showStoredAction(); });
  listen(MJ_EVENT::GAME_msgSubstitute, [this](const MjCustomEvent&) { on_substitute(); });
  listen(MJ_EVENT::GAME_msgGameOver, [this](const MjCustomEvent&) { on_msgGameOver(); });
  listen(MJ_EVENT::GAME_msgResume, [this](const MjCustomEvent&) { on_msgResume(); });
  listen(MJ_EVENT::GAME_msgFlowAction, [this](const MjCustomEvent&) { on_flowaction(); });
}

void MjMediator::registerListeners() {
  registerGameListeners();
  listen(enMjEventUi::ACTION_SHOW_BTN_NTF, [this](const MjCustomEvent&) { on_videoAction(); });
}

// --- entry --------------------------------------------------------------------------------------

void MjMediator::onGameEntry(const engine::Json& data) {
  Log::i(kTag, "onGameEntry", data);
  kGameManager().setEntryComplete(false);
  // A replay leaves the table the way the player does.
  VideotapeManager::getInstance().setExitGame([] {
    if (MjMediator* mediator = current()) {
      mediator->exitGame();
    } else {
      Log::i(kTag, "the replay left no table");
    }
  });
  UIManager::getInstance().popAllWnd();
  LoadingView::releaseInstance();
  // The scene is stored before it is pushed. Its first enter leads to replaceGameLayer, which
  // attaches the table root only if _scene is already set.
  _scene = MjGameScene::create(data);
  engine::Director::getInstance().pushScene(_scene);
}

void MjMediator::onGameEntryComplete(const engine::Json& data) {
  Log::i(kTag, "onGameEntryComplete");
  MjProxy& store = MjProxy::getInstance();
  const std::optional<engine::Json> room =
      kGameManager().getRoomInfo(engine::jsonInt64(data, "gaI"), engine::jsonInt64(data, "roI"));
  // A room that is not found is passed on as null, and the entry goes on. The pointer refers to
  // the local optional, which lasts until this function returns.
  store.setRoomInfo(room ? &*room : nullptr);
  store.setRoomId(kFriendRoomInfo().getRoomId());
  store.setGameId(G().CONFIG_GAEMID);
  // The turn to landscape comes before suitDefinePos, which reads the visible size. The layout
  // figures must in turn be in place before the table root is made below.
  UIManager::getInstance().changeToLandscape();
  suitDefinePos();
  // The tiles, dice and flowers are drawn from these atlases; a table without them still runs.
  if (!loadTableAtlases()) Log::i(kTag, "the table's atlases could not be read");
  replaceGameLayer(makeGameLayer(isResumeEntry(data), false));
  // Set last, so that the entry counts as complete only once the root has been built and attached.
  kGameManager().setEntryComplete(true);
}

void MjMediator::suitDefinePos() {
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  Define& define = kDefine();
  // The wall writes these while it deals; each visit (and each play of a record) starts alike.
  define.resetWallState();
  define.applyVisibleSize(visible.width, visible.height);
}

std::shared_ptr<GameLayer> MjMediator::makeGameLayer(bool isResume, bool isContinue) {
  return GameLayer::create(MjProxy::getInstance(), isResume, isContinue);
}

std::shared_ptr<MjGameSocketProcesser> MjMediator::makeSocketProcesser() {
  return std::make_shared<MjGameSocketProcesser>(this);
}

void MjMediator::replaceGameLayer(std::shared_ptr<GameLayer> layer) {
  // Nothing of the old root's hand reaches the new one.
  if (MjProxy* store = MjProxy::current()) store->dropPending();
  // The hook runs while the old root is still attached and getGameLayer() still returns it. An
  // override can therefore release what it keeps for that root before the root goes.
  tableReplaced();
  if (_gameLayer) {
    _gameLayer->removeFromParent();
    _gameLayer.reset();
  }
  _gameLayer = std::move(layer);
  // A null layer leaves the table without a root. Without a scene the new root is held but not
  // attached to anything.
  if (_gameLayer && _scene) _scene->addChild(_gameLayer);
}

void MjMediator::clearData(std::optional<int> ty) {
  // The hand's records live in the state store; this drops the seat records unless the next
  // hand keeps them.
  MjProxy* store = MjProxy::current();
  if (!store) return;
  // An absent `ty` compares unequal to 1, so clearData() passes false just as clearData(2) does,
  // and only clearData(1) passes true.
  store->clearHandRecords(ty == 1);
}

// --- exit ---------------------------------------------------------------------------------------

void MjMediator::exitGame() {
  if (m_exiting) {
    Log::i(kTag, "exitGame already running");
    return;
  }
  // Stays set for the rest of this object's life. If closing a window or removing the root leads
  // back into exitGame, the inner call returns at once and no step runs twice.
  m_exiting = true;
  Log::i(kTag, "exitGame");
  // Has to come first: the timers are reached through _gameLayer and _scene, and the root is
  // dropped a few lines below.
  cancelTimers();
  // Releasing the instance below must not end this call's object.
  const std::shared_ptr<MjMediator> keep = slot().get() == this ? slot() : nullptr;

  kGameManager().setEntryComplete(false);
  if (_gameLayer) {
    _gameLayer->removeFromParent();
    _gameLayer.reset();
  }
  releaseLoadingViews();
  UIManager::getInstance().popAllWnd();
  // Works on the current state store, so it must come before the store is released.
  clearData();
  MjProxy::releaseInstance();
  // `keep` is null when this object is not the one in the slot. It then removes only its own
  // processor and listeners, and whichever mediator the slot holds stays registered.
  if (keep) {
    releaseInstance();
  } else {
    if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
    for (const auto& listener : _listeners) kVAViroru().removeEventListener(listener);
    _listeners.clear();
  }
  releaseMj();
  engine::AudioEngine::getInstance().stopBackgroundMusic();
  popOwnScene();
}

void MjMediator::releaseLoadingViews() {
  LoadingView::releaseInstance();
  // Asks hasInstance first, so leaving a table does not create the spinner just to hide it.
  if (MJLoadingView::hasInstance()) MJLoadingView::getInstance().hide();
}

void MjMediator::popOwnScene() {
  auto& director = engine::Director::getInstance();
  // Two scenes with this one on top lead to a pop; a single scene is left alone even if it is this
  // one, so the stack is not emptied from here.
  if (_scene && director.getTopScene() == _scene.get() && director.getSceneCount() > 1) {
    director.popScene();
  }
}

void MjMediator::dropScene() { _scene.reset(); }

// The result has three states. Used directly as a condition, the optional tests only whether an
// answer exists: with an indicator of 12, the result for tile 13 is present but holds false, so
// callers must look at the value.
std::optional<bool> MjMediator::isFanZi(int tile) const {
  const MjProxy* store = MjProxy::current();
  if (!store) return std::nullopt;
  const std::optional<int> fanzi = store->getFanZi();
  if (!fanzi) return std::nullopt;
  return tile == *fanzi;
}

// --- bus handlers -------------------------------------------------------------------------------
// Each passes the event to the table root while one exists.

void MjMediator::onMsgSend(const MjCustomEvent& event) {
  // A replay never sends.
  if (VideotapeManager::getInstance().isPlayingVideo()) return;
  if (event.argCount() == 0) return;
  MjProxy* store = MjProxy::current();
  if (!store) return;
  // Argument 0 is the message id and selects the body. The later arguments are read by position in
  // each case, so code raising MSG_SEND must keep their order.
  const int id = static_cast<int>(event.intAt(0));
  // The play id of the stored game start wins. The store's own play id is used only when there is
  // no such record.
  const std::optional<PlayId> playId =
      store->_gameStartData ? std::optional<PlayId>(store->_gameStartData->gamePlayID) : store->getPlayId();
  engine::Json body;
  switch (id) {
    case msgSendId::msgSend_substitute:
      body = substituteBody(store->getMyUserId(), static_cast<int>(event.intAt(1)));
      break;
    case msgSendId::msgSend_turnOut:
      body = turnOutBody(playId, store->getMyUserId(), static_cast<int>(event.intAt(1)));
      break;
    case msgSendId::msgSend_mjAction: {
      const Player* own = store->getPlayer(1);
      const std::int64_t userId = own ? own->getUserId() : store->getMyUserId();
      // Absent and empty lists are kept apart: without argument 4 the body builder receives no
      // list at all, while an empty list that was passed still reaches it as a list.
      std::optional<std::vector<int>> cbCards;
      if (event.has(4)) cbCards = event.listAt(4);
      body = actionBody(playId, userId, static_cast<int>(event.intAt(1)), static_cast<int>(event.intAt(2)),
                        static_cast<int>(event.intAt(3)), cbCards);
      // An answer without a tile (a hu or pass at the hand's start) names none.
      if (!event.has(3)) body.erase("acC0");
      // The offer is answered: nothing of it waits for a pass any more, even before the echo.
      store->setDiscardOfferOver(true);
      break;
    }
    default:
      Log::i(kTag, "onMsgSend: nothing is sent for", id);
      // Returns instead of breaking, because a break would go on to the send below with an empty
      // body.
      return;
  }
  SocketManager::getInstance().send(CODE_TYPE_GAME, id, body);
}

void MjMediator::on_startAniEnd() {
  if (_gameLayer) _gameLayer->on_startAniEnd();
}

void MjMediator::on_distrubuteEnd() {
  if (_gameLayer) _gameLayer->on_distrubuteEnd();
}

void MjMediator::on_flower() {
  if (_gameLayer) _gameLayer->on_flower();
}

void MjMediator::on_putDownMj(const MjCustomEvent& event) {
  if (_gameLayer) _gameLayer->on_putDownMj(event);
}

void MjMediator::on_gameStart() {
  // Done whether or not a root exists, and before the root is told, so the root's handler finds
  // the auxiliary data already initialised.
  MjProxy::getInstance().initAuxiliaryData();
  if (_gameLayer) _gameLayer->on_gameStart();
}

void MjMediator::on_playCard(const PlayCardData& record) {
  if (_gameLayer) _gameLayer->on_playCard(record);
}

void MjMediator::on_action(const ActionData& record) {
  if (_gameLayer) _gameLayer->on_action(record);
}

// Goes through the virtual on_playCard, so an override sees a stored record in the same way as one
// handed over by the processor. Nothing happens while the store holds no discard.
void MjMediator::showStoredPlayCard() {
  const MjProxy* store = MjProxy::current();
  if (store && store->_playCardData) on_playCard(*store->_playCardData);
}

void MjMediator::showStoredAction() {
  const MjProxy* store = MjProxy::current();
  if (store && store->_actionData) on_action(*store->_actionData);
}

void MjMediator::on_substitute() {
  if (_gameLayer) _gameLayer->on_substitute();
}

void MjMediator::on_msgGameOver() {
  if (_gameLayer) _gameLayer->on_msgGameOver();
}

void MjMediator::on_msgResume() {
  MjProxy& store = MjProxy::getInstance();
  store.initAuxiliaryData();
  // With pao betting in force the flag follows whether the betting is finished; otherwise it is
  // simply true. For example, needed but unfinished gives false, and not needed gives true
  // whatever the other value is.
  if (Player* own = store.getPlayer(1)) own->setFapaiFished(store.getNeedXiaPao() ? store.getXiaPaoFinished() : true);
  // The old root is not reused for a snapshot. A new one is built in resume mode from the store
  // prepared above, and resume() is called only after it has been attached.
  replaceGameLayer(makeGameLayer(true, false));
  if (_gameLayer) _gameLayer->resume();
}

void MjMediator::on_flowaction() {
  // Ends in the same root handler as on_flower, so the root cannot tell the two events apart.
  if (_gameLayer) _gameLayer->on_flower();
}

void MjMediator::on_videoAction() {
  // The replay leaves its action in the store before it raises the badge.
  const MjProxy* store = MjProxy::current();
  // Calls the root directly instead of this class's virtual on_action, so an override of that
  // method does not see the replay's action.
  if (_gameLayer && store && store->_actionData) _gameLayer->on_action(*store->_actionData);
}

void MjMediator::on_removeContinueReady() {
  if (_gameLayer) _gameLayer->on_removeContinueReady();
}

void MjMediator::on_dispenseCard(const MjDispenseData& record) {
  if (_gameLayer) _gameLayer->on_dispenseCard(record);
}

void MjMediator::on_xiaPao(const ActionData& record) {
  if (_gameLayer) _gameLayer->showXiaPaoNum(record);
}

void MjMediator::on_continueReady(const std::vector<std::int64_t>& userIds) {
  if (_gameLayer) _gameLayer->on_continueReady(userIds);
}

void MjMediator::on_otherFlower() {
  if (_gameLayer) _gameLayer->on_otherFlower();
}

void MjMediator::showActionButton(const std::vector<int>& actions, const MjActionButtonData& data) {
  if (_gameLayer) _gameLayer->showActionButton(actions, data);
}

void MjMediator::on_msgChat() {
  if (_gameLayer) _gameLayer->on_msgChat();
}

void MjMediator::on_msgDefaultChar() {
  if (_gameLayer) _gameLayer->on_msgDefaultChar();
}

void MjMediator::on_showPaoMaDeng(const std::string& text) {
  if (_gameLayer) _gameLayer->on_showPaoMaDeng(text);
}

void MjMediator::on_updateTakenCash(const engine::Json& packet) {
  if (_gameLayer) _gameLayer->on_updateTakenCash(packet);
}

void MjMediator::on_dismissDesk(const engine::Json& packet) {
  if (_gameLayer) _gameLayer->on_dismissDesk(packet);
}

void MjMediator::handleLeaveStatus(const engine::Json& packet) {
  if (_gameLayer) _gameLayer->handleLeaveStatus(packet);
}

void MjMediator::on_recChargeResult(const engine::Json& packet) {
  if (_gameLayer) _gameLayer->recChargeResult(packet);
}

void MjMediator::on_speaking(const engine::Json& msg) {
  if (_gameLayer) _gameLayer->on_speaking(msg);
}

engine::NodePtr MjMediator::on_payerAction(std::string_view clip, double seconds, int seat) {
  // Callers must be ready for null, which is what they get whenever no table root exists.
  return _gameLayer ? _gameLayer->on_payerAction(clip, seconds, seat) : nullptr;
}

void MjMediator::on_dianpaoAction(int seat) {
  if (_gameLayer) _gameLayer->on_dianpaoAction(seat);
}

void MjMediator::on_playerHU(float x, float y) {
  if (_gameLayer) _gameLayer->on_playerHU(x, y);
}

void MjMediator::on_showFlowerNumber(int n) {
  if (_gameLayer) _gameLayer->showFlowNumber(n);
}

namespace {

// Closing the dialog closes the socket and leaves the table.
void leaveOnClose(CommonDialogData& dialog) {
  // The callback captures nothing and looks the mediator up when the dialog closes, since the
  // table may have been left by then. The socket is closed in either case.
  dialog.closeCallback = [] {
    SocketManager::getInstance().closeSocket();
    if (MjMediator* mediator = MjMediator::current()) mediator->exitGame();
  };
}

}  // namespace

void MjMediator::repBrocast(const engine::Json& packet) {
  const int kind = engine::jsonInt(packet, "ti", 0);
  // A packet without `ti` reads as 0 and is dropped here, like any kind other than 4 and 5.
  if (kind != 4 && kind != 5) return;
  CommonDialogData dialog;
  dialog.type = 1;
  dialog.title = "提示";
  if (kind == 4) {
    // This type is what showConnectionDialog looks for, so a connection failure following the kick
    // does not put a second dialog over this one.
    dialog.contentType = COMNONDIALOG_TYPE_KICKED;
    dialog.content =
        "您的账号在其它设备登录，您被迫下线。如果这不是您本人的操作，您的密码可能已泄露，建议您修改密码或联系客服处理";
    leaveOnClose(dialog);
  } else {
    // This dialog gets no leave callback and no content type: closing it does not leave the table
    // through this code, and it does not hold back a network dialog.
    dialog.content = engine::jsonString(packet, "co");
  }
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
}

void MjMediator::showConnectionDialog(const std::string& text) {
  for (const auto& entry : UIManager::getInstance().getWnds()) {
    auto* dialog = dynamic_cast<CommonDialog*>(entry.wnd.get());
    // Windows of other classes, and dialogs without a content type, give an absent value. That
    // equals neither constant, so the search moves on.
    const std::optional<int> type = dialog ? dialog->getContentType() : std::nullopt;
    if (type == COMNONDIALOG_TYPE_NETWORK || type == COMNONDIALOG_TYPE_KICKED) return;
  }
  CommonDialogData dialog;
  dialog.type = 1;
  dialog.title = "提示";
  dialog.contentType = COMNONDIALOG_TYPE_NETWORK;
  dialog.content = text;
  leaveOnClose(dialog);
  UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
}

void MjMediator::onNetWorkClosed() {
  if (MJLoadingView::hasInstance()) MJLoadingView::getInstance().hide();
  showConnectionDialog("网络异常，请检查您的网络是否正常再进入游戏");
}

void MjMediator::onNetWorkConnectFail() {
  if (MJLoadingView::hasInstance()) MJLoadingView::getInstance().hide();
  showConnectionDialog("连接服务器失败，请检查您的网络是否正常再进入游戏");
}

void MjMediator::onNetWorkConnectException() { MJLoadingView::getInstance().show("网络异常，正在重连..."); }

void MjMediator::onNetWorkConnectWeak() { MJLoadingView::getInstance().show("您当前的网络不稳定，请检查您的网络", 10.0, true); }

// --- room flow ----------------------------------------------------------------------------------

void MjMediator::continueGame(int ty) {
  // The new root is in place before the request goes out, so the server's answer meets the next
  // hand's table. A replay gets the new root too, but sends nothing.
  newGameLayer(ty);
  if (VideotapeManager::getInstance().isPlayingVideo()) return;
  const MjProxy& store = MjProxy::getInstance();
  SocketManager::getInstance().send(CODE_TYPE_ROOM, CODE_SEND_GAMESTART,
                                    continueBody(store.getGameId(), store.getRoomId(), ty));
}

void MjMediator::newGameLayer(int ty) {
  // The old root goes before the hand records are cleared, so it is no longer attached when they
  // disappear. replaceGameLayer then finds no root to remove, but still drops pending records and
  // calls tableReplaced.
  if (_gameLayer) {
    _gameLayer->removeFromParent();
    _gameLayer.reset();
  }
  clearData(ty);
  const MjProxy& store = MjProxy::getInstance();
  // For `ty` 1 the overlay flag is true only while the desk is not dismissed; after a dismissal it
  // is false although the seat records were kept. For `ty` 2 it is false in both cases.
  replaceGameLayer(makeGameLayer(false, ty == 1 && !store.getDeskDismiss()));
}

void MjMediator::requestExitRoom() {
  // A replay's room is no room on the server: the table is left at once.
  if (VideotapeManager::getInstance().isPlayingVideo()) {
    exitGame();
    return;
  }
  SocketManager::getInstance().send(CODE_TYPE_ROOM, CODE_SEND_ExitRoom, engine::Json::object());
  MJLoadingView::getInstance().show("正在退出游戏，请稍后...");
  // Asking again repeats the packet and the spinner but does not restart the wait: a second
  // request after 1.5 s still leaves 2 s after the first. Without a scene there is nothing to host
  // the timer.
  if (!_scene || m_leaveTimer) return;
  // The action captures a plain `this`. m_alive is held strongly only by this mediator, so an
  // expired weak pointer shows that the object is gone before any member is touched.
  std::weak_ptr<int> alive = m_alive;
  m_leaveTimer = _scene->scheduleOnce(
      [this, alive] {
        if (alive.expired()) return;
        // Cleared before exitGame, whose cancelTimers would otherwise unschedule the very action
        // that is running.
        m_leaveTimer = 0;
        exitGame();
      },
      2.0);
}

void MjMediator::requestResumeGame() {
  // A replay's table is rebuilt only from its record.
  if (VideotapeManager::getInstance().isPlayingVideo()) {
    Log::i(kTag, "no snapshot is asked for in a replay");
    return;
  }
  MJLoadingView::getInstance().show("正在重连...");
  const MjProxy& store = MjProxy::getInstance();
  SocketManager::getInstance().send(CODE_TYPE_GAME, CODE_SEND_RESUMEGAME, resumeBody(store.getPlayId()));
}

void MjMediator::showEndedToast() { Toast::getInstance().show("对局已结束"); }

void MjMediator::onNetWorkReconnected() {
  // The step resumes the table root it was started on: it is hosted there, so a root replaced
  // within the second (a 31009 already rebuilt the table) or left takes it along. A second
  // reconnection within the second starts it again (same key). Without a root (the scene not
  // yet entered) there is nothing to resume: the entry itself brings the table.
  if (!_gameLayer) {
    Log::i(kTag, "reconnected with no table root: no resume step");
    return;
  }
  std::weak_ptr<int> alive = m_alive;
  _gameLayer->scheduleOnce(
      [this, alive] {
        if (alive.expired()) return;
        if (MJLoadingView::hasInstance()) MJLoadingView::getInstance().hide();
        MJToast::getInstance().show("重连成功");
        // Records held from before the break are dropped before the snapshot is requested, so they
        // cannot be played on top of the state it brings.
        if (MjProxy* store = MjProxy::current()) store->dropPending();
        requestResumeGame();
      },
      1.0, kReconnectStepKey);
}

void MjMediator::cancelTimers() {
  // The two timers have different hosts, so each is cancelled through its own. A missing host is
  // skipped and the leave handle is zeroed, which makes a repeated call harmless.
  if (_gameLayer) _gameLayer->unschedule(kReconnectStepKey);
  if (!_scene) return;
  if (m_leaveTimer) _scene->unschedule(m_leaveTimer);
  m_leaveTimer = 0;
}

void MjMediator::on_hideSpeaking(std::int64_t userId) {
  // The root hears of the end first, because it may start the next queued message, and the
  // isSpeaking check below has to see that. With no root, the voice setting alone decides about
  // the music.
  if (_gameLayer) _gameLayer->on_hideSpeaking(userId);
  // The playback paused the music. It comes back once no further message plays (the table's
  // queue may have started the next one), and only when the voice setting lets others'
  // messages play.
  if (_gameLayer && _gameLayer->voices().isSpeaking()) return;
  if (!kSettingInfo().getGameVoiceStatus()) engine::AudioEngine::getInstance().resumeBackgroundMusic();
}

}  // namespace app::rizirave
