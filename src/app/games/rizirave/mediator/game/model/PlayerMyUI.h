#pragma once
// The own hand view: the row of upright tiles at the bottom of the table, the child of the own
// seat controller (PlayerMy), which makes it together with itself.
//
// The hand's content is not kept here: it is the own `Player` record's `cards` (seat 1 of the
// state store), which the controller builds sorted and which this view, the controller's melds
// and the play layer change. Lists change at once; the tiles' moves only follow on screen.
//
// The row (pixels of the table, y up): slot i (from 0) at x 85 + 85 i + 165 m, y 90, m the own
// meld count; a drawn tile waits 100 px right of the last tile (`m_newMj`, tracked by identity)
// until a discard files it into sort order (`ui_reflash`). Sort key: `Mj::getSortValue` (the
// wild tile first). Tiles of the wild tile's value carry the mark "mjLaizi". Each row tile is
// named "hand_" followed by its value, for the driver.
//
// The deal (`ui_distrMj`), from its start: four rounds 0.8 s apart whose tiles appear at
// 0.35, 1.15, 1.95 and 2.75 s; the wild tile's reveal at 3.25 s; the hand face down at 4.75 s;
// sorted face up at 5.25 s, when `MJ_EVENT::GAME_distrubuteEnd` is raised (once per view). Its
// steps are actions on this view and vanish with it.
//
// What the table's invariants would assert is checked instead: an index outside the hand, a
// deal without a round record, a tile value outside 11-19, 21-29, 31-39, 41-47 and 51-58 leave
// the row as it is, log a line and ask the table for a resync.
//
// The other trees override the hooks marked so (their draw, quick filing, deal end and
// redraw order differ).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace app::rizirave {

class MjProxy;
class Player;
class PlayerMy;
class SeatPlayLayer;
class SeatTableRoot;

class PlayerMyUI : public engine::Node {
 public:
  static constexpr const char* kName = "player_my_ui";
  static constexpr const char* kTilePrefix = "hand_";
  static constexpr const char* kBackFrame = "#self_gang_poker.png";
  static constexpr const char* kBlockName = "deal_block";
  static constexpr const char* kBackName = "deal_back";

  static constexpr float kDrawGap = 100;       // a drawn tile: last tile's x + 100
  static constexpr float kLift = 50;           // a filed tile's rise
  static constexpr float kBlockY = 120;        // where a deal block lands
  static constexpr float kBlockScale = 1.5f;   // a deal block's size on landing
  static constexpr float kBackScaleX = 1.65f;  // the face-down hand's backs
  static constexpr float kBackScaleY = 1.6f;
  static constexpr float kDealStartLeft = 30;  // a block starts this far left of the centre
  static constexpr double kShift = 0.2;        // one slot's shift, a drawn tile's fade
  static constexpr double kLandWait = 0.1;     // a landed block stays before its tiles show
  static constexpr double kRoundWait = 0.45;   // tiles shown to the next round
  static constexpr double kRevealAt = 0.5;     // last tiles shown to the wild tile's reveal
  static constexpr double kFaceDownAt = 2.0;
  static constexpr double kSortedAt = 2.5;
  static constexpr int kRounds = 4;

  PlayerMyUI(std::weak_ptr<PlayerMy> seat, std::weak_ptr<SeatPlayLayer> playLayer,
             std::weak_ptr<SeatTableRoot> table);
  const char* getTypeName() const override { return "PlayerMyUI"; }

  // A row tile: upright, own side, named "hand_<value>", fading with its face. Null, with a
  // log line, for a value that is no tile.
  static MjPtr newHandTile(int value);
  static bool isTileValue(int value);
  // The own seat's user id: seat 1's in the store, else the signed-in user's.
  static std::int64_t ownUserId(const MjProxy& store);

