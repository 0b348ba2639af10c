#pragma once
// What the own seat's shared classes do differently per tree, as data: one record per tree,
// chosen at the table's entry by the game id. Every part of the own seat reads it here, so a
// tree that plays its own seat by other rules adds a record, never a copied class.
namespace app::rizirave {

// After ting, a pass whose first offer is a concealed or added gang: the "rizirave" table has
// the own seat discard the drawn tile instead and sends nothing; the "doziriruzid" table sends
// the pass (5 or 4, 0, tile).
enum class TingGangPass { discard, send };

struct SeatRules {
  TingGangPass tingGangPass = TingGangPass::discard;

  // The record of the game id (the xuzhou one for any id without its own).
  static const SeatRules& forGame(int gameId);
  // The record of the game being played (the configured game id).
  static const SeatRules& current();
};

}  // namespace app::rizirave
