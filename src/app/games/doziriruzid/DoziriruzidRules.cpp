#include "app/games/doziriruzid/DoziriruzidRules.h"

namespace app::doziriruzid {

using rizirave::WallCounter;

const rizirave::TableRules& tableRules() {
  static const rizirave::TableRules rules = [] {
    rizirave::TableRules r;
    // Draws and flowers' replacements both lower the bare count.
    r.drawCounter = WallCounter::bare;
    r.flowerCounter = WallCounter::bare;
    r.detailDropsSelfDrawn = true;
    r.winnerFlowersOnResult = true;
    r.revealLabel = rizirave::RevealLabel::fanzi;
    return r;
  }();
  return rules;
}

const rizirave::SeatRules& seatRules() {
  static const rizirave::SeatRules rules = [] {
    rizirave::SeatRules r;
    r.tingGangPass = rizirave::TingGangPass::send;
    // A flower leaves the row before its replacement comes, so 13 is the most a hand holds.
    r.handLimitBeforeDraw = 13;
    r.drawnTileBounces = true;
    r.filesDrawBehindFlower = false;
    r.drawCountsAsReplacement = true;
    return r;
  }();
  return rules;
}

const HandResultRules& handResultRules() {
  static const HandResultRules rules{true, true, "原子:", false};
  return rules;
}

}  // namespace app::doziriruzid
