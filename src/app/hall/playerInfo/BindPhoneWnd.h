#pragma once
// Phone binding (layout "hall/phoneBind"): `lab_tip2` reads "2、首次绑定成功后可获赠" + the award
// text + "金豆". Fields tf_id, tf_phone, tf_code.
//
// Code (btn_check): the phone rule on tf_phone, then the code flow (VerifyCodeWnd).
// Submit (btn_submit): the phone and code rules, and the ID-card rule when tf_id is not empty
// (an empty ID goes as it is); then 50036.
// Accepted: 50007 ty 7 {idC, phN, veC}. On success the centre closes the window, shows
// "恭喜您，绑定手机成功！" and saves the phone as the login account.
#include <string>

#include "app/hall/playerInfo/VerifyCodeWnd.h"

namespace app {

class BindPhoneWnd : public VerifyCodeWnd {
 public:
  static constexpr const char* kClassName = "BindPhoneWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/phoneBind";

  explicit BindPhoneWnd(std::string award = {}, SocketProcesserDelegate* centre = nullptr);

  void onInit() override;
  void onSubmit();
  void submitData(int step) override;

 private:
  std::string m_award;
  engine::ui::EditBox* m_id = nullptr;
  engine::ui::EditBox* m_phone = nullptr;
  engine::ui::EditBox* m_code = nullptr;
  std::string m_checkedId;
  std::string m_checkedPhone;
};

}  // namespace app
