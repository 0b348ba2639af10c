#pragma once
// Password change (layout "hall/modifPwd"): `lab_id` reads "您的账号：" + the own account name.
// Fields tf_pwd_old, tf_pwd_new, tf_pwd_yes. Submit (btn_submit): AccountFormRules's
// checkPasswordChange, then the loading view and 50007 ty 6 {pa the old, neP the new password}.
// The centre holds the typed new password until the reply; on success it closes the window,
// stores the new password for the saved account and shows "恭喜您，修改密码成功！".
#include "app/hall/playerInfo/AccountWndBase.h"

namespace app {

class ModifyPwdWnd : public AccountWndBase {
 public:
  static constexpr const char* kClassName = "ModifyPwdWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/modifPwd";

  explicit ModifyPwdWnd(SocketProcesserDelegate* centre = nullptr);

  void onInit() override;
  void onSubmit();

 private:
  engine::ui::EditBox* m_old = nullptr;
  engine::ui::EditBox* m_new = nullptr;
  engine::ui::EditBox* m_yes = nullptr;
};

}  // namespace app
