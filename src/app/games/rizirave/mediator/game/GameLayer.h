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
// deals) -> GAME_distrubuteEnd -> on_distrubuteEnd (seats dealt, held messages replayed,
// opening actions). On a snapshot's layer showUi raises GAME_startAniEnd at once (unless the
// pao stage is still open), and the whole restore runs inside that call, before on_gameStart
// goes on to redraw the seats' flowers.
//
// Every game event reaches the table through one handler here, which the mediator calls one to
// one. The handlers of the play loop (draws, discards, actions, flowers, trusteeship, the hand's
// end) are stand-ins here: a discard raises GAME_putDownMj at once from its seat's side and a
// draw lowers the wall count; the others only enter the handler journal.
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

#include "app/games/rizirave/mediator/game/MJTurnLaizigou.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace engine

namespace app::rizirave {

class BgLayer;
class MJTricks;
class MjCustomEvent;
class PlayLayer;
class PlayerChat;
class PlayerFlowNode;
struct MjDispenseData;

class GameLayer : public engine::Node, public SeatTableRoot {
 public:
  static constexpr const char* kName = "GameLayer";
  static constexpr int kChatZ = 10;
  static constexpr int kRevealZ = 10;

  // isResume: the table is drawn from the state store's snapshot; isContinue: the next hand of
  // the room after the player's continue (the continue-ready overlay shows until it starts).
  static std::shared_ptr<GameLayer> create(bool isResume, bool isContinue = false);
  GameLayer(bool isResume, bool isContinue);
  const char* getTypeName() const override { return "GameLayer"; }

  bool isResume() const { return _isResume; }
  bool isContinue() const { return m_isContinue; }

  // The back key, from the game scene: closes the in-room chat window when it is open.
  void onKeyboard();

  // --- the hand's start ------------------------------------------------------------------------
  void on_gameStart();
  // A snapshot's layer: on_gameStart, then trusteeship kept only for an own status of 1.
  void resume();
  // A pao bet's echo (the action record holds it).
  void showXiaPaoNum();
  // A change of the own flower count: nothing is drawn.
  void showFlowNumber(int) {}
  void on_startAniEnd();
  virtual void on_distrubuteEnd();

  // --- the play loop ---------------------------------------------------------------------------
  // A discard landed: into its seat's discard area.
  void on_putDownMj(const MjCustomEvent& event);
  // Stand-ins (see above).
  virtual void on_dispenseCard(const MjDispenseData& record);
  virtual void on_playCard();
  virtual void on_action();
  virtual void on_flower();
  virtual void on_substitute();
  virtual void on_msgGameOver();
  virtual void on_hideSpeaking(std::int64_t userId);

  // --- room notices ----------------------------------------------------------------------------
  // 30006: the ready marks of those users' seats (a user at no seat is skipped).
  void on_continueReady(const std::vector<std::int64_t>& userIds);
  // The first step of a round start: the continue-ready overlay goes.
  void on_removeContinueReady();

  // --- services of the table as a whole (the seats call them, SeatTableRoot) -------------------
  // The wild-tile reveal of the hand (nothing when the hand's value shows no tile).
  void showLaiziMj() override;
  // One tile taken from the wall: the background layer's counters.
  void refreshRemainPaiCount() override;
  void refreshRemainChangzhouPaiCount() override;
  // Stand-ins of the action clips and win marks: entered in the journal, nothing shown.
  engine::NodePtr on_payerAction(std::string_view clip, double seconds, int seat) override;
  void on_dianpaoAction(int seat) override;
  void on_playerHU(float x, float y) override;
  void on_showFlowerNumber(int n) override { showFlowNumber(n); }
  // A seat found its state apart from the server's: the table asks for a snapshot (30005).
  void requestResumeGame() override;
  // A seat's flowers into its display; nothing for a seat without one.
  void refreshFlower(int seat, const std::vector<int>& flowers) override;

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
  // Where a seat's flower display stands.
  virtual engine::Vec2 flowerSpot(int seat) const;
  virtual const LaiziRevealRules& revealRules() const { return LaiziRevealRules::rizirave(); }
  // Whether a replay plays (no action bar opens then).
  virtual bool isReplaying() const;

  void showUi();
  void addMJOfTricks();
  void addFlowLayer();
  void gameStartAction();
  // Marks every seat dealt and tells the play layer; false without a play layer.
  bool markDealt();
  void record(const char* call) { m_calls.push_back(call); }

  bool _isResume;
  bool m_isContinue;
  std::shared_ptr<BgLayer> _bgLayer;
  std::shared_ptr<PlayLayer> _playLayer;
  std::array<std::shared_ptr<PlayerFlowNode>, 4> _flowLayer;
  std::shared_ptr<PlayerChat> _playerChat;
  std::shared_ptr<MJTricks> _MJTricks;
  std::shared_ptr<engine::EventListenerTouchOneByOne> _m_pListener;
  bool m_speaking = false;
  bool m_tableBuilt = false;

 private:
  std::vector<const char*> m_calls;
};

}  // namespace app::rizirave
