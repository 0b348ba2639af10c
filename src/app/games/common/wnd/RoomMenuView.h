#pragma once
// The table's drop-down menu, on the layout "hall/menu": settings, auto play and leave.
//
//   btn_setting, lab_setting   opens the game's audio settings (RoomSettingView), handing it
//                              this menu's delegate
//   btn_tuoguan, lab_tuoguan   the delegate's requestTuoguan(1)
//   btn_back, lab_back         the delegate's keyBack()
//   pan_menu (the backdrop)    closes only
// Each acts on touch end: the button sound "btn", the menu closes, then the pick runs. A
// delegate that is not a RoomMenuTarget hears nothing (the settings still open).
#include "app/hall/common/UIWndBase.h"

namespace app {

// What the menu's delegate offers.
class RoomMenuTarget {
 public:
  virtual ~RoomMenuTarget() = default;
  // Auto play: 1 turns it on.
  virtual void requestTuoguan(int on) = 0;
  // Leave the table, as the back key does.
  virtual void keyBack() = 0;
};

class RoomMenuView : public UIWndBase {
 public:
  static constexpr const char* kClassName = "RoomMenuView";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/menu";

  RoomMenuView();

  void onInit() override;
  void onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

 private:
  enum class Pick { Close, Setting, Tuoguan, Back };
  Pick pickOf(const engine::ui::Widget* sender) const;

  engine::ui::Widget* m_panMenu = nullptr;
  engine::ui::Widget* m_setting[2] = {};
  engine::ui::Widget* m_tuoguan[2] = {};
  engine::ui::Widget* m_back[2] = {};
};

}  // namespace app
