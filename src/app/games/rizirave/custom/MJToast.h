#pragma once
// The game scene's toast, as a stand-in until the table's own overlays are drawn: the hall's
// toast (one text at a time, rising for 1.5 s), as a separate instance of its own that the
// game's entry makes afresh and leaving drops.
#include "app/common/Singletons.h"
#include "app/hall/common/Toast.h"

namespace app::rizirave {

class MJToast : public Toast {
 public:
  // Made on first use in the scene running then.
  static MJToast& getInstance();
  static bool hasInstance();
  static void releaseInstance();

 private:
  friend class Singleton<MJToast>;
  MJToast() = default;
};

}  // namespace app::rizirave
