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
// sorted face up at 5.25 s, when the table root hears `ownDealEnded` (once per view). Its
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
#include <optional>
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

  // `store`: the visit's state store (it outlives the view).
  PlayerMyUI(MjProxy& store, std::weak_ptr<PlayerMy> seat, std::weak_ptr<SeatPlayLayer> playLayer,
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
  // trusteeship). What differs per tree is the seat's rules (`SeatRules`: the counter, a cut of
  // a hand too full for a draw, the bounce, the filing). `replacement` (a flower's replacement
  // tile) changes nothing here.
  void ui_getTheNewMj(int value, bool replacement = false);
  // Where the tile discarded last stood.
  void setOutMjPositionX(float x) { m_outMjPositionX = x; }
  // The tile at `index` (from 0), already off the view, leaves the hand: the gap closes, and
  // a drawn tile still waiting is filed into sort order.
  void ui_reflash(int index);
  // Files the tile at `position` (from 1; callers pass the hand's length) in front of the tiles
  // of a larger key, quickly; the drawn tile's wait ends there. [hook]
  virtual void ui_MJ_reflash(std::size_t position);
  // The end of a quick filing lets the own seat play, while the clock is at the own seat.
  void allowPlayAfterFiling();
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

  // The flower-count hook, run after every filing and redraw. Its handler draws nothing at
  // this table, so it counts nothing.
  virtual void isKeZiCard() {}

  // --- discards not made by touch --------------------------------------------------------------
  // The server's echo of an own discard not made by touch (trusteeship, replay): the first tile
  // of that value flies to the discard area and leaves the row as after a touch discard.
  // Nothing happens when the hand holds none.
  virtual void ui_playMjAction(int tile);
  // The automatic discard after ting: the drawn tile (else the last tile of that value) is sent
  // and flies to the discard area; the tiles right of it close up. With neither: a log line and
  // nothing sent.
  virtual void ui_autoPlayMj(int tile);
  // Takes entry `position` (from 1) out of the hand; the tiles right of it move one slot left.
  void ui_autoreflash(std::size_t position);
  // The resume's discard after ting: sent, the first tile of that value flies out, and the hand
  // is sorted and redrawn (only that when none is held).
  virtual void ui_playSomeMj(int tile);

  // --- flowers ---------------------------------------------------------------------------------
  // The own head of the flower queue: the flower `flower` (51-58, held) is laid aside and
  // `replacement` drawn in its place (none when 0); the flower flies off in 0.7 s, after which
  // the head leaves the queue and the next head is handled. The store's flower flag is set
  // from its start and cleared when the chain of own flowers ends. A flower that is no flower
  // or is not held is logged and dropped (not held also asks for a resync) and the next head
  // handled; then false.
  virtual bool ui_getHuaMjAction(int flower, int replacement);
  // The flower leaves the hand, the replacement is drawn (drawReplacement) and the flower flies
  // off: fade-in, then shrink, fade and flight together, then flowerPause().
  void ui_buHuaInPlaying(int flower, int replacement);
  // The end of a flower's fly-off.
  void ui_addBuhuaSprite0(int replacement);

  // --- resume and reveal -----------------------------------------------------------------------
  // The resume rebuild: the melds of the resume record, the hand sorted 165 px right per meld
  // with the drawn tile last, then the table root's `ownDealEnded`, whose start of play runs
  // before this returns. A meld of an unknown type or with a value that is no tile is skipped with a
  // log line.
  virtual void ui_recoveryMj();
  // The hand laid open at the end of the round: the close cards in the given order behind the
  // melds, and for the winner the winning tile one slot further at opacity 200. Values that are
  // no tile are skipped.
  virtual void ui_gameEndMingPai(const std::vector<int>& closeCards, int lastCard);

  // --- melds -----------------------------------------------------------------------------------
  // Draws one own meld and records it in the own `Player`'s meld lists. The live caller gives
  // the action and the meld's tiles (the giver and the taken tile then come from the store's
  // action record); the resume adds `recovery`, the giver's user id and the taken tile (an added
  // gang is then drawn and recorded as an exposed one). Meld k (from 1) starts at
  // x 43 + 165 (k - 1); standing tiles at y 70, the taken tile lying across at y 63 at the
  // giver's end (right 2, middle 3, left 4; own or unseated givers count as right); the middle
  // tile of a peng or gang is tagged 150 + its value. Meld tiles are named "meld_<value>".
  virtual void ui_drawActionMj(int type, const std::vector<int>& tiles, bool recovery = false,
                               std::optional<std::int64_t> giver = std::nullopt, int taken = 0);
  void ui_drawActionThree(const std::vector<int>& tiles, int type, std::optional<std::int64_t> giver, int taken);
  void ui_drawActionFour(const std::vector<int>& tiles, int type, std::optional<std::int64_t> giver);
  void ui_drawActionThreeGang(int value, int type);
  // Where a chi's taken tile lies: 4 the run's first tile, 3 its second, 2 otherwise.
  static int getChiActionIndex(const std::vector<int>& run, int taken);
  struct ThreeMeld {
    int mj;           // the meld's first tile
    int playerIndex;  // where its lying tile is (2 right, 3 middle, 4 left)
  };
  void setActionThreeArray(ThreeMeld meld) { _actionThreeArray.push_back(meld); }
  const std::vector<ThreeMeld>& getActionThreeArray() const { return _actionThreeArray; }
  // The flower-count hook of a meld; its handler draws nothing at this table.
  virtual void ui_actionAddflow(int /*type*/, int /*value*/) {}

  static constexpr int kMiddleTag = 150;
  static constexpr const char* kMeldPrefix = "meld_";
  static constexpr const char* kRevealPrefix = "reveal_";
  static constexpr const char* kFlowerPrefix = "flower_";
  static constexpr double kFlowerFadeIn = 0.1;
  static constexpr double kFlowerShrink = 0.3;
  static constexpr double kFlowerFlight = 0.6;

  // --- state (read by the controller, the play layer and tests) -------------------------------
  std::vector<MjPtr> m_arrHuaPai;     // flowers on their way out
  std::vector<MjPtr> m_arrNoOrderMj;  // the deal order
  MjPtr m_newMj;                      // the drawn tile while it waits at the end of the row
  float m_outMjPositionX = 0;
  float m_newPaiMovePositionX = 0;
  int m_newPaiIndex = -1;
  std::vector<int> _flower;              // the own flowers of this hand (after a resume: from the record)
  std::vector<ThreeMeld> _actionThreeArray;

  bool hasRaisedDistrubuteEnd() const { return m_distrubuteEndRaised; }

 protected:
  // [hooks] The deal's last step: how far the banker's 14th tile moves right, and how long
  // after the sorted hand the deal's end is raised.
  virtual float dealDrawnTileShift() const { return 20; }
  virtual double dealEndEventDelay() const { return 0; }
  // [hook] The order of a redraw, after the sort: a resume keeps the drawn tile last, any
  // other redraw ends its wait.
  virtual void orderForRedraw(std::vector<MjPtr>& hand, bool resume);
  // [hook] Whether the resume counts the own three- and four-tile melds beside the meld and
  // gang counts.
  virtual bool countsMeldSizes() const { return true; }
  // [hook] Where a chi's taken tile lies (4 the run's first tile, 3 its second, 2 its last), or
  // none to place it by the giver's seat. `live`: a meld just made (the store's action record
  // names the run and the taken tile); else a resume's, with `taken` 0 when not known.
  virtual std::optional<int> chiLyingPlace(const std::vector<int>& run, int taken, bool live) const;
  // [hooks] The flower's flight: how long it takes and how long it then stays before its end;
  // where it starts (`heldX` the x of the flower's tile in the row, when it was there).
  virtual double flowerFlight() const { return kFlowerFlight; }
  virtual double flowerPause() const { return 0; }
  virtual float flowerStartX(std::optional<float> heldX) const;
  // [hook] The flower's replacement joins the hand (`place`, from 1, where the flower stood;
  // 0 when it was not held): here at once, after the drawn tile waiting is filed.
  virtual void drawReplacement(int replacement, std::size_t place);
  // [hook] The end of an own flower (flown off, or dropped): the head leaves the flower queue
  // and the chain of own flowers goes on or ends.
  virtual void finishFlower();

  // The own record and hand, or null (with a log line and a resync asked) when there is none.
  Player* ownPlayer(std::string_view step);
  // Logs and asks the table for a resync.
  void askResume(std::string_view why);
  // Whether the hand already holds a turn's tiles (its draw taken): melds and flowers counted.
  static bool holdsFullHand(const Player& own);
  // Marks a tile of the wild tile's value.
  void markIfLaizi(Mj& tile) const;
  // The row's slot i (from 0) with `melds` melds before it.
  static float slotX(std::size_t i, int melds);
  std::weak_ptr<PlayerMyUI> weakSelf();
  // Moves the tiles [from, to) of the hand one slot by `direction` (-1 left, +1 right).
  static void shiftTiles(const std::vector<MjPtr>& hand, std::size_t from, std::size_t to, int direction);
  bool isAutoPlay() const;
  void raiseDistrubuteEnd();
  // An own discard not made by touch lands from the tile's point (the table root's putDownMj).
  void putDown(const engine::Node& tile, int value);

  MjProxy* m_store;
  std::weak_ptr<PlayerMy> m_seat;
  std::weak_ptr<SeatPlayLayer> m_playLayer;
  std::weak_ptr<SeatTableRoot> m_table;

 private:
  void landRound(int round, std::size_t first, std::size_t last);
  void turnHandDown(std::size_t count);
  void layDealtHand(std::size_t count);

  // The provider index of a seat (own and unseated givers count as right).
  static int providerOf(int seat);
  // Adds a meld tile at its left edge (`x`, `y` its vertical centre).
  MjPtr addMeldTile(int value, int kind, float x, float y, int z);
  void recordMeld(const std::vector<int>& tiles, int type, std::optional<std::int64_t> giver);

  std::vector<engine::SpritePtr> m_backs;
  bool m_dealt = false;
  bool m_distrubuteEndRaised = false;
};

}  // namespace app::rizirave
