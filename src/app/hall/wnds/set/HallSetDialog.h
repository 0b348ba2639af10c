#pragma once
// Stand-in for the settings dialog (its window data is the mode: 1 hall, 2 game): a plain titled panel with a close button until the window itself is
// built (it then replaces this file).
#include "app/hall/main/StandInWnd.h"

namespace app {

class HallSetDialog : public StandInWnd {
 public:
  static constexpr const char* kClassName = "HallSetDialog";
  const char* getClassName() const override { return kClassName; }

  explicit HallSetDialog(const engine::Json* data = nullptr);
  explicit HallSetDialog(const engine::Json& data) : HallSetDialog(&data) {}
};

}  // namespace app
