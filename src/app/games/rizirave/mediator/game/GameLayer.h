#pragma once
// The root of the mahjong table for one hand. The mediator makes one at the table's entry, for
// every snapshot (31009) and for every further hand of the room, adds it to the game scene and
// removes it when the next one replaces it or the game is left; nothing passes from one to the
// next but what the state store holds.
//
// Children (no tags):
//   z 0   BgLayer (backdrop, labels, discards, clock, status bar, overlays), the wall and dice
//         (MJTricks), the four flower displays
//   z 1   PlayLayer (the seats; the own action bar on it at z 5, tag 22)
//   z 2   the head badges (the background layer adds them; z 0 while the pao selector shows)
//   z 10  PlayerChat, the wild-tile reveal
//
// Road of a hand on a fresh layer: on_gameStart -> the pao selector when the hand has a pao
// stage, its echoes through showXiaPaoNum until every seat has bet -> showUi (wall, the
// background layer's start, the dice) -> GAME_startAniEnd -> on_startAniEnd (the play layer
// deals) -> the own view's ownDealEnded -> GAME_distrubuteEnd -> on_distrubuteEnd (seats dealt, held messages replayed,
// opening actions). On a snapshot's layer showUi raises GAME_startAniEnd at once (unless the
// pao stage is still open), and the whole restore runs inside that call, before on_gameStart
// goes on to redraw the seats' flowers.
//
// Every game event reaches the table through one handler here, which the mediator calls one to
// one; the seats are reached through the play layer's seat table (PlayerSeat.h).
//
// Play loop (GameLayerPlay.cpp): a draw points the clock at the drawer and gives the seat its
// tile; a discard is echoed at its seat and, when it names the own seat next, opens the own
// claims (after ting: only a win or a kong asks, the rest passes at once; pao offers are taken
// out of the record); an action result moves the clock, counts the melds, takes a claimed tile
// off its discard area, marks a ting and goes to its seat (a kong rolls the dice for show).
// A draw or an action of a user at no seat is logged and ignored.
//
// Flowers, clips, trusteeship (GameLayerFlowers.cpp): the flower queue of the store shows one
// replacement at a time, another seat's 0.6 s apart; before the hand's first discard the clock
// points back at the banker when each has had its show; an entry that cannot be shown (a user at
// no seat, no flower, a value outside 51-58) is dropped with a log line and the next shown; the
// own entry on show is marked, so a re-check never starts it twice. Clips ("hu" with the
// action's animation, "dianpao") play at the seat's spot at z 5 and remove themselves; the
// discarder's and the winner's marks stay with the layer.
//
// Hand end (GameLayerHandEnd.cpp): music and clock stop, the own hand locks, the bar goes, every
// hand opens, totals are written, the table dims (z 0, alpha 100), the drawn-hand and
// several-winners clips play; 1 s later (3 s after an own "跑配" win of the xuzhou game, whose
// show stands from 1 s to 3 s) the dimming goes and FriendOverView opens with this layer as
// delegate (not during a replay, which ends with its own dialog); outside a friend room the
// bean-room GameOverDialog goes on the running scene instead (no road of this client gets there).
//
// Chat and voice (GameLayerChat.cpp): the table's two buttons "btn_chat" (the chat window, with
// this layer as its delegate: typed text -> 30009, phrase or face -> 30010) and "btn_set" (the
// in-game settings, whose voice-language switch reloads the voices here), a hidden voice button
// and its microphone picture; a touch anywhere on the table or the back key closes the chat
// window. Received chat shows as bubbles at the sender's seat; quick chat is checked before
// anything is built (`emI` an integer 1-24 for a face, 1-11 for a phrase, 1-5 for a magic
// face), a magic face flies between the badges. Voice messages play one at a time
// (app/common/VoiceQueue.h); while the voice setting is on the others' are skipped on arrival,
// never the player's own.
//
// Checks in place of assertions: a missing background or play layer, or a missing hand record,
// is logged and the step skipped; a seat outside 1-4 changes nothing.
//
// The changzhou table's root derives from this one (src/app/games/doziriruzid/) and changes only
// the hooks marked "variant".
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/common/VoiceQueue.h"
#include "app/games/common/wnd/RoomChatTarget.h"
#include "app/games/rizirave/mediator/game/dialog/FriendHandResult.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "app/games/rizirave/mediator/game/MJTurnLaizigou.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/hall/network/SocketProcesserDelegate.h"
#include "app/hall/wnds/set/SoundLanguageTarget.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "engine/util/JsonFwd.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace engine