  // --- deal, draw, filing, redraw --------------------------------------------------------------
  // Starts the deal: the hand in an order drawn from the one `engine::Random`, round 1.
  void ui_distrMj();
  // One round of the deal, 1 to 4.
  void ui_distrMajiangAction(int round);
  // A tile drawn from the wall: one off the wall counter, the tile 100 px right of the last one,
  // fading in from opacity 200 in 0.2 s; after a flower it is filed at once (not in
  // trusteeship). `replacement` (a flower's replacement tile) changes nothing here. [hook]
  virtual void ui_getTheNewMj(int value, bool replacement = false);
  // Where the tile discarded last stood.
  void setOutMjPositionX(float x) { m_outMjPositionX = x; }
  // The tile at `index` (from 0), already off the view, leaves the hand: the gap closes, and
  // a drawn tile still waiting is filed into sort order.
  void ui_reflash(int index);
  // Files the tile at `position` (from 1; callers pass the hand's length) in front of the tiles
  // of a larger key, quickly; the drawn tile's wait ends there. [hook]
  virtual void ui_MJ_reflash(std::size_t position);
  // Takes every row tile off the view; the hand keeps them.
  void ui_removeAllMj();
  // Sorts the hand and puts every tile at its slot. `resume`: the redraw of a resume, which
  // keeps the drawn tile last.
  void ui_drawAllMj(bool resume = false);
  void ui_drawAllMajiangAgain();

  // --- the discard request ---------------------------------------------------------------------
  // Removes the action bar, then sends the discard (31002, with the tile's voice) or, right
  // after a ting tap, only the ting declaration with that tile (31004 {6, 1, tile, [tile]}),
  // greying the hand. The caller takes the tile out of the row.
  void ui_playeMajiang(int tile);

  // The flower-count hook, run after every filing and redraw; counts nothing yet.
  virtual void isKeZiCard() {}

  // --- the rest of the own hand (stand-ins that keep what they were given) ---------------------
  struct Call {
    const char* op;
    std::vector<int> args;
  };
  const std::vector<Call>& standInCalls() const { return m_calls; }
  // The server's echo of an own discard not made by touch.
  virtual void ui_playMjAction(int tile);
  // The automatic discard of the drawn tile after ting.
  virtual void ui_autoPlayMj(int tile);
  // An own flower replaced by `replacement`.
  virtual void ui_getHuaMjAction(int flower, int replacement);
  // The hand laid open at the end of the round.
  virtual void ui_gameEndMingPai(const std::vector<int>& closeCards, int lastCard);
  // An own meld drawn and recorded.
  virtual void ui_drawActionMj(int type, const std::vector<int>& tiles);
  // The resume rebuild: the hand laid out (the drawn tile last) and the deal's end raised.
  virtual void ui_recoveryMj();
  // The resume's discard after ting.
  virtual void ui_playSomeMj(int tile);

  // --- state (read by the controller, the play layer and tests) -------------------------------
  std::vector<MjPtr> m_arrHuaPai;     // flowers on their way out
  std::vector<MjPtr> m_arrNoOrderMj;  // the deal order
  MjPtr m_newMj;                      // the drawn tile while it waits at the end of the row
  float m_outMjPositionX = 0;
  float m_newPaiMovePositionX = 0;
  int m_newPaiIndex = -1;
  std::vector<int> _flower;
  std::vector<int> _keziCardTable;

  bool hasRaisedDistrubuteEnd() const { return m_distrubuteEndRaised; }

 protected:
  // [hooks] The deal's last step: how far the banker's 14th tile moves right, and how long
  // after the sorted hand the deal's end is raised.
  virtual float dealDrawnTileShift() const { return 20; }
  virtual double dealEndEventDelay() const { return 0; }
  // [hook] The order of a redraw, after the sort: a resume keeps the drawn tile last, any
  // other redraw ends its wait.
  virtual void orderForRedraw(std::vector<MjPtr>& hand, bool resume);

  // The own record and hand, or null (with a log line and a resync asked) when there is none.
  Player* ownPlayer(std::string_view step);
  // Logs and asks the table for a resync.
  void askResume(std::string_view why);
  // Marks a tile of the wild tile's value.
  static void markIfLaizi(Mj& tile);
  // Moves the tiles [from, to) of the hand one slot by `direction` (-1 left, +1 right).
  static void shiftTiles(const std::vector<MjPtr>& hand, std::size_t from, std::size_t to, int direction);
  bool isAutoPlay() const;
  void raiseDistrubuteEnd();

  std::weak_ptr<PlayerMy> m_seat;
  std::weak_ptr<SeatPlayLayer> m_playLayer;
  std::weak_ptr<SeatTableRoot> m_table;

 private:
  void landRound(int round, std::size_t first, std::size_t last);
  void turnHandDown(std::size_t count);
  void layDealtHand(std::size_t count);
  std::weak_ptr<PlayerMyUI> weakSelf();

  std::vector<engine::SpritePtr> m_backs;
  std::vector<Call> m_calls;
  bool m_dealt = false;
  bool m_distrubuteEndRaised = false;
};

}  // namespace app::rizirave
