#pragma once
// The seat protocol: what the table layers call on the four seats, and what the seats call back.
//
// Who calls what. The play layer (PlayLayer) makes the four seats when the start animation ends,
// in the order own (seat 1, `PlayerMy`), right (2), opposite (3), left (4), adds each at its
// origin at z 0 and keeps them in its seat table `_allPlayers` by seat index 1-4 (index 0 and any
// other index reach no seat; `PlayLayer::getSeat`, `getOwnSeat`, `getOtherSeat`). Every layer
// reaches a seat only through that table. The play layer deals (`distrMj`, seat i 0.15 × i s
// after the wall is set), restores on a resume (own: `ui().ui_recoveryMj()`, others:
// `recoveryMj()`, 1 to 4 in order), passes the discard echo (own: `playMjAction`, only in
// trusteeship or a replay; others: `playMj`), and reveals at the hand's end (`gameEndMingPai`,
// 1 to 4). The table root (GameLayer) calls the draws (`getTheNewMj`; in a replay an opponent's
// `videoGetTheNewMj`; then it sets that seat's `_isDispenseCard`), the action results (own:
// `handleMyAction`; others: `handleOtherAction`, also for a queued flower with action 23), the
// own flower (`showHuaReflash`), the own turn after a discard naming the own player next with a
// door tile (`onJiaoPaiEnd`) and trusteeship (`setAutoPlay`); the action bar calls `autoPlayMj`.
// The play layer's touch discard drives the own view directly (`ui()`: `ui_playeMajiang`,
// `setOutMjPositionX`, `ui_reflash`). Seats call back only through the two interfaces below,
// handed to them at construction (kept weakly; never found up the parent chain): a landed
// discard goes to the table root's `putDownMj`, the own side's requests to the server to its
// `sendDiscard`, `sendAction` and `sendTrusteeship` (the own seat, the own view, the action bar
// and the trusteeship overlay, the last two through the play layer's `tableRoot`), and the end
// of the own deal or rebuild (the own view alone; the gate of the play loop) to its
// `ownDealEnded`. The root raises them on the table bus for their listeners outside the seats
// (MSG_SEND for the mediator, which sends nothing in a replay; GAME_distrubuteEnd for the
// mediator and, in a replay, the play layer), so no seat names the bus.
//
// The own seat receives no `playMj` or `handleOtherAction`, the opponents no own-side call: the
// two sides are apart (`OwnSeat`, `OtherSeat`) so a wrong call does not compile. The changzhou
// tree's seats implement the same sides (its opponents have no replay calls to answer: they
// may log and ignore them). Everything runs on the frame thread.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/scene/Node.h"

namespace app::rizirave {

class Clock;
class MjProxy;
class MJTricks;
class OwnSeat;
class PlayerMyUI;

class SeatTableRoot;

// --- call-backs -------------------------------------------------------------------------------

// The own answer to an offer (31004): the action, taken (1) or declined (0), the tile it names
// (none: an answer at the hand's start names none, and the message leaves `acC0` out) and the
// tiles a chi, a kong or a ting names (none: no list goes).
struct ActionAnswer {
  int actionId = 0;
  int result = 0;
  std::optional<int> tile;
  std::optional<std::vector<int>> tiles;
};

// What the seats (and the own action bar and trusteeship overlay) call of the play layer, their
// parent: the own hand's touch input, the own action bar and cancel-ting button, the dragged
// tile copy, the discard voice, the own seat (whose automatic discard the bar's pass runs after
// ting), and the node that hosts the bar and the overlay.
class SeatPlayLayer {
 public:
  virtual ~SeatPlayLayer() = default;

