#pragma once
// ID-card binding (layout "hall/idBind"): the award text shows in `lab_bean_num`; field tf_id.
// Submit (btn_submit): the ID-card rule, then the loading view and 50007 ty 9 {idC}. On success
// the centre closes it and shows "恭喜您，身份证绑定成功！".
#include <string>

#include "app/hall/playerInfo/AccountWndBase.h"

namespace app {

class IdBindWnd : public AccountWndBase {
 public:
  static constexpr const char* kClassName = "IdBindWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/idBind";

  explicit IdBindWnd(std::string award = {}, SocketProcesserDelegate* centre = nullptr);

  void onInit() override;
  void onSubmit();

 private:
  std::string m_award;
  engine::ui::EditBox* m_id = nullptr;
};

}  // namespace app
