#pragma once
// What the game being played changes in the friend-room hand result (FriendOverView), as data:
// each game's loader installs its own record at every entry; none installed, `none()`.
namespace app {

struct HandResultRules {
  // The scoring text in its older form (see FriendOverView::scoringText).
  bool olderScoringText = false;
  // The rule line ends in " 胡牌加<ji>底" when the room gives `ji`.
  bool ruleLineWithJi = false;
  // The wild tile's label text; null keeps the layout's.
  const char* wildLabel = nullptr;
  // The rows show the seat's pao bets (one or two "zuizi" marks).
  bool paoMarks = false;

  static const HandResultRules& none();
  static const HandResultRules& current();
  static void setCurrent(const HandResultRules* rules);
};

}  // namespace app