  // The play layer as a node: the own action bar goes on it at z 5 with tag 22, the
  // trusteeship overlay at z 6.
  virtual engine::Node& playLayerNode() = 0;
  // The own hand's touch input on or off; off also drops a dragged copy and lowers a lifted
  // tile. A call that changes nothing does nothing.
  virtual void setPlayerTouchEnabled(bool on) = 0;
  // Removes the own action bar (the child with tag 22), if any.
  virtual void removeActionNode() = 0;
  // The cancel-ting button with its left edge at x, centred at y 180 (the action bar's ting
  // tap, with the x of its button); `removeBuTing` takes it away if shown.
  virtual void showBuTing(float x) = 0;
  virtual void removeBuTing() = 0;
  // Lowers the lifted hand tile into the row and forgets it (the action bar's ting tap).
  virtual void setLastMjNormal() = 0;
  // Drops the dragged copy of a hand tile, if any, and makes the lifted tile touch-valid.
  virtual void deleteDragingMj() = 0;
  // The tile's name voice in the speaker's sex (0 man, 1 woman); flowers say nothing.
  virtual void playerSound(int sex, int tile) = 0;
  // The own seat (`_my`), or null before the seats are made.
  virtual OwnSeat* getOwnSeat() const = 0;
  // The trusteeship overlay on show (`m_RobotNode`), or null.
  virtual engine::NodePtr getRobotNode() const = 0;
  virtual void setRobotNode(engine::NodePtr node) = 0;
  // The table root the layer stands on (where the bar's and the overlay's requests go), or null.
  virtual std::shared_ptr<SeatTableRoot> tableRoot() const = 0;
};

// What the seats (and the play layer) call of the table root: the wild-tile reveal, the wall
// counters of its background layer, the action clips and win marks at a seat's spot, the flower
// displays, the resync request, and the turn clock and wall that the layers read.
class SeatTableRoot {
 public:
  virtual ~SeatTableRoot() = default;

  // The wild tile's reveal above the table.
  virtual void showLaiziMj() = 0;
  // One tile taken from the wall: the remaining-tiles label, and the bare count; which one a
  // draw lowers is the game's rule (`TableRules`).
  virtual void refreshRemainPaiCount() = 0;
  virtual void refreshRemainBareCount() = 0;
  // One tile taken from the wall on the named counter (none: neither).
  void lowerWallCounter(WallCounter counter) {
    if (counter == WallCounter::remain) refreshRemainPaiCount();
    if (counter == WallCounter::bare) refreshRemainBareCount();
  }
  // The named clip of the action animation at the seat's spot for `seconds`; the clip node, or
  // null when none plays.
  virtual engine::NodePtr on_payerAction(std::string_view clip, double seconds, int seat) = 0;
  // The discarder's mark at that seat's spot.
  virtual void on_dianpaoAction(int seat) = 0;
  // The win mark at (x, y), one second later.
  virtual void on_playerHU(float x, float y) = 0;
  // A change of the shown flower count (nothing is drawn for it at this table).
  virtual void on_showFlowerNumber(int n) = 0;
  // The seat's whole flower list into its flower display; nothing for a seat without one.
  virtual void refreshFlower(int seat, const std::vector<int>& flowers) = 0;
  // Handles the head of the flower queue, the own seat's or another seat's (the own view, when
  // its flower has flown off or was dropped, and entries remain).
  virtual void on_flower() = 0;
  // The own flower's show has ended (flown off or dropped): a table that shows its records one
  // at a time moves on to the next; nothing more at a table that does not.
  virtual void on_ownFlowerShown() {}
  // The seat's state no longer matches the server's: the reconnect notice and a resync (30005).
  virtual void requestResumeGame() = 0;
  // A discard lands: a tile of `seat` flies from (x, y) in table coordinates into that seat's
  // discard area (the own seat's automatic, echoed and resumed discards, the play layer's touch
  // discard, an opponent's discard after its enlarged show).
  virtual void putDownMj(int seat, float x, float y, int tile) = 0;
  // The own side's requests to the server: a discard (31002), an answer to an offer (31004),
  // trusteeship on (1) or off (0) (30008). Nothing is sent during a replay.
  virtual void sendDiscard(int tile) = 0;
  virtual void sendAction(const ActionAnswer& answer) = 0;
  virtual void sendTrusteeship(int flag) = 0;
  // The own deal, or the own rebuild on a resume, has ended (once per own view): the table's
  // start of play runs inside this call.
  virtual void ownDealEnded() = 0;
  // The turn clock of the background layer, or null before it is made (read only by seats).
  virtual Clock* getClock() const = 0;
  // The wall and dice node, or null when the hand has none (a resume after the betting).
  virtual MJTricks* getMJTricks() const = 0;
};

// --- operations on the seats -------------------------------------------------------------------

// What every seat answers.
class PlayerSeat {
 public:
  virtual ~PlayerSeat() = default;

