#pragma once
// The game scene's spinner: the hall's loading view (a text under a turning image over a layer
// that swallows every touch; hidden again after the given seconds, 10 by default, 0 or less
// never; a tap closes it only when the latest show allowed it), as an instance of its own on a
// layer at z-order 1000, above the table and every window of a lower order.
//
// The instance is made on first use, on the scene running then, and stays there; the game's
// configuration loader drops it at every game entry, so each game makes a new one. Hiding or
// releasing it never touches the hall's.
#include "app/hall/common/LoadingView.h"

namespace app::rizirave {

class MJLoadingView : public LoadingView {
 public:
  static constexpr int kZOrder = 1000;

  static MJLoadingView& getInstance();
  static bool hasInstance();
  // Removes the layer from its scene and drops the instance.
  static void releaseInstance();

 private:
  friend class Singleton<MJLoadingView>;
  MJLoadingView() : LoadingView(kZOrder) {}
};

}  // namespace app::rizirave
