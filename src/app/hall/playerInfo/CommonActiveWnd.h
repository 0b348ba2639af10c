#pragma once
// Ordinary activation of a guest account (layout "hall/commonActive"): an account of its own
// with a password, an ID card and a name. The award text shows in `lab_bean_num`.
//
// Submit (btn_submit): the account (tf_account), password (tf_pwd), confirmation (tf_pwd2),
// account-and-password, ID card (tf_id) and name (tf_name) rules, in this order; then the loading
// view and 50007 ty 5 {idC, pa, neA, co}. The centre holds the typed password until the reply,
// closes this window on success and opens the activation result.
#include <string>

#include "app/hall/playerInfo/AccountWndBase.h"

namespace app {

class CommonActiveWnd : public AccountWndBase {
 public:
  static constexpr const char* kClassName = "CommonActiveWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/commonActive";

  explicit CommonActiveWnd(std::string award = {}, SocketProcesserDelegate* centre = nullptr);

  void onInit() override;
  void onSubmit();

 private:
  std::string m_award;
  engine::ui::EditBox* m_account = nullptr;
  engine::ui::EditBox* m_pwd = nullptr;
  engine::ui::EditBox* m_pwd2 = nullptr;
  engine::ui::EditBox* m_id = nullptr;
  engine::ui::EditBox* m_name = nullptr;
};

}  // namespace app
