#pragma once
// How grades are earned (layout "hall/gradeIntroduce"): `lab_tip` holds the fixed explanation;
// only a back button.
#include "app/hall/playerInfo/AccountWndBase.h"

namespace app {

class GradeIntroduceWnd : public AccountWndBase {
 public:
  static constexpr const char* kClassName = "GradeIntroduceWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kTip =
      "    在游戏中，每打一局游戏可获得1经验值，每赢一局游戏可获得1经验值，经验值是您在游戏中级别高低最直接的体现。";

  GradeIntroduceWnd();

  void onInit() override;
};

}  // namespace app
