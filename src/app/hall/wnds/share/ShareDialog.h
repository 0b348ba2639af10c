#pragma once
// Stand-in for the share dialog: a plain titled panel with a close button until the window itself is
// built (it then replaces this file).
#include "app/hall/main/StandInWnd.h"

namespace app {

class ShareDialog : public StandInWnd {
 public:
  static constexpr const char* kClassName = "ShareDialog";
  const char* getClassName() const override { return kClassName; }

  explicit ShareDialog(const engine::Json* data = nullptr);
  explicit ShareDialog(const engine::Json& data) : ShareDialog(&data) {}
};

}  // namespace app
