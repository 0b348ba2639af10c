#pragma once
// What the game being played changes in the one table, as data. The table's code asks this
// record and never the game id: each game's loader installs its own record at every entry (the
// rizirave loader the xuzhou rules, the rerovazizid loader the hongzhong rules, the doziriruzid
// loader the changzhou rules), so a game's knowledge stays in its own folder. A table made
// without a loader (a test's) plays by `none()`, the rules of a game that has none of these.
namespace app::rizirave {

// The background layer's wall counters: the remaining-tiles label (`refreshRemainPaiCount`) and
// the bare count (`refreshRemainBareCount`).
enum class WallCounter { none, remain, bare };

// The label pictures of the wild-tile reveal, by what they read.
enum class RevealLabel { fanpai, fanzi, laizi };

struct TableRules {
  // The counter a tile drawn from the wall lowers, and the one a flower's replacement lowers.
  WallCounter drawCounter = WallCounter::bare;
  WallCounter flowerCounter = WallCounter::none;
  // The white dragon (47) stands in for the wild tile's value: it sorts as the wild tile, a chi
  // run counts it so, and a chi record keeps it where the wild tile's value would be.
  bool whiteStandsInForWild = false;
  // The "xz_" voice rows, the voice folder "rizirave" and the picks that use those rows.
  bool xzVoices = false;
  // A kong rolls two dice for show.
  bool kongRollsDice = false;
  // An own win holding "跑配" gets the winning-hand show.
  bool paoPeiShow = false;
  // The own detail panel of the result dialog lists the items in the long form
  // (XZGameDetailPanel).
  bool longDetailLines = false;
  // The detail lines leave a self-drawn win's item out, value and all (told elsewhere).
  bool detailDropsSelfDrawn = false;
  // The result dialog shows the winner's flowers under the winning hand.
  bool winnerFlowersOnResult = false;
  // The wild-tile reveal shows the indicator (the tile before the wild tile), and its label.
  bool revealsIndicator = false;
  RevealLabel revealLabel = RevealLabel::laizi;

  static const TableRules& none();
  // The record installed for the game being played; `none()` when no loader installed one.
  static const TableRules& current();
  static void setCurrent(const TableRules* rules);
};

}  // namespace app::rizirave
