#pragma once
// The one-line success notice (layout "hall/infoCommonTip"): `lab_success` shows the record's
// "tip" ("" when absent).
#include "app/hall/playerInfo/AccountWndBase.h"

namespace app {

class CommonTipWnd : public AccountWndBase {
 public:
  static constexpr const char* kClassName = "CommonTipWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/infoCommonTip";

  explicit CommonTipWnd(const engine::Json& data);

  void onInit() override;
};

}  // namespace app
