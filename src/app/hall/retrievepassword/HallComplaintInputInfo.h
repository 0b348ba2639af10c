#pragma once
// The appeal road's first page: the account, the legal name and the ID card.
//
// Next (Button_next): the first appeal page's rules; then the hub's nextStepComplaintDetailed
// with the appeal record {accountId, compellation, idCard}. Back (Button_back, the back key):
// the hub's backComplaintInputInfo.
#include "app/hall/retrievepassword/RetrieveWndBase.h"

namespace app {

class HallComplaintInputInfo : public RetrieveWndBase {
 public:
  static constexpr const char* kClassName = "HallComplaintInputInfo";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall_complaint_input_info";

  HallComplaintInputInfo();

  void onInit() override;
  void keyBack() override;
  void onNext();

  engine::ui::EditBox* getAccountField() const { return m_account; }
  engine::ui::EditBox* getNameField() const { return m_name; }
  engine::ui::EditBox* getIdCardField() const { return m_idCard; }

 private:
  engine::ui::EditBox* m_account = nullptr;
  engine::ui::EditBox* m_name = nullptr;
  engine::ui::EditBox* m_idCard = nullptr;
};

}  // namespace app
