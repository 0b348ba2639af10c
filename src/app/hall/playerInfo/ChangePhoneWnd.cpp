/*
 * Runs a two-page phone change in one window: a code for the bound number first, then a code for
 * the new one. onCode and onSubmit branch on m_page, and an accepted code comes back through
 * submitData with its step. The first accepted code is kept because the last request carries both.
 * refreshUi switches the page and empties the code field the pages share.
 */
#include "app/hall/playerInfo/ChangePhoneWnd.h"

#include <nlohmann/json.hpp>

#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/playerInfo/AccountFormRules.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace rules = AccountFormRules;

namespace {

// Accepts the number as text or as an integer; a missing record, a missing key or another type
// gives an empty string.
std::string boundPhone() {
  const nlohmann::json* record = kUserData_userInfo().getUserDataByKeyID(kUserInfo().getUserId());
  if (!record || !record->is_object()) return {};
  auto it = record->find("phoneNum");
  if (it == record->end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
  return {};
}

}  // namespace

ChangePhoneWnd::ChangePhoneWnd(SocketProcesserDelegate* centre) : VerifyCodeWnd(kLayout, nullptr, centre) {}

void ChangePhoneWnd::onInit() {
  m_oldPhone = boundPhone();
  m_phoneLabel = bindWidget<engine::ui::Text>("lab_pNum");
  m_phonePanel = bindWidget<engine::ui::Widget>("pan_phone_input");
  m_phone = bindEditBox("tf_phone");
  m_code = bindEditBox("tf_code");
  m_submitImage = bindWidget<engine::ui::ImageView>("img_submit");
  bindCodeButton([this] { onCode(); });
  bindButton("btn_submit", [this] { onSubmit(); });
  bindBack();
  refreshUi();
}

// Only the presence of a value counts: refreshUi() opens page 1, and even refreshUi(1) opens page
// 2.
void ChangePhoneWnd::refreshUi(std::optional<int> page) {
  m_page = page ? 2 : 1;
  if (m_phoneLabel) {
    m_phoneLabel->setString(m_oldPhone);
    m_phoneLabel->setVisible(m_page == 1);
  }
  if (m_phonePanel) m_phonePanel->setVisible(m_page == 2);
  if (m_code) m_code->setText("");
  if (m_submitImage) m_submitImage->loadTexture(m_page == 1 ? kNextImage : kSubmitImage);
  // Timers started for the bound number would otherwise hold back the code button for the new one.
  if (m_page == 2) stopCodeTimers();
}

void ChangePhoneWnd::onCode() {
  if (m_page == 1) {
    requestCode(m_oldPhone);
    return;
  }
  const std::string phone = textOf(m_phone);
  if (refused(rules::checkPhone(phone))) return;
  requestCode(phone);
}

void ChangePhoneWnd::onSubmit() {
  const std::string code = textOf(m_code);
  if (m_page == 1) {
    if (refused(rules::checkCode(code))) return;
    checkCode(m_oldPhone, code);
    return;
  }
  const std::string phone = textOf(m_phone);
  if (refused(rules::firstOf({rules::checkPhone(phone), rules::checkCode(code)}))) return;
  // Remembers the number the code was checked for, so editing the field before the answer cannot
  // change what submitData sends.
  if (checkCode(phone, code)) m_checkedPhone = phone;
}

void ChangePhoneWnd::submitData(int step) {
  if (step == 1) {
    // Copied now because checkedCode() stands for the new number's code at step 2.
    m_boundCode = checkedCode();
    sendAccepted(UserServiceRequest::changePhone(m_oldPhone, m_boundCode));
    return;
  }
  // A window that never passed page 1 has no code of the bound number: the new one stands in.
  const std::string bound = m_boundCode.empty() ? checkedCode() : m_boundCode;
  sendAccepted(UserServiceRequest::changePhone(m_oldPhone, bound, checkedCode(), m_checkedPhone));
}

}  // namespace app
