#pragma once
// Phone change in two pages (layout "hall/changePhone").
//
// Page 1: `lab_pNum` shows the bound number (`phoneNum` of the own user record), the new-number
// panel `pan_phone_input` is hidden, `img_submit` reads "hall/Common/nextSetpImage.png". The code
// goes to the bound number; submit: the code rule, then 50036 with the bound number. Accepted
// (`submitData` 1): 50007 ty 8 {phN the bound number, veC}; the success reply turns the window
// to page 2.
// Page 2 (`refreshUi` 2): `pan_phone_input` with tf_phone shows, `lab_pNum` hides, the code
// field empties, `img_submit` reads "hall/Common/text_submit.png", both timers stop and the code
// button is ready at once. The code goes to the typed new number after the phone rule; submit:
// the phone and code rules, then 50036 with the new number. Accepted (`submitData` 2): 50007
// ty 8 {phN the bound number, veC the code accepted on page 1, neVC the new number's, nePN}.
// On success the centre closes the window, shows "恭喜您，更换手机成功！" and saves the new number
// as the login account.
#include <optional>
#include <string>

#include "app/hall/playerInfo/VerifyCodeWnd.h"

namespace engine::ui {
class ImageView;
class Widget;
}  // namespace engine::ui

namespace app {

class ChangePhoneWnd : public VerifyCodeWnd {
 public:
  static constexpr const char* kClassName = "ChangePhoneWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/changePhone";
  static constexpr const char* kNextImage = "hall/Common/nextSetpImage.png";
  static constexpr const char* kSubmitImage = "hall/Common/text_submit.png";

  explicit ChangePhoneWnd(SocketProcesserDelegate* centre = nullptr);

  void onInit() override;
  void onSubmit();
  void submitData(int step) override;

  // The bound number shown on page 1.
  const std::string& getOldPhoneNum() const { return m_oldPhone; }
  // Page 1, or page 2 when a page is given.
  void refreshUi(std::optional<int> page = std::nullopt);
  int getPage() const { return m_page; }

 private:
  void onCode();

  std::string m_oldPhone;
  int m_page = 1;
  engine::ui::Text* m_phoneLabel = nullptr;
  engine::ui::Widget* m_phonePanel = nullptr;
  engine::ui::EditBox* m_phone = nullptr;
  engine::ui::EditBox* m_code = nullptr;
  engine::ui::ImageView* m_submitImage = nullptr;
  std::string m_boundCode;  // the code accepted for the bound number
  std::string m_checkedPhone;
};

}  // namespace app