namespace app {
class UIWndBase;
}  // namespace app

namespace app::rizirave {

struct ActionListParam;

class BgLayer;
class MJTricks;
class MjCustomEvent;
class MjProxy;
class PlayLayer;
class PlayerChat;
class PlayerFlowNode;
struct MjChatData;
struct MjDispenseData;

class GameLayer : public engine::Node,
                  public SeatTableRoot,
                  public SocketProcesserDelegate,
                  public RoomChatTarget,
                  public SoundLanguageTarget {
 public:
  static constexpr const char* kName = "GameLayer";
  static constexpr int kChatZ = 10;
  static constexpr int kRevealZ = 10;

  // `store`: the visit's state store, which outlives the layer (the mediator removes the layer
  // before it releases the store); the layer hands it on to its children and seats.
  // isResume: the table is drawn from the state store's snapshot; isContinue: the next hand of
  // the room after the player's continue (the continue-ready overlay shows until it starts).
  static std::shared_ptr<GameLayer> create(MjProxy& store, bool isResume, bool isContinue = false);
  GameLayer(MjProxy& store, bool isResume, bool isContinue);
  ~GameLayer() override;
  const char* getTypeName() const override { return "GameLayer"; }

  bool isResume() const { return _isResume; }
  bool isContinue() const { return m_isContinue; }

  // The back key, from the game scene: closes the chat window when it is open.
  void onKeyboard();

  // --- the hand's start ------------------------------------------------------------------------
  void on_gameStart();
  // A snapshot's layer: on_gameStart, then trusteeship kept only for an own status of 1.
  void resume();
  // A pao bet's echo: the seat's bet on its badge; the last bet opens the hand.
  void showXiaPaoNum(const ActionData& echo);
  // A change of the own flower count: nothing is drawn.
  void showFlowNumber(int) {}
  void on_startAniEnd();
  virtual void on_distrubuteEnd();

  // --- the play loop ---------------------------------------------------------------------------
  static constexpr int kClipZ = 5;
  static constexpr double kFlowerGap = 0.6;
  static constexpr const char* kArmatureFolder = "games/common/mj/armature/";
  static constexpr const char* kActionClipFile = "games/common/mj/armature/hu.csb";
  static constexpr const char* kDianpaoClipFile = "games/common/mj/armature/dianpao.csb";
  static constexpr const char* kSeveralWinnersFile = "games/common/mj/armature/yipaoduoxiang.csb";
  static constexpr const char* kSeveralWinnersWord = "games/common/mj/armature/yipaoduoxiang/Animation1.png";
  static constexpr const char* kDrawnHandFile = "games/common/mj/armature/liuju.csb";
  static constexpr const char* kDrawnHandWord = "games/common/mj/armature/liuju/Animation1.png";
  static constexpr double kDianpaoSeconds = 0.8;
  static constexpr float kDianpaoScale = 0.7f;
  static constexpr double kCentreClipSeconds = 0.7;
  static constexpr std::uint8_t kDimAlpha = 100;

  // A discard landed, raised on the table bus by another than the seats: into its seat's
  // discard area.
  void on_putDownMj(const MjCustomEvent& event);
  // 31011: a player drew a tile.
  virtual void on_dispenseCard(const MjDispenseData& record);
  // 31003: a discard, the record the processor read (or the cache held).
  virtual void on_playCard(const PlayCardData& record);
  // The own claim prompt for a discard naming the own seat next (its pao offers go).
  void handlePlayCardAction(PlayCardData& record);
  // The own follow-up actions of a flower replacement.
  void showActionButton(const std::vector<int>& actions, const MjActionButtonData& param);
  // 31004: an action result, the record the processor read (or the cache held).
  virtual void on_action(const ActionData& record);
  // The flower queue's head: the own seat shows its own; another's goes to on_otherFlower.
  void on_flower() override;
  virtual void on_otherFlower();
  // An own flower's show has ended (flown off, or dropped).
  void on_ownFlowerShown() override;
  // 30008: the own trusteeship, or another seat's offline mark.
  virtual void on_substitute();
  // 31006: the hand's end.
  virtual void on_msgGameOver();
  // Where a seat's clips and marks appear (seat 0 and others: the centre).
  static engine::Vec2 seatSpot(int seat);
  // The result window this layer opened, while open.
  std::shared_ptr<UIWndBase> getGameOverDialog() const { return m_gameOverDialogUI.lock(); }
  // The bean-room result dialog this layer put on the scene, while it stands there.
  engine::NodePtr getGameOverLayer() const { return m_gameOverLayer.lock(); }

  // --- chat, voice, table menu -----------------------------------------------------------------
  static constexpr const char* kChatButton = "games/common/mj/games/menu_btn_chat.png";
  static constexpr const char* kMenuButton = "games/common/mj/games/menu_btn_menu.png";
  static constexpr const char* kVoiceButton = "games/common/mj/games/menu_btn_yuyin.png";
  static constexpr const char* kMicFrame = "hall/friendRoom/mic/";
  static constexpr double kMicStep = 0.2;
  // The chat and settings buttons, the hidden voice button and microphone picture; all hidden
  // during a replay. Once per layer.
  void showMenu();
  // The chat button: the phrases, the chat window with this layer as delegate, the button sound.
  void openChat();
  // The settings button: the in-game settings window.
  virtual void openSettings();
  // The chat window closes on any touch of the table (the touch goes on to the others).
  bool onTouchBegan();
  // The voice button: began records, ended sends, cancelled drops the recording.
  void onTouchSayButton(engine::ui::Widget::TouchEventType type);
  void showMic();
  void updateMic();
  void hideMic();
  // The settings window: 1 the Mandarin voices, 2 the dialect ones, other kinds nothing.
  void setSoundLanguage(int language) override;
  // 90003: coin rain and "充值成功".
  void recChargeResult(const engine::Json& message);
  // The chat window's picks: 30010 {gaPI, usI, ty, emI} and 30009 {gaPI, usI, co}.
  void sendDefaultChat(int kind, int number) override;
  void sendUserChat(const std::string& text) override;
  // 30009 and 30010 received (the store's records).
  virtual void on_msgChat();
  void on_msgDefaultChar();
  // A voice message {usI, co} the room controller passed on; its end, told by the host.
  void on_speaking(const engine::Json& message);
  virtual void on_hideSpeaking(std::int64_t userId);
  const VoiceQueue& voices() const { return m_voices; }
  // The quick phrases of a sex, as the store gives them (the bubbles' source).
  std::vector<std::string> phrasesOf(int sex) const;

  // --- room notices ----------------------------------------------------------------------------
  // 30006: the ready marks of those users' seats (a user at no seat is skipped).
  void on_continueReady(const std::vector<std::int64_t>& userIds);
  // The first step of a round start: the continue-ready overlay goes.
  void on_removeContinueReady();
  // 60012: the marquee.
  void on_showPaoMaDeng(const std::string& text);
  // 30002 {usI, ca}: the badge's money.
  void on_updateTakenCash(const engine::Json& message);
  // 30012 with deI: the continue-ready overlay gives way to the match-loading one.
  void on_dismissDesk(const engine::Json& message);
  // 30017 {plI, leS}: another seat's offline mark on (leS 1) or off.
  void handleLeaveStatus(const engine::Json& message);

  // --- services of the table as a whole (the seats call them, SeatTableRoot) -------------------
  // The wild-tile reveal of the hand (nothing when the hand's value shows no tile).
  void showLaiziMj() override;
  // One tile taken from the wall: the background layer's counters.
  void refreshRemainPaiCount() override;
  void refreshRemainBareCount() override;
  // The clip `clip` of the action armature at the seat's spot for `seconds` (1 when 0 or less).
  engine::NodePtr on_payerAction(std::string_view clip, double seconds, int seat) override;
  // The discarder's clip at its spot for 0.8 s, then its lasting mark there.
  void on_dianpaoAction(int seat) override;
  // The winner's lasting mark at (x, y), 1 s later.
  void on_playerHU(float x, float y) override;
  void on_showFlowerNumber(int n) override { showFlowNumber(n); }
  // A seat found its state apart from the server's: the table asks for a snapshot (30005).
  void requestResumeGame() override;
  // A seat's flowers into its display; nothing for a seat without one.
  void refreshFlower(int seat, const std::vector<int>& flowers) override;
  // A seat's (or the touch's) discard lands in its seat's discard area.
  void putDownMj(int seat, float x, float y, int tile) override;
  // The own side's requests, raised as MSG_SEND for the mediator, which sends them.
  void sendDiscard(int tile) override;
  void sendAction(const ActionAnswer& answer) override;
  void sendTrusteeship(int flag) override;
  // The own view's deal or rebuild has ended: GAME_distrubuteEnd for its listeners.
  void ownDealEnded() override;

  BgLayer* getBgLayer() const { return _bgLayer.get(); }
  PlayLayer* getPlayLayer() const { return _playLayer.get(); }
  MJTricks* getMJTricks() const override { return _MJTricks.get(); }
  // The background layer's turn clock, or null.
  Clock* getClock() const override;
  PlayerChat* getPlayerChat() const { return _playerChat.get(); }
  PlayerFlowNode* getFlowLayer(int seat) const;

  // The handlers the game core called on this layer, in order, by name.
  const std::vector<const char*>& calls() const { return m_calls; }
  std::size_t callCount(std::string_view name) const;

 protected:
  // Builds the children; `create` (and a variant's) runs it once the object is whole.
  void init();
  // Registers a made layer with the game scene (the back key) and builds it.
  static void setUp(const std::shared_ptr<GameLayer>& layer);

  // --- variant hooks ---------------------------------------------------------------------------
  virtual std::shared_ptr<BgLayer> makeBgLayer(bool isResume, bool isContinue) const;
  // The play layer of this tree (the changzhou one overrides the play layer's hooks).
  virtual std::shared_ptr<PlayLayer> makePlayLayer(bool isResume) const;
  // Where a seat's flower display stands.
  virtual engine::Vec2 flowerSpot(int seat) const;
  virtual const LaiziRevealRules& revealRules() const { return LaiziRevealRules::rizirave(); }
  // Whether a replay plays (no action bar opens then).
  virtual bool isReplaying() const;
  // The 30009 body of a typed text.
  virtual engine::Json userChatBody(const std::string& text) const;
  // Whether the text chat record shows, and at every matching seat or only the first.
  virtual bool showsChat(const MjChatData&) const { return true; }
  virtual bool chatAtEverySeat() const { return true; }
  // Whether the table buttons hide during a replay.
  virtual bool hidesMenuInReplay() const { return true; }
  // After a draw was shown (also one of a user at no seat), and when an action result starts.
  virtual void afterDraw() {}
  virtual void afterActionStart() {}
  // Whether the own claim prompt keeps pao offers; whether the own three- and four-tile melds
  // are counted.
  virtual bool keepsPaoOffers() const { return false; }
  virtual bool countsOwnMeldSizes() const { return true; }
  // The winner mark's delay.
  virtual double huMarkDelay() const { return 1.0; }
  // Whether the hand end opens the friend-room result.
  virtual bool opensFriendResult() const;

  void pointClock(int seat, int type);
  // A flower's show has ended. Before the hand's first discard (the opening flowers, the clock
  // pointed at each flower's seat in turn) the banker has the turn again, and no other seat may
  // play.
  void pointClockAfterFlower();
  // Opens the own action bar (not during a replay), replacing one open.
  void openActionList(const std::vector<int>& actions, const ActionListParam& record);
  // Drops queue heads that cannot be shown; false when nothing is left.
  bool dropUnshowableFlowers();
  void playCentreClip(const char* file, const char* armature, const char* picture);
  void openResult(const FriendHandResult& result);

  void showUi();
  void addMJOfTricks();
  void addFlowLayer();
  void gameStartAction();
  // Marks every seat dealt and tells the play layer; false without a play layer.
  bool markDealt();
  void record(const char* call) { m_calls.push_back(call); }

  MjProxy* m_store;
  bool _isResume;
  bool m_isContinue;
  std::shared_ptr<BgLayer> _bgLayer;
  std::shared_ptr<PlayLayer> _playLayer;
  std::array<std::shared_ptr<PlayerFlowNode>, 4> _flowLayer;
  std::shared_ptr<PlayerChat> _playerChat;
  std::shared_ptr<MJTricks> _MJTricks;
  std::shared_ptr<engine::EventListenerTouchOneByOne> _m_pListener;
  bool m_tableBuilt = false;
  // A discard of this hand has been shown (a snapshot's table: the snapshot holds one).
  bool m_discardShown = false;
  // The chat window this layer opened (closed by a touch or the back key), and the settings
  // window; both forget this layer as their delegate when it goes.
  std::weak_ptr<UIWndBase> m_chatView;
  std::weak_ptr<UIWndBase> m_setView;
  std::weak_ptr<UIWndBase> m_gameOverDialogUI;
  std::weak_ptr<engine::Node> m_gameOverLayer;
  engine::NodePtr m_dim;
  engine::NodePtr m_menu;
  engine::NodePtr m_voiceButton;
  engine::SpritePtr img_mic;
  int img_mic_index = 0;
  VoiceQueue m_voices;

 private:
  std::vector<const char*> m_calls;
};

}  // namespace app::rizirave
