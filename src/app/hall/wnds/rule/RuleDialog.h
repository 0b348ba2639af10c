#pragma once
// Stand-in for the rules: a plain titled panel with a close button until the window itself is
// built (it then replaces this file).
#include "app/hall/main/StandInWnd.h"

namespace app {

class RuleDialog : public StandInWnd {
 public:
  static constexpr const char* kClassName = "RuleDialog";
  const char* getClassName() const override { return kClassName; }

  explicit RuleDialog(const engine::Json* data = nullptr);
  explicit RuleDialog(const engine::Json& data) : RuleDialog(&data) {}
};

}  // namespace app
