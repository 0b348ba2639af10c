#pragma once
// The play layer: the table root's child at z 1 that holds the four seats and takes the player's
// touches on the own hand. One per table root (a new one for every hand and every resume).
//
// Seats (PlayerSeat.h). `initPlayers` (the start animation has ended) makes the own seat and the
// three opponents, adds them at z 0 in the order own, right, opposite, left, and keeps them in
// the seat table `_allPlayers` by seat index 1-4; layers reach a seat only through `getSeat`,
// `getOwnSeat` and `getOtherSeat` (any other index reaches none). A fresh hand (or a resume while
// the pao stage is open) is dealt: the wall's start from the dice, then seat i 0.15 × i s later
// (delays hosted on this layer, gone with it); a resume restores the seats, own first, whose
// rebuild ends with the table root's `ownDealEnded`, so the table's start of play runs before
// seats 2-4.
// `onMjDistrubuteEnd`: touch on, the clock at the banker, the held messages replayed once.
// `playMj`: the discard echo (an own one stops the clock and checks the hand size, asking for a
// resync when 3 × three-tile melds + 4 × four-tile melds + hand ≠ 13 + four-tile melds).
// `gameEndMingPai`: the trusteeship overlay goes, then the seat is revealed.
//
// Touch (created disabled; on at the own deal's end). A touch starts only 0.1 s after the last
// accepted start of this layer (the layer's own gate: a new layer takes a touch at once), not in
// trusteeship, not while pao bets are pending, not during a flower replacement. A touch lifts the
// tile under it (a grey tile, or any tile after the ting was sent, refuses it); beside the hand
// it lowers the lifted tile. Moving along the row below y 120 lifts each tile in turn; over a tile
// above y 120 a copy follows the finger. On the own turn (the clock at seat 1 and the own seat
// may play) a copy let go above y 120, or a second tap on the lifted tile (one tap with the
// one-tap setting, never during a ting choice), discards it: the view sends it, the discard
// flies from the copy's or the tile's point, the tile leaves the row and the view closes the gap.
// The discarded widget is found in the hand by identity at that moment; gone, nothing is sent.
//
// The changzhou tree derives from this layer and overrides the hooks marked [hook].
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/core/Ticks.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Event;
class MenuItem;
class Touch;
}  // namespace engine

namespace app::rizirave {

class MjProxy;
class Player;

class PlayLayer : public engine::Node, public SeatPlayLayer {
 public:
  static constexpr const char* kName = "PlayLayer";
  static constexpr const char* kDragName = "drag_mj";
  static constexpr const char* kBuTingName = "action_110";
  static constexpr double kTouchGap = 0.1;     // between two accepted touch starts
  static constexpr float kDragLine = 120;      // g_pai_y + 30: above it a drag discards
  static constexpr int kDragOpacity = 190;     // the row tile while its copy is dragged
  static constexpr float kBuTingY = 180;
  static constexpr double kDealStep = 0.15;    // seat i is dealt kDealStep × i after the wall
  static constexpr int kSeats = kSeatCount;

  // `store`: the visit's state store (it outlives the layer); the seats are made with it.
  static std::shared_ptr<PlayLayer> create(MjProxy& store, bool isResume);
  PlayLayer(MjProxy& store, bool isResume);
  ~PlayLayer() override;
  const char* getTypeName() const override { return "PlayLayer"; }

  bool isResume() const { return _isResume; }

  // --- the seat table --------------------------------------------------------------------------
  // The seat of index 1-4, or null (index 0, out of range, or before initPlayers).
  PlayerSeat* getSeat(int seat) const;
  OwnSeat* getOwnSeat() const override { return _my.get(); }
  // An opponent seat 2-4, or null.
  OtherSeat* getOtherSeat(int seat) const;

  // --- seat orchestration ----------------------------------------------------------------------
  // Makes the seats and deals them, or restores them on a resume; once per layer.
  void initPlayers();
  // The wall's start from the dice, then each seat's deal 0.15 s apart.
  void distrMj();
  // The wall side to deal from (1 own, 2 left, 3 opposite, 4 right) for the dice sum and the
  // store's banker.
  int quickTriacks(int diceSum) const;
  // The own deal (or the own rebuild) has ended: touch on, the clock at the banker, the held
  // messages replayed (once per layer).
  void onMjDistrubuteEnd();
  int distrubuteEndCount() const { return m_distrubuteEnds; }
  // The resume: ting lock, seats restored 1 to 4, the clock at the first player, the pending
  // actions offered or the ting discard made.
  void resumePlayers();
  // The discard echo of the store's discard record, or of `record`.
  void playMj();
  virtual void playMj(const PlayCardData& record);
  // The hand's end for one seat: the trusteeship overlay goes, then the seat lays its tiles open.
  void gameEndMingPai(int seat, const std::vector<int>& closeCards, int lastCard);
  // Replay only: the others' hands face up from their recorded start messages.
  void distrubuteEnd();
  // Forgets the selection, drops the drag copy and the replay listener.
  void gameEnd();