  // The seat as a node (the play layer adds it).
  virtual engine::Node& seatNode() = 0;
  // The deal of a fresh hand (or of a resume while the pao stage is open): 13 tiles, 14 for the
  // banker, in four rounds. Only the own seat ends it: its view tells the root's `ownDealEnded`.
  virtual void distrMj() = 0;
  // A tile drawn from the wall (31011): own, the tile; opponents get 1 and ignore it. Every
  // implementation lowers the wall counter by one.
  virtual void getTheNewMj(int tile) = 0;
  // The hand's end: the closed tiles face up behind the melds, and the winning tile beyond them
  // when this seat won and `lastCard` is not 0 (only the winner's seat gets one).
  virtual void gameEndMingPai(const std::vector<int>& closeCards, int lastCard) = 0;

  // False at construction; the table root sets it on the drawing seat right after its draw
  // operation, and nothing sets it back within the hand. While false a flower takes its
  // opening voice.
  bool _isDispenseCard = false;
};

// The own seat (seat 1).
class OwnSeat : public PlayerSeat {
 public:
  // The own hand view; the play layer's touch discard and resume, and the table root, call it.
  virtual PlayerMyUI& ui() = 0;
  // Trusteeship on (`_m_bIsAutoPlay`).
  virtual bool isAutoPlay() const = 0;

  // The server's echo of an own discard not made by touch (trusteeship, replay): the tile leaves
  // the hand and lands through the table root's putDownMj.
  virtual void playMjAction(int tile) = 0;
  // An own action result (31004 other than a flower): voice, clip, tiles out, meld drawn.
  virtual void handleMyAction(const ActionData& action) = 0;
  // The own head entry of the flower queue (a list-valued flower already reduced to its first);
  // the own view removes the entry when done and starts the next.
  virtual void showHuaReflash(const FlowActionData& entry) = 0;
  // The own turn after a discard naming the own player next with the door tile `door`.
  // `record` is that discard (its offers to the own seat, the tile a pass names).
  virtual void onJiaoPaiEnd(int door, const PlayCardData& record) = 0;
  // Trusteeship on or off; the state already set does nothing.
  virtual void setAutoPlay(bool on) = 0;
  // The automatic discard of `tile` after ting.
  virtual void autoPlayMj(int tile) = 0;
};

// An opponent seat (2 right, 3 opposite, 4 left).
class OtherSeat : public PlayerSeat {
 public:
  // A discard of this seat (31003, repeat flag 0), after the play layer said the tile's name:
  // shown enlarged, then 0.2 s later the table root's putDownMj with the seat, its start point
  // and the tile.
  virtual void playMj(int tile) = 0;
  // An action result of this seat (the store's action record), or a queued flower (action 23).
  virtual void handleOtherAction(const ActionData& action) = 0;
  // The resume: melds from the seat's open-card lists and backs by its card count.
  virtual void recoveryMj() = 0;
  // Replay only: the drawn tile face up (and the wall counter lowered).
  virtual void videoGetTheNewMj(int tile) = 0;
  // Replay only: the hand from the recorded start message face up (`second` is not read).
  virtual void gameVideoMingPai(const std::vector<int>& closeCards, int second) = 0;
};

// The opponent seat of `seat` (2 PlayerRight, 3 PlayerOther, 4 PlayerLeft) of this tree, made
// empty; null for another index (OtherSeats.cpp).
// `store` is the visit's state store, which the seat keeps.
std::shared_ptr<OtherSeat> makeOtherSeat(MjProxy& store, int seat, const std::shared_ptr<SeatPlayLayer>& playLayer,
                                         const std::shared_ptr<SeatTableRoot>& table);

}  // namespace app::rizirave
