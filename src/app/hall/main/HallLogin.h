#pragma once
// The login window, as a stand-in until the lobby's own arrives: it opens on its layout and
// reads `isExit` (true: no automatic login) from its data record. It does not log in.
#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class Text;
}

namespace app {

class HallLogin : public UIWndBase {
 public:
  static constexpr const char* kClassName = "HallLogin";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hallLogin";

  // `data` may hold `isExit`.
  explicit HallLogin(const engine::Json* data = nullptr);
  explicit HallLogin(const engine::Json& data) : HallLogin(&data) {}

  void onInit() override;

  // Whether the window may log in by itself (no `isExit` in its data).
  bool mayLogInByItself() const;

 private:
  engine::ui::Text* m_txtTips = nullptr;
};

}  // namespace app
