#pragma once
// The table's controller: one instance from the entry to a table to leaving it.
//
// Made on the first getInstance of a visit (the variant's loader names its kind, setFactory),
// it registers its listeners on the table's bus (VAViroru), makes its game processor with
// itself as delegate and puts it in the socket manager's chain, and listens to the native
// bridge's end of voice playback. Released by exitGame: the processor leaves the chain, the
// listeners leave the bus, and the next getInstance makes a new one.
//
// Road in: the variant's entry calls onGameEntry (scene pushed, entry not complete); the scene's
// first enter calls onGameEntryComplete (room and ids into the state store, landscape, layout
// recomputed, table root built, entry complete). Road out: exitGame.
//
// Late callers (native playback end, the room controller, windows, delayed actions) use
// current(), which never makes an instance: a new mediator's processor would stand in front of
// the hall's and swallow its messages. With none, the call is dropped with a log line.
//
// States: absent -> created (listeners, processor) -> entering (scene pushed) -> running (table
// root in the scene, entry complete) -> absent (exitGame, from any state).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "app/hall/network/SocketProcesserDelegate.h"
#include "engine/scene/Node.h"
#include "engine/util/JsonFwd.h"

namespace app::rizirave {

class GameLayer;
class MjGameScene;
class MjGameSocketProcesser;

class MjMediator : public SocketProcesserDelegate {
 public:
  using Factory = std::function<std::shared_ptr<MjMediator>()>;

  // The instance, made (with its listeners and processor) when there is none.
  static MjMediator& getInstance();
  // The instance, or null; never makes one.
  static MjMediator* current();
  static std::weak_ptr<MjMediator> weakInstance();
  // Takes the processor out of the chain and the listeners off the bus, then forgets the
  // instance. Nothing without one.
  static void releaseInstance();
  // The kind of mediator getInstance makes from now on; empty: this class.
  static void setFactory(Factory factory);
  // Drops a half-made entry that failed: the scene popped if it is on top, the mediator, the
  // state store and the game record released. Nothing without a mediator.
  static void abandonEntry();

  MjMediator();
  ~MjMediator() override;
  MjMediator(const MjMediator&) = delete;
  MjMediator& operator=(const MjMediator&) = delete;

  // --- lifecycle -------------------------------------------------------------------------------
  // Entry not complete, every window closed, the hall's loading view released, the game scene
  // made with the entry record and pushed over the main scene.
  virtual void onGameEntry(const engine::Json& data);
  // Called once by the scene on its first enter, after the room controller was made.
  virtual void onGameEntryComplete(const engine::Json& data);
  // The layout constants from the visible size (after the turn to landscape).
  void suitDefinePos();
  // Between hands and at the end: the state store's hand records go; the seat records too
  // unless `ty` is 1.
  void clearData(std::optional<int> ty = std::nullopt);
  // Leaves the table. Runs its steps whatever exists; pops the game scene only while it is on
  // top of the scene stack, so a second caller never pops the main scene.
  virtual void exitGame();

  // Whether `tile` is the indicator (fanzi) of the round's wild tile, by the cycle of
  // MjTool::fanZiOf; absent when the round has no wild tile (below 10) or no store exists.
  std::optional<bool> isFanZi(int tile) const;

  MjGameScene* getScene() const { return _scene.get(); }
  GameLayer* getGameLayer() const { return _gameLayer.get(); }
  const std::shared_ptr<MjGameSocketProcesser>& getSocketProcesser() const { return m_socketProcesser; }
  const std::vector<VAViroru::ListenerPtr>& getListeners() const { return _listeners; }

  // --- bus handlers ----------------------------------------------------------------------------
  // The send requests of the table (MSG_SEND).
  virtual void onMsgSend(const MjCustomEvent& event);
  virtual void on_startAniEnd();
  virtual void on_distrubuteEnd();
  virtual void on_flower();
  virtual void on_putDownMj(const MjCustomEvent& event);
  virtual void on_gameStart();
  // A discard (31003) or an action result (31004), handed on with the record the processor
  // read or the cache replay held; the bus events of the same names (raised by no one at this
  // table) show the store's last record.
  virtual void on_playCard(const PlayCardData& record);
  virtual void on_action(const ActionData& record);
  virtual void on_substitute();
  virtual void on_msgGameOver();
  virtual void on_msgResume();
  virtual void on_flowaction();
  virtual void on_videoAction();
  // The native bridge: the voice message of that user has finished playing. The music paused
  // for it comes back when no queued message plays next and the voice setting is off.
  virtual void on_hideSpeaking(std::int64_t userId);

