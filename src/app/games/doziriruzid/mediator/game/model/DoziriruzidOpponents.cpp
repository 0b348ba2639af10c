/*
 * Fixes the meld offsets of the right and left seats and joins them with the table's switches into
 * one rules object. That object is built on the first call and points at the two tables, which
 * live as long as the program.
 */
#include "app/games/doziriruzid/mediator/game/model/DoziriruzidOpponents.h"

namespace app::doziriruzid {

namespace {

using engine::Vec2;
using rizirave::OpponentMeldRows;

// The number after the three vectors is the index of the one set 8 off the line: row 0 shifts the
// first, row 2 the third.
const OpponentMeldRows kRightRows{{
    {1, {Vec2(8, -13), Vec2(0, 21), Vec2(0, 52)}, 0, {-30, -13}, 0, {-30, -13}, 0},
    {4, {Vec2(0, -20), Vec2(8, 21), Vec2(0, 54)}, 1, {-30, 46}, 0, {-30, 46}, -1},
    {3, {Vec2(0, -18), Vec2(0, 13), Vec2(8, 52)}, 2, {-30, 52}, -1, {-30, 52}, -1},
}};

const OpponentMeldRows kLeftRows{{
    {3, {Vec2(-7, 10), Vec2(0, -30), Vec2(0, -61)}, 0, {31, 10}, 0, {31, 10}, 0},
    {2, {Vec2(0, 10), Vec2(-7, -21), Vec2(0, -60)}, 1, {31, -21}, 1, {31, -21}, 1},
    {1, {Vec2(0, 9), Vec2(0, -22), Vec2(-7, -53)}, 2, {31, -53}, 1, {31, -53}, 1},
}};

}  // namespace

const rizirave::OpponentRules& opponentRules() {
  static const rizirave::OpponentRules kRules{
      .leftDealsByFirstPlay = true,
      .rightRebuildZ = -1,
      .chiAtUpperHand = true,
      .replay = false,
      .rightRows = &kRightRows,
      .otherRows = nullptr,
      .leftRows = &kLeftRows,
  };
  return kRules;
}

}  // namespace app::doziriruzid
