#pragma once
// The changzhou own hand view: the xuzhou one (rizirave::PlayerMyUI) with these changes:
//   - the banker's 14th tile moves 15 px right at the deal's lay-out, and the deal's end is
//     raised 0.2 s after it;
//   - a draw (`ui_drawNewMj`) right after a flower's show (the queue's tag "flower") first
//     files the drawn tile still waiting and adds the new one 0.3 s later; by the tree's seat
//     rules (doziriruzid::seatRules()) the new tile fades in from opacity 200 and bounces into
//     its place in 0.2 s, the wall counter is the one a flower's replacement lowers, and a hand
//     already 14 tiles or more is cut to 13 first (the cut tiles leave the view, and the table
//     is asked for a resync);
//   - the quick filing flies a copy of the drawn tile up, across and down into its sorted
//     slot while the row stands sorted at once; the filed tile is no longer the drawn tile;
//   - a redraw, also at a resume, lays every tile in sort order (no tile waits as drawn);
//   - the resume counts melds and gangs only;
//   - a chi lies across at its first tile whoever gave it (a resumed chi without its taken
//     tile by its giver);
//   - a flower leaves from its place in the row, its replacement comes 0.2 s later, and it
//     flies off in 0.9 s (0.1 s fade-in, 0.5 s flight, 0.3 s pause); at the end this view
//     tells the table root (on_ownFlowerShown, which moves the table's queue on) and ends the
//     flower flag unless the record now on show is again an own flower. A flower that is no
//     flower or not held tells it at once;
//   - the automatic and the resume's discards mark the echo as the own seat's own, as a touch
//     discard does, so the echo takes no second tile.
#include "app/games/rizirave/mediator/game/model/PlayerMyUI.h"

namespace app::doziriruzid {

class PlayerMyUI : public rizirave::PlayerMyUI {
 public:
  static constexpr float kBankerShift = 15;
  static constexpr double kDealEndDelay = 0.2;
  static constexpr double kDrawAfterFlower = 0.3;
  static constexpr double kReplacementDelay = 0.2;
  static constexpr double kFlowerFlight = 0.5;
  static constexpr double kFlowerPause = 0.3;
  static constexpr const char* kCopyName = "refile_copy";

  using rizirave::PlayerMyUI::PlayerMyUI;

  // The own draw of `value`, as the table hands it; the seconds until the tile joins the hand.
  double ui_drawNewMj(int value);
  void ui_MJ_reflash(std::size_t position) override;
  void ui_autoPlayMj(int tile) override;
  void ui_playSomeMj(int tile) override;

 protected:
  float dealDrawnTileShift() const override { return kBankerShift; }
  double dealEndEventDelay() const override { return kDealEndDelay; }
  void orderForRedraw(std::vector<rizirave::MjPtr>& hand, bool resume) override;
  bool countsMeldSizes() const override { return false; }
  std::optional<int> chiLyingPlace(const std::vector<int>& run, int taken, bool live) const override;
  double flowerFlight() const override { return kFlowerFlight; }
  double flowerPause() const override { return kFlowerPause; }
  float flowerStartX(std::optional<float> heldX) const override;
  void drawReplacement(int replacement, std::size_t place) override;
  void finishFlower() override;

 private:
  // The echo of a discard this seat has just sent is its own: it takes no second tile.
  void markOwnDiscard() const;
};

}  // namespace app::doziriruzid
