#pragma once
// The winning-hand show: when the own seat wins a hand of a game that has it (the rule
// `paoPeiShow`, the xuzhou game's) with the scoring item
// "跑配", the winner's hand is shown for two seconds before the result opens: the melds in slots
// along the bottom, the concealed tiles sliding in with the wild tiles first and marked, and the
// winning tile landing beside them at three times its size.
//
// A full-screen layer from the layout "games/common/mj/paopei", whose root swallows every touch
// (a tap does not close it); the concealed tiles stand on its image "img_bg". It changes no game
// state and keeps nothing after it goes.
//
// Use from the game layer's hand result (31006), after dimming the table:
//   const bool show = PaoPeiAnimLayer::shows(winnerSeat, ownScoreItem.policyName, gameId);
//   PaoPeiAnimLayer::afterHandResult(*this, show ? std::optional(hand) : std::nullopt,
//                                    [this] { /* lift the dimming, open the result */ });
//     -> with the show: the layer on the running scene from 1 s to 3 s, the result at 3 s;
//        without: the result at 1 s.
//
// Driver names: "paopei_show" (the layer), "paopei_tile" (a concealed tile), "paopei_hu" (the
// winning tile), "paopei_meld" (a meld tile), "mjLaizi" (a wild tile's mark).
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app::rizirave {

struct TableRules;

class Mj;

// What the show draws, as the hand result and the winner's seat record give it.
struct PaoPeiHand {
  struct Meld {
    int actionId = 0;        // 1 chi, 2 peng, 3 exposed, 4 added, 5 concealed gang
    std::vector<int> tiles;  // the meld's tiles (a chi in its three values)
    int giver = 0;           // seat whose tile was claimed: 2 right, 3 opposite, 4 left (1 counts as 2)
  };
  std::vector<Meld> melds;      // in the order they were made
  std::vector<int> closeCards;  // the winner's concealed tiles at the end
  int winType = 0;              // 1 self-drawn, 2 on a discard, 3 drawn hand
  int huMj = 0;                 // the winning tile, 0 when none
  int laizi = 1;                // the wild tile, 1 when none
};

class PaoPeiAnimLayer : public engine::Node {
 public:
  static constexpr const char* kLayout = "games/common/mj/paopei";
  static constexpr const char* kPolicy = "跑配";
  static constexpr double kShowAt = 1.0;      // after the hand result
  static constexpr double kShowFor = 2.0;
  static constexpr double kResultDelay = 1.0;  // without the show
  static constexpr double kSlide = 0.5;
  static constexpr double kLand = 0.3;
  static constexpr float kSlotX = 190.0f;
  static constexpr float kSlotY = 200.0f;
  static constexpr float kSlotWidth = 200.0f;
  static constexpr float kHuGap = 100.0f;  // the winning tile right of the last tile's centre

  // Whether the hand result shows the hand: the winner is the own seat, the own scoring items
  // hold "跑配" and the game's rules have the show.
  static bool shows(int winnerSeat, const std::vector<std::string>& ownPolicyNames, const TableRules& rules);
  // The timing of the result (see above); `host` hosts the timers, so they go with it.
  static void afterHandResult(engine::Node& host, std::optional<PaoPeiHand> show, std::function<void()> openResult);

  // Builds the show and starts its animation; the caller adds it to the running scene.
  static std::shared_ptr<PaoPeiAnimLayer> create(const PaoPeiHand& hand);

  const char* getTypeName() const override { return "PaoPeiAnimLayer"; }

  // The concealed tiles in row order, and the winning tile once it has landed.
  const std::vector<std::shared_ptr<Mj>>& rowTiles() const { return m_row; }
  Mj* winningTile() const { return m_hu.get(); }
  // Where tile i (from 0) of a row of n ends, in the background's space.
  engine::Vec2 rowEnd(int i, int n) const;

 private:
  void drawMeld(const PaoPeiHand::Meld& meld, int slot);
  void runRowAnimation(const PaoPeiHand& hand);
  void landWinningTile();

  engine::Node* m_bg = nullptr;
  std::vector<std::shared_ptr<Mj>> m_row;
  std::shared_ptr<Mj> m_hu;
  int m_huMj = 0;
  int m_laizi = 1;
};

}  // namespace app::rizirave
