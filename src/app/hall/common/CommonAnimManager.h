#pragma once
// The gold-coin rain: a full-screen animation of coins that fall from the top edge, bounce
// twice and stay where they land, with its own sound ("gold_rain", a hall sound).
//
// One rain at a time: a new rain removes the layer of the one before, falling coins included,
// and starts afresh. The rain layer ("hall/null_layer", at z-order 1001 of the running scene)
// is removed when its last coin has landed.
//
// Each coin draws its looks from the engine's one seedable random generator, six numbers a
// coin in this order: scale (30..50 %), x (5..95 % of the width), drift (20..80 points), spin
// (40..80 degrees each 0.1 s), fall time (0.40..0.60 s) and bounce height (10..30 % of the
// height); drift and spin turn the other way for every even coin. A seeded generator thus
// gives the same rain every time.
#include "app/hall/common/MomentPause.h"

#include "engine/scene/Node.h"

#include <memory>

namespace app {

class CommonAnimManager {
 public:
  static constexpr int kDefaultCoinCount = 100;
  static constexpr int kRainZOrder = 1001;
  static constexpr const char* kRainLayout = "hall/null_layer";
  static constexpr const char* kCoinImage = "hall/Common/gold1.png";

  static CommonAnimManager& getInstance();
  static void releaseInstance();

  CommonAnimManager();
  ~CommonAnimManager();
  CommonAnimManager(const CommonAnimManager&) = delete;
  CommonAnimManager& operator=(const CommonAnimManager&) = delete;

  // Starts a rain of `count` coins in the running scene (none: nothing but the sound).
  void showMoneyWinAnim(int count = kDefaultCoinCount);
  // Raises the pause flag for `seconds`; the latest call decides when it drops. The rain does
  // not read it.
  void pauseMoment(double seconds = 1.0);
  bool isPause() const { return m_pause.isPaused(); }

  // The layer of the rain still falling, or null.
  engine::Node* getRainLayer() const { return m_rainLayer.get(); }

 private:
  void removeRain();

  engine::NodePtr m_rainLayer;
  MomentPause m_pause;
};

}  // namespace app
