#pragma once
// Phone activation of a guest account (layout "hall/phoneActive"): a phone number with its SMS
// code, a password with its confirmation, an ID card and a name. The award text of the centre
// shows in `lab_bean_num`.
//
// Code (btn_check): the phone rule on tf_phone, then the code flow (VerifyCodeWnd).
// Submit (btn_submit): the phone, password (tf_pwd), confirmation (tf_pwd2), ID card (tf_id),
// name (tf_name) and code (tf_code) rules, in this order; then 50036.
// Accepted: 50007 ty 4 {pa, phN, veC, idC, co} from the fields as checked; the centre holds the
// password until the reply, closes this window on success and opens the activation result.
#include <string>

#include "app/hall/playerInfo/VerifyCodeWnd.h"

namespace app {

class PhoneActiveWnd : public VerifyCodeWnd {
 public:
  static constexpr const char* kClassName = "PhoneActiveWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/phoneActive";

  explicit PhoneActiveWnd(std::string award = {}, SocketProcesserDelegate* centre = nullptr);

  void onInit() override;
  void onSubmit();
  void submitData(int step) override;

 private:
  std::string m_award;
  engine::ui::EditBox* m_phone = nullptr;
  engine::ui::EditBox* m_pwd = nullptr;
  engine::ui::EditBox* m_pwd2 = nullptr;
  engine::ui::EditBox* m_id = nullptr;
  engine::ui::EditBox* m_name = nullptr;
  engine::ui::EditBox* m_code = nullptr;
  struct Checked {
    std::string phone, password, idCard, name;
  } m_checked;
};

}  // namespace app
