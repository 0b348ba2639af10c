#pragma once
// The game scene's toast: the hall's toast (one text at a time, "提示" without one, rising 0.2 of
// the screen height from 0.4 of it in 1.5 s; a new one replaces the one on screen at once), as
// an instance of its own on a layer at z-order 1000 that takes no touches.
//
// The instance is made on first use, on the scene running then, and stays there; the game's
// configuration loader drops it at every game entry, so each game makes a new one.
#include "app/hall/common/Toast.h"

namespace app::rizirave {

class MJToast : public Toast {
 public:
  static constexpr int kZOrder = 1000;

  static MJToast& getInstance();
  static bool hasInstance();
  // Removes the layer from its scene and drops the instance.
  static void releaseInstance();

 private:
  friend class Singleton<MJToast>;
  MJToast() : Toast(kZOrder) {}
};

}  // namespace app::rizirave
