#pragma once
// An opponent seat (right, opposite or left): the hidden hand of backs, its deal and draws, the
// enlarged discard handed to the discard area, the melds with the claimed tile lying across and
// their records in the seat's `Player`, the rebuild from a snapshot, the voices, sounds and clips
// of the seat's actions, its flowers, the reveal at the hand's end and, during a replay, the hand
// face up and in step.
//
// One class for the three seats: what differs between them is data (OpponentSeatTable), and
// what a table's rules change is data too (OpponentRules). PlayerRight, PlayerOther and
// PlayerLeft are its three configurations.
//
// It answers the opponent side of the seat protocol (OtherSeat, PlayerSeat.h). The play layer
// makes the three seats for every hand and every snapshot through `makeOtherSeat` (OtherSeats.cpp;
// the changzhou tree's `doziriruzid::makeOtherSeat` passes its rules), which hands each the table
// root it calls (never looked for up the parent chain); the layer adds it at its origin at z 0,
// so the seat draws in table coordinates.
//
// Records: an action operation takes its record as an argument (the xuzhou table passes the
// store's `_actionData`, the changzhou table its queued record); a flower, a win's provider and
// a meld's fallback giver are read from it.
//
// Tiles from messages are checked (11-19, 21-29, 31-39, 41-47, 51-58) before a widget is made:
// a bad one is skipped with a log line. A live meld whose list is empty or holds a bad tile is
// not drawn; outside a replay the seat then asks the table for a resync (the counters have
// moved). A snapshot's meld of an unknown type, or whose run leaves the tiles, is skipped with a
// log line; at most four melds and fourteen backs are rebuilt.
//
// Timed steps (the deal's flights, the enlarged discard's hand-off and removal, the opposite
// seat's falling draw) are actions on the seat's own nodes and end with them.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/games/rizirave/mediator/game/model/OpponentRules.h"
#include "app/games/rizirave/mediator/game/model/OpponentSeatTable.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace app::rizirave {

class Player;

class PlayerOpponent : public engine::Node, public OtherSeat {
 public:
  static constexpr int kShowZ = 100;
  static constexpr int kMeldTagBase = 150;
  static constexpr std::size_t kMaxMelds = 4;
  static constexpr int kMaxHidden = 14;
  static constexpr double kPutDownDelay = 0.2;
  static constexpr double kShowLinger = 1.0;
  static constexpr double kBatchLand = 0.1;
  static constexpr double kBatchWait = 0.45;
  static constexpr double kDrawFall = 0.2;
  static constexpr std::uint8_t kDrawnOpacity = 200;
  static constexpr const char* kShowPicture = "games/common/mj/games/bg_big_out_poker.png";
  // Node names, for the dump and the tests.
  static constexpr const char* kBackName = "hand_back";
  static constexpr const char* kStackName = "deal_stack";
  static constexpr const char* kShowName = "big_out";
  static constexpr const char* kRevealName = "ming";
  static constexpr const char* kWinningName = "ming_last";
  // A concealed gang's backs, and its tile on the middle one; other meld tiles are named by
  // their place, "meld_1" to "meld_3", the fourth tile of a gang "meld_4".
  static constexpr const char* kGangBackName = "meld_back";
  static constexpr const char* kGangFaceName = "meld_face";

  // One three-tile base drawn (and, on the left seat, one concealed gang): its first tile, the
  // provider index it was drawn for (0 for a concealed gang) and, on the left seat, its z base
  // (elsewhere the melds less the gangs).
  struct ThreeEntry {
    int mj = 0;
    int playerIndex = 0;
    int actionTimes = 0;
  };

  // `store`: the visit's state store (it outlives the seat).
  PlayerOpponent(MjProxy& store, const OpponentSeatTable& table, const OpponentRules& rules,
                 std::weak_ptr<SeatTableRoot> root);
  const char* getTypeName() const override { return m_table.typeName; }

  int seat() const { return m_table.seat; }
  const OpponentSeatTable& seatTable() const { return m_table; }
  const OpponentRules& rules() const { return m_rules; }

  // --- deal and draw ---------------------------------------------------------------------------
  // The deal: four batches of backs flying in from the wall, 0.8 s apart.
  engine::Node& seatNode() override { return *this; }
  void distrMj() override;
  void distrMjAction(int batch);
  // A tile from the wall (the value is not shown): the wall counter, then one more back.
  void getTheNewMj(int card) override;

  // --- discard, rebuild after a meld, reveal ---------------------------------------------------
  void playMj(int value) override;
  void putDownMjAction();
  void refreshMj(int actionId);
  void gameEndMingPai(const std::vector<int>& closeCards, int lastCard) override;

