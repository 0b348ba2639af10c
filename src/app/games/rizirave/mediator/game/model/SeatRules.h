#pragma once
// What the own seat's shared classes do differently per tree, as data: one record per tree,
// installed by the game's loader at every entry (none installed: the rizirave tree's). Every
// part of the own seat reads it here, so a tree that plays its own seat by other rules adds a
// record, never a copied class.
#include <cstddef>

namespace app::rizirave {

// After ting, a pass whose first offer is a concealed or added gang: the "rizirave" table has
// the own seat discard the drawn tile instead and sends nothing; the "doziriruzid" table sends
// the pass (5 or 4, 0, tile).
enum class TingGangPass { discard, send };

struct SeatRules {
  TingGangPass tingGangPass = TingGangPass::discard;
  // A draw into a hand already holding more tiles than this cuts the hand to this many first
  // (the cut tiles leave the view and the table is asked for a resync); 0: no cut. A hand holds
  // at most 13 before a draw only where a flower never waits in it for its replacement.
  std::size_t handLimitBeforeDraw = 0;
  // The drawn tile bounces into its place while it fades in (it fades in only otherwise).
  bool drawnTileBounces = false;
  // A tile drawn right behind a flower still in the row is filed at once (outside trusteeship).
  bool filesDrawBehindFlower = true;
  // An own draw lowers the wall counter a flower's replacement lowers, not the draw counter.
  bool drawCountsAsReplacement = false;

  // The rizirave tree's record.
  static const SeatRules& rizirave();
  // The record of the game being played.
  static const SeatRules& current();
  static void setCurrent(const SeatRules* rules);
};

}  // namespace app::rizirave
