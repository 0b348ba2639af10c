#pragma once
// The main hall, as a stand-in until the lobby's own arrives: it opens on its layout and does
// nothing else.
#include "app/hall/common/UIWndBase.h"

namespace app {

class HallMain : public UIWndBase {
 public:
  static constexpr const char* kClassName = "HallMain";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hallMain";

  explicit HallMain(const engine::Json* data = nullptr);
  explicit HallMain(const engine::Json& data) : HallMain(&data) {}

  void onInit() override;
};

}  // namespace app