  // --- from the processor (each passes on to the table root while one exists) ----------------
  virtual void on_removeContinueReady();
  virtual void on_dispenseCard(const MjDispenseData& record);
  virtual void on_otherFlower();
  virtual void showActionButton(const std::vector<int>& actions, const MjActionButtonData& data);
  // A pao bet's echo (the action record the processor read).
  virtual void on_xiaPao(const ActionData& record);
  virtual void on_msgChat();
  virtual void on_msgDefaultChar();
  virtual void on_continueReady(const std::vector<std::int64_t>& userIds);
  virtual void on_showPaoMaDeng(const std::string& text);
  virtual void on_updateTakenCash(const engine::Json& packet);
  virtual void on_dismissDesk(const engine::Json& packet);
  virtual void handleLeaveStatus(const engine::Json& packet);
  virtual void on_recChargeResult(const engine::Json& packet);
  // A server notice (60009): kind 4 the kicked dialog, kind 5 the notice in a dialog.
  virtual void repBrocast(const engine::Json& packet);
  // A voice message (23000 ty 1) the room controller has checked.
  virtual void on_speaking(const engine::Json& msg);
  // The seats' clips and marks, and the flower count hook, on the table root while one exists;
  // the clip node, or null without a table.
  engine::NodePtr on_payerAction(std::string_view clip, double seconds, int seat);
  void on_dianpaoAction(int seat);
  void on_playerHU(float x, float y);
  void on_showFlowerNumber(int n);
  // The table shows seat widgets a flower replacement can be drawn on.
  virtual bool hasSeatWidgets() const { return _gameLayer != nullptr; }

  // --- room flow ---------------------------------------------------------------------------------
  // The next hand: a new table root (newGameLayer), then 20011 {gaI, roI, ty}.
  virtual void continueGame(int ty);
  // Replaces the table root for the next hand; the seats stay only for `ty` 1, the continue-ready
  // overlay shows for `ty` 1 unless the desk was dismissed.
  virtual void newGameLayer(int ty);
  // Sends 20014, shows the leaving spinner and leaves 2 s later unless the reply came first.
  virtual void requestExitRoom();
  // Shows the reconnecting spinner and asks for a snapshot (30005 {plID}).
  virtual void requestResumeGame();
  // "对局已结束", with the hall's toast (the game scene is gone by then).
  void showEndedToast();
  void onNetWorkReconnected() override;
  void onNetWorkClosed() override;
  void onNetWorkConnectFail() override;
  void onNetWorkConnectException() override;
  void onNetWorkConnectWeak() override;
  // The network dialog with `text`, unless a network or kicked dialog stands already; closing it
  // closes the socket and leaves the table.
  static void showConnectionDialog(const std::string& text);

 protected:
  // The creation steps, run once right after construction by getInstance.
  void init();
  // The bus listeners, in registration order: 13 here (the twelve game events and the replay's
  // action badge).
  virtual void registerListeners();
  void listen(const char* eventName, VAViroru::Callback callback);
  void registerGameListeners();
  // exitGame's steps 3 and 4: the loading views.
  virtual void releaseLoadingViews();
  // A table root for this variant.
  virtual std::shared_ptr<GameLayer> makeGameLayer(bool isResume, bool isContinue);
  // The game processor of this variant, with this mediator as its delegate.
  virtual std::shared_ptr<MjGameSocketProcesser> makeSocketProcesser();
  // Removes the current table root (its delayed actions end with it) and adds `layer`.
  void replaceGameLayer(std::shared_ptr<GameLayer> layer);
  // variant: the table root is being replaced; what this side keeps for the old table goes
  // (here nothing: the store's pending records already went).
  virtual void tableReplaced() {}
  // Forgets the scene after a failed entry.
  void dropScene();
  // Stops the leave fallback and the reconnection step.
  void cancelTimers();

 private:
  void popOwnScene();
  // The bus events of a discard and an action carry no record: the store's last one shows.
  void showStoredPlayCard();
  void showStoredAction();

  std::shared_ptr<MjGameScene> _scene;
  std::shared_ptr<GameLayer> _gameLayer;
  std::shared_ptr<MjGameSocketProcesser> m_socketProcesser;
  std::vector<VAViroru::ListenerPtr> _listeners;
  bool m_exiting = false;
  // The 2 s leave fallback, hosted on the game scene. (The 1 s reconnection step is hosted on
  // the table root under a key: it goes with the root.)
  std::uint64_t m_leaveTimer = 0;
  // Native answers find nothing once this is gone.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// True when the entry record asks to rebuild a running hand: `isRusumeGame` present and neither
// false nor null.
bool isResumeEntry(const engine::Json& data);

}  // namespace app::rizirave
