/*
 * Describes the three opponent seats as constant data, so that one piece of seat code can lay out
 * any of them. `alongY` and `dir` give the direction of a hand: the right seat runs up (true, 1),
 * the opposite one left (false, -1) and the left one down (true, -1). Positions that depend on the
 * screen are functions taking a Define, so they are worked out when asked for and not when the
 * tables are built. Code picks a table by seat number through `ofSeat`, then a meld row by
 * provider through `row`.
 */
#include "app/games/rizirave/mediator/game/model/OpponentSeatTable.h"

#include "app/games/common/mj/LaiziMark.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/MjSide.h"

namespace app::rizirave {

namespace {

using engine::Vec2;
using MeldZ = OpponentSeatTable::MeldZ;
using Stack = OpponentSeatTable::Stack;

// The right seat: a column at W - 175 going up from its melds at the bottom.
const OpponentSeatTable kRight{
    .seat = Define::site_right,
    .typeName = "PlayerRight",
    .sideName = "右家",
    .alongY = true,
    .dir = 1,
    .fixed = [](const Define& d) { return d.g_right_pai_x; },
    .dealStart = [](const Define& d) { return d.g_right_pai_start_y; },
    .meldStart = [](const Define& d) { return d.g_right_action_pai_start_y; },
    .resumeFromDealStart = true,
    .pitch = Define::g_side_pai_height,
    .facePitch = Define::g_side_end_ming_pai_height,
    .backScale = Define::majiang_shoupai_zuoyou_scale,
    .backFrame = "#right_poker.png",
    .stackFrame = "#right_gang_poker.png",
    .stack = Stack::Up,
    .stackStep = 108,
    .drawnGap = 5,
    .drawnDrop = 0,
    .fallingHandZ = true,
    .replayZStep = -1,
    .meldSpace = Define::g_right_gang_pai_space,
    .rebuildLead = 25,
    .faceLead = 25,
    .showSpot = [](const Define& d) { return Vec2(d.g_right_show_pai_x, Define::g_right_show_pai_y); },
    .showAnchor = {0.5f, 0},
    .winPoint = [](const Define& d) { return Vec2(d.mj_rightCards_position_x - 10, d.visibleHeight / 2); },
    .tileSide = MjSide::e_side_right,
    .meldPitch = Define::g_right_peng_pai_space,
    .meldAnchor = {0, -0.5f},
    .gangBackAnchor = {0.5f, 0},
    .meldZ = MeldZ::Falling,
    .rows = {{
        {1, {Vec2(8, -11), Vec2(0, 23), Vec2(0, 54)}, 0, {-30, -11}, 0, {-30, -12}, 0},
        {4, {Vec2(0, -20), Vec2(8, 21), Vec2(0, 54)}, 1, {-30, 46}, 0, {-30, 21}, -1},
        {3, {Vec2(0, -18), Vec2(0, 13), Vec2(8, 52)}, 2, {-30, 52}, -1, {-30, 47}, -1},
    }},
    .chiIndex = {1, 4, 3},
    .chiMiss = 1,
    .upperHand = 1,
    .gangBacks = {Vec2(0, -10), Vec2(0, 14), Vec2(0, 38)},
    .gangBackZ = {3, 2, 1},
    .gangFaceLift = 8,
    .gangFaceZ = 3,
    .laiziMark = kLaiziMarkSide,
};

// The opposite seat: a row at H - 80 going left from its melds at W - 390.
const OpponentSeatTable kOther{
    .seat = Define::site_other,
    .typeName = "PlayerOther",
    .sideName = "对家",
    .alongY = false,
    .dir = -1,
    .fixed = [](const Define& d) { return d.g_other_pai_y; },
    .dealStart = [](const Define& d) { return d.g_other_pai_start_x; },
    .meldStart = [](const Define& d) { return d.g_other_pai_start_x; },
    .resumeFromDealStart = false,
    .pitch = Define::g_other_pai_width,
    .facePitch = Define::g_other_pai_width,
    .backScale = 1,
    .backFrame = "#other_poker.png",
    .stackFrame = "#other_gang_poker.png",
    .stack = Stack::Left,
    .stackStep = 0,
    .drawnGap = 10,
    .drawnDrop = 50,
    .fallingHandZ = false,
    .replayZStep = 0,
    .meldSpace = Define::g_other_pai_peng_space,
    .rebuildLead = 15,
    .faceLead = 19,
    .showSpot = [](const Define& d) { return Vec2(353, d.g_other_show_pai_y); },
    .showAnchor = {0.5f, 0.5f},
    .winPoint = [](const Define& d) { return Vec2(d.visibleWidth / 2, d.mj_otherCards_postion_y - 10); },
    .tileSide = 0,
    .meldPitch = Define::g_other_pai_peng_space,
    .meldAnchor = {0.5f, 0},
    .gangBackAnchor = {1, 0.5f},
    .meldZ = MeldZ::Flat,
    .rows = {{
        {2, {Vec2(9, 9), Vec2(-33, 0), Vec2(-71, 0)}, 0, {9, -15}, 3, {9, -15}, 3},
        {1, {Vec2(11, 0), Vec2(-27, 9), Vec2(-70, 0)}, 1, {-27, -17}, 3, {-27, -17}, 3},
        {4, {Vec2(9, 0), Vec2(-29, 0), Vec2(-66, 9)}, 2, {-66, -15}, 3, {-66, -15}, 3},
    }},
    .chiIndex = {2, 1, 4},
    .chiMiss = 2,
    .upperHand = 2,
    .gangBacks = {Vec2(10, 0), Vec2(-28, 0), Vec2(-66, 0)},
    .gangBackZ = {0, 0, 0},
    .gangFaceLift = 10,
    .gangFaceZ = 3,
    .laiziMark = kLaiziMarkOther,
};

// The left seat: a column at x 192 going down from its melds at the top.
const OpponentSeatTable kLeft{
    .seat = Define::site_left,
    .typeName = "PlayerLeft",
    .sideName = "左家",
    .alongY = true,
    .dir = -1,
    .fixed = [](const Define&) { return Define::g_left_pai_x; },
    .dealStart = [](const Define& d) { return d.g_left_pai_start_y; },
    .meldStart = [](const Define& d) { return d.g_left_pai_action_start_y; },
    .resumeFromDealStart = true,
    .pitch = Define::g_side_pai_height,
    .facePitch = Define::g_side_end_ming_pai_height,
    .backScale = Define::majiang_shoupai_zuoyou_scale,
    .backFrame = "#left_poker.png",
    .stackFrame = "#left_gang_poker.png",
    .stack = Stack::Down,
    .stackStep = 96,
    .drawnGap = 5,
    .drawnDrop = 0,
    .fallingHandZ = false,
    .replayZStep = 1,
    .meldSpace = Define::g_side_gang_pai_space,
    .rebuildLead = 41,
    .faceLead = 41,
    .showSpot = [](const Define&) { return Vec2(Define::g_left_show_pai_x, Define::g_left_show_pai_y); },
    .showAnchor = {0.5f, 0},
    .winPoint = [](const Define& d) { return Vec2(d.mj_leftCards_position_x - 10, d.visibleHeight / 2); },
    .tileSide = MjSide::e_side_left,
    .meldPitch = Define::g_side_peng_pai_space,
    .meldAnchor = {0, 0.5f},
    .gangBackAnchor = {0.5f, 1},
    .meldZ = MeldZ::Base,
    .rows = {{
        {3, {Vec2(-7, 10), Vec2(0, -30), Vec2(0, -61)}, 0, {31, 10}, 0, {31, 10}, 0},
        {2, {Vec2(0, 10), Vec2(-7, -21), Vec2(0, -60)}, 1, {31, -21}, 1, {31, -21}, 1},
        {1, {Vec2(0, 10), Vec2(0, -21), Vec2(-7, -52)}, 2, {31, -52}, 1, {31, -52}, 1},
    }},
    .chiIndex = {3, 2, 1},
    .chiMiss = 2,
    .upperHand = 3,
    .gangBacks = {Vec2(0, 10), Vec2(0, -14), Vec2(0, -38)},
    .gangBackZ = {0, 1, 2},
    .gangFaceLift = 8,
    .gangFaceZ = 3,
    .laiziMark = kLaiziMarkSide,
};

}  // namespace

// Finds the meld layout for the seat that provided the tile. The rows come in as `from` and the
// table's own `rows` is not read, because the rules may put other rows in its place; pass what
// OpponentRules::rowsOf returns for this table. The first match wins, and the result is a
// reference into `from`, which therefore has to live as long as the row is used, so don't pass a
// temporary.
const OpponentMeldRow& OpponentSeatTable::row(int provider, const OpponentMeldRows& from) const {
  for (const OpponentMeldRow& r : from) {
    if (r.provider == provider) return r;
  }
  // A provider without a row falls back to the row of provider 1. Each built-in table leaves out
  // its own seat's number: the opposite seat has rows for 2, 1 and 4, so provider 3 misses in the
  // first loop and gets the second row, whose lying-tile index is 1. For the right seat the same
  // fallback gives the first row, for the left seat the last.
  for (const OpponentMeldRow& r : from) {
    if (r.provider == 1) return r;
  }
  // Reached only when `from` has no row for provider 1 either. The three tables above all have
  // one, so this serves replacement rows set by the rules; `from` must hold at least one row.
  return from[0];
}

// The tables are constants that last for the whole program, so callers may keep these references
// or compare their addresses.
const OpponentSeatTable& OpponentSeatTable::right() { return kRight; }
const OpponentSeatTable& OpponentSeatTable::other() { return kOther; }
const OpponentSeatTable& OpponentSeatTable::left() { return kLeft; }

// Maps a seat number to the same objects that right(), other() and left() return, so a table found
// here and one fetched by name have equal addresses. The caller gets a pointer because not every
// number has a table.
const OpponentSeatTable* OpponentSeatTable::ofSeat(int seat) {
  switch (seat) {
    case Define::site_right: return &kRight;
    case Define::site_other: return &kOther;
    case Define::site_left: return &kLeft;
    // The own seat and unknown numbers have no table here, so callers must check for null before
    // using the result.
    default: return nullptr;
  }
}

}  // namespace app::rizirave