  // --- what the seats call (SeatPlayLayer) -----------------------------------------------------
  engine::Node& playLayerNode() override { return *this; }
  void setPlayerTouchEnabled(bool on) override;
  bool isPlayerTouchEnabled() const;
  void removeActionNode() override;
  engine::Node* getActionNode() const;
  void showBuTing(float x) override;
  void removeBuTing() override;
  void setLastMjNormal() override;
  void deleteDragingMj() override;
  void playerSound(int sex, int tile) override;
  engine::NodePtr getRobotNode() const override { return m_RobotNode; }
  void setRobotNode(engine::NodePtr node) override { m_RobotNode = std::move(node); }

  // --- touch handlers (the listener's; public for the driver-less tests) ----------------------
  bool onTouchBegan(const engine::Touch& touch, engine::Event& event);
  void onTouchMoved(const engine::Touch& touch, engine::Event& event);
  void onTouchEnd(const engine::Touch& touch, engine::Event& event);
  void onTouchCancelled(const engine::Touch& touch, engine::Event& event);

  // Read by tests and the dump.
  Mj* getSelectedMj() const { return _m_lastSelectMj.lock().get(); }
  Mj* getDragingMj() const { return _m_dragingMj.get(); }
  Mj* getClickOnceMj() const { return _m_hasClickOnceMj.lock().get(); }
  engine::MenuItem* getBuTing() const { return buting.get(); }
  bool hasReplayListener() const { return distrEndHandle != nullptr; }

 protected:
  // Builds the touch listener; `create` runs it once the layer is owned.
  void init();
  void cleanup() override;

  // --- [hooks] ---------------------------------------------------------------------------------
  virtual std::shared_ptr<OwnSeat> makeOwnSeat(bool isResume, const std::shared_ptr<SeatTableRoot>& table);
  virtual std::shared_ptr<OtherSeat> makeOtherSeat(int seat, const std::shared_ptr<SeatTableRoot>& table);
  // Why a touch may not start (trusteeship, pao bets pending, a flower replacement).
  virtual bool refusesTouch() const;
  // The own turn as the touch code tests it: the clock at seat 1 and the own seat may play.
  virtual bool isOwnTurn() const;
  // An own discard is about to be made by touch (a drag release, or a qualifying tap release).
  virtual void markOwnDiscard() {}
  // Whether the discarded tile leaves the screen right after the put-down event (before the
  // own seat is barred from playing and the view is told the tile's x).
  virtual bool removesTileFirst() const { return false; }
  // After each touch discard.
  virtual void afterOwnDiscard() {}
  // The resume's offers of the own seat when ting was sent (a hu listed or not) or not.
  virtual void offerResumeActions(std::vector<int> actions, const GameStartData& record, Player& own);
  // The own discard echo: whether the own seat shows the discard (no touch made it), and what
  // follows it (here the hand-size check).
  virtual bool showsOwnEcho() const;
  virtual void afterOwnEcho();
  // After every echo (shown or not).
  virtual void afterEcho(const PlayCardData& record) {}
  // The own seat is dealt: the messages held back meanwhile show (here the store's cache, all at
  // once in order).
  virtual void showHeldRecords();
  // Whether this tree follows a replay (the listener of the others' face-up hands).
  virtual bool followsReplay() const { return true; }
  // The cancel-ting button.
  virtual std::shared_ptr<engine::MenuItem> makeBuTingItem();

  std::shared_ptr<SeatTableRoot> tableRoot() const override;
  static bool isPlayingVideo();
  // The own action bar with the offers of the start record (a resume's), replacing any.
  void addActionList(std::vector<int> actions, const GameStartData& record);
  void pointClockAt(std::int64_t userId, bool action);
  // The own hand: the own record's `cards` (null when there is no own record).
  Player* ownPlayer() const;
  // The first hand tile under the point, with its index; null when none.
  MjPtr tileAt(engine::Vec2 point, int* index = nullptr) const;
  void select(const MjPtr& tile, int index);
  void removeDragCopy();
  void discard(const MjPtr& tile, engine::Vec2 start);
  void checkHandSize();

  MjProxy* m_store;
  bool _isResume;
  std::shared_ptr<engine::EventListenerTouchOneByOne> _m_pListener;
  std::optional<engine::Ticks> m_lastTouchStart;  // the gate: the last accepted start
  std::weak_ptr<Mj> _m_lastSelectMj;
  MjPtr _m_dragingMj;
  std::weak_ptr<Mj> _m_hasClickOnceMj;
  std::shared_ptr<engine::MenuItem> buting;
  engine::NodePtr m_RobotNode;
  std::array<std::shared_ptr<PlayerSeat>, kSeats + 1> _allPlayers{};
  std::shared_ptr<OwnSeat> _my;
  std::array<std::shared_ptr<OtherSeat>, kSeats + 1> m_others{};
  VAViroru::ListenerPtr distrEndHandle;
  bool m_seated = false;
  int m_distrubuteEnds = 0;
};

}  // namespace app::rizirave
