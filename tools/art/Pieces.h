#pragma once
// Pieces drawn alike by several groups.
#include "art/Canvas.h"

namespace art::pieces {

// A settings switch's track, 120 x 52, without its knob: on, green with "开" on the left; off,
// grey with "关" on the right. The knob (radius 19) belongs on the free end, centred at x 94 on
// and x 26 off, y 24.
Canvas switchTrack(bool on);

// The table's diamond lattice: lines `step` px apart along both diagonals, each `halfWidth` px to
// either side of its centre line.
Shape lattice(float step, float halfWidth);

}  // namespace art::pieces