  // --- snapshot --------------------------------------------------------------------------------
  void recoveryMj() override;

  // --- actions ---------------------------------------------------------------------------------
  void handleOtherAction(const ActionData& record) override;
  // The seat's whole flower list into its display, and one tile off the wall counter.
  void showBuHua(const std::vector<int>& flowers);

  // --- melds -------------------------------------------------------------------------------------
  // Draws one meld of `type` (1-5) and writes its record; false (nothing drawn or written) for an
  // empty list or one holding a bad tile. `recovery`: from a snapshot (an added gang is drawn and
  // recorded as an exposed one). `giver`: the user whose tile was claimed; without one the
  // record's `lastPlayUserId`. `taken`: a chi's claimed tile, 0 for none.
  bool drawActionMajiang(const ActionData& record, int type, const std::vector<int>& tiles, bool recovery = false,
                         std::optional<std::int64_t> giver = std::nullopt, int taken = 0);
  int getChiActionIndex(const std::vector<int>& tiles, int taken) const;
  const std::vector<ThreeEntry>& getActionThreeArray() const { return _actionThreeArray; }

  // --- replay ------------------------------------------------------------------------------------
  // The hand face up from the recorded start (sorted, wild tiles marked); without a list the
  // hand stays and a line is logged.
  void gameVideoMingPai(const std::vector<int>* closeCards, int lastCard);
  void gameVideoMingPai(const std::vector<int>& closeCards, int lastCard) override {
    gameVideoMingPai(&closeCards, lastCard);
  }
  void videoGetTheNewMj(int card) override;
  void videoPlayMj(int card);
  void handleVideoOtherAction(const ActionData& record);
  void reSortMjListPosition();
  void resetCardPosition();
  void removeActionCard(const ActionData& record);
  // Takes the first tile of that value out of the face-up hand; false when it holds none.
  bool removeOneMjFromHand(int card);
  // Whether the hand shows faces (after the replay's face-up deal) rather than backs.
  bool isFaceUp() const { return m_faceUp; }

  // --- state -----------------------------------------------------------------------------------
  // The hand in order, the first next to the melds: backs (sprites) or, face up, tiles.
  std::vector<engine::NodePtr> m_arrMj;
  engine::SpritePtr m_showMjBg;
  int m_playMj = 0;
  // The flowers this seat replaced (after a snapshot, starting with the snapshot's).
  std::vector<int> m_flowers;

  // The tile value a hand node shows; 0 for a back.
  static int valueOf(const engine::Node& node);

 private:
  Player* player() const;
  std::int64_t userId() const;
  bool isPlayingVideo() const;
  void askResume(const char* why) const;
  void refreshWallCount() const;

  // The point `along` the seat's line.
  engine::Vec2 at(float along) const;
  float alongOf(const engine::Node& node) const;
  engine::SpritePtr makeBack() const;
  engine::NodePtr makeFaceTile(int value) const;      // upright meld / face-up hand tile
  engine::NodePtr makeSidewaysTile(int value) const;  // a meld's claimed tile
  void clearHand();
  // Pulls a last tile that stands apart back to one pitch beyond its neighbour.
  void closeGap();
  void landBatch(int batch, int first, int last, int count);
  void showEnlarged(int value);
  void placeHand(int count, float start, float lead, int meldCount, float zShift);

  // Meld parts.
  int providerIndex(const ActionData& record, int type, const std::vector<int>& tiles,
                    std::optional<std::int64_t> giver, int taken) const;
  engine::Vec2 meldBase(int meldNumber) const;
  void drawActionThree(const ActionData& record, const std::vector<int>& tiles, int type,
                       std::optional<std::int64_t> giver, int taken);
  void drawActionFour(const ActionData& record, const std::vector<int>& tiles, int type,
                      std::optional<std::int64_t> giver);
  void drawActionThreeGang(int tile);
  void drawAddedGang(int tile);
  const ThreeEntry* newestEntry(int tile) const;
  void addMeldTile(const engine::NodePtr& tile, const char* name, engine::Vec2 position, int z, int tag = -1);
  // The live reaction of one action, with or without the replay's hand update.
  void react(const ActionData& record, bool faceUpHand);
  void meldAction(const ActionData& record, bool faceUpHand);
  void updateFaceUpHand(const ActionData& record);

  MjProxy* m_store;
  const OpponentSeatTable& m_table;
  const OpponentRules& m_rules;
  std::weak_ptr<SeatTableRoot> m_root;
  std::vector<ThreeEntry> _actionThreeArray;
  bool m_faceUp = false;
};

}  // namespace app::rizirave
