#pragma once
// Where and how one opponent seat draws: the geometry of the right (2), opposite (3) and left
// (4) seats as data, read by the one opponent seat class (PlayerOpponent). Nothing here acts.
//
// Every hand, meld and reveal position is a point on the seat's line: the side seats' hands run
// along a column (x fixed, "along" is y), the opposite seat's along a row (y fixed, "along" is
// x). `dir` is the way the hand grows away from its melds: +1 up (right), -1 down (left) and
// -1 leftwards (opposite). Positions that follow the visible size are read from `Define` when
// used, through the functions of the table, so a table built at load time serves every entry.
//
// Meld rows give, for a provider index p (which place of the meld lies across), the offsets of
// the three places, the exposed gang's fourth tile and a live added gang's fourth tile from the
// meld's base point: (X, S + D) on the right seat, (X, S - D) on the left and (X - D, Y) on the
// opposite seat, D being the meld pitch times (meld number - 1). How the `z` values read depends
// on the seat's `meldZ` (see MeldZ).
#include <array>

#include "engine/core/Geometry.h"

namespace app::rizirave {

struct Define;

struct OpponentMeldRow {
  int provider;
  std::array<engine::Vec2, 3> places;
  int sideways;  // the place (0-2) that lies across
  engine::Vec2 fourth;
  int fourthZ;
  engine::Vec2 addedFourth;
  int addedZ;
};
using OpponentMeldRows = std::array<OpponentMeldRow, 3>;

struct OpponentSeatTable {
  // How the seat's meld tiles are stacked:
  //   Base     places B, B + 1, B + 2 with B = 2 + 3 (melds + gangs); a fourth tile at B + z
  //   Falling  places 16 - 3a, 15 - 3a, 14 - 3a (a = melds); a fourth tile at place 2's z + z
  //   Flat     every place at 0, a fourth tile at z as it stands
  enum class MeldZ { Base, Falling, Flat };
  // The flying stack of a deal batch: a column going up, a row going left, a column going down.
  enum class Stack { Up, Left, Down };

  int seat;
  const char* typeName;  // "PlayerRight"
  const char* sideName;  // the seat as the resume's log lines name it ("右家")

  // --- the hand line ---------------------------------------------------------------------------
  bool alongY;
  float dir;
  float (*fixed)(const Define&);      // x of a column, y of the row
  float (*dealStart)(const Define&);  // the first dealt back
  float (*meldStart)(const Define&);  // the start of the meld strip
  bool resumeFromDealStart;           // a resumed hand of 13 or more starts where the deal does
  float pitch;                        // backs
  float facePitch;                    // face-up tiles (reveal, replay)
  float backScale;
  const char* backFrame;
  const char* stackFrame;
  Stack stack;
  float stackStep;  // along the line per batch; 0: four widths of the stack's frame
  float drawnGap;   // a drawn back stands one pitch and this much beyond the last
  float drawnDrop;  // and falls in from this far above the row
  bool fallingHandZ;  // lower backs in front: z counts down along the hand
  int replayZStep;    // z of face-up tile j is j times this; 0: left as added
  float meldSpace;    // the hand's offset per meld
  float rebuildLead;  // and its lead after a meld's rebuild
  float faceLead;     // and after a resume, in the reveal
  engine::Vec2 (*showSpot)(const Define&);  // the enlarged discard
  engine::Vec2 showAnchor;
  engine::Vec2 (*winPoint)(const Define&);

  // --- melds -------------------------------------------------------------------------------------
  int tileSide;  // MjSide's side on the side seats; 0: the opposite seat's Mj
  float meldPitch;
  engine::Vec2 meldAnchor;
  engine::Vec2 gangBackAnchor;
  MeldZ meldZ;
  OpponentMeldRows rows;
  std::array<int, 3> chiIndex;  // a chi's provider by the taken tile's place
  int chiMiss;                  // and when no place holds it
  int upperHand;                // the seat that plays just before
  std::array<engine::Vec2, 3> gangBacks;
  std::array<int, 3> gangBackZ;  // on Base seats added to B
  float gangFaceLift;
  int gangFaceZ;  // on Base seats added to B
  const char* laiziMark;

  // The row of a provider index (1 stands for every index without a row).
  const OpponentMeldRow& row(int provider, const OpponentMeldRows& rows) const;

  static const OpponentSeatTable& right();
  static const OpponentSeatTable& other();
  static const OpponentSeatTable& left();
  // The table of seat 2, 3 or 4; null for any other.
  static const OpponentSeatTable* ofSeat(int seat);
};

}  // namespace app::rizirave
