#pragma once
// The game scene's blocking spinner, as a stand-in until the table's own overlays are drawn:
// the hall's loading view (text, seconds, tap-to-close), as a separate instance of its own
// that the game's entry makes afresh and leaving drops. Hiding or releasing one never touches
// the other.
#include "app/common/Singletons.h"
#include "app/hall/common/LoadingView.h"

namespace app::rizirave {

class MJLoadingView : public LoadingView {
 public:
  // Made on first use in the scene running then.
  static MJLoadingView& getInstance();
  static bool hasInstance();
  static void releaseInstance();

 private:
  friend class Singleton<MJLoadingView>;
  MJLoadingView() = default;
};

}  // namespace app::rizirave
