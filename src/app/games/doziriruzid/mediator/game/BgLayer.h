#pragma once
// The changzhou table's background layer: the xuzhou one with its own voices, rule label and
// counters, and a plainer pao selector.
//   - voices: the changzhou scheme (both languages in one table);
//   - rule label only under the changzhou id 10008: the option names one after another, then
//     "  胡牌加" with the room's base score `ji` and "底" (left out when the room gives none);
//   - no replay forms of the labels;
//   - the count shown under the xuzhou id 10007 is half the count, rounded up (83 shows 42),
//     never below 0, and without the last-tiles toast; the other counter shows the count itself,
//     never below 0;
//   - the selector has no settings button, and offers the own banker only the 1 and 2 bets,
//     at W/2 - 120 and W/2 + 120.
#include "app/games/rizirave/mediator/game/BgLayer.h"

namespace app::doziriruzid {

class BgLayer : public rizirave::BgLayer {
 public:
  static std::shared_ptr<BgLayer> create(rizirave::MjProxy& store, bool isResume, bool isContinue);
  using rizirave::BgLayer::BgLayer;

  void refreshRemainPaiCount() override;
  void refreshRemainBareCount() override;

  // Half of `count` rounded up, 0 for a count below 1.
  static int halfShown(int count);

 protected:
  void loadVoices() override;
  std::optional<std::string> ruleText() const override;
  bool replayLabels() const override { return false; }
  int shownStartCount(int count) const override;
  bool selectorHasSettingsButton() const override { return false; }
  std::vector<PaoButton> paoButtons() const override;
};

}  // namespace app::doziriruzid
