#pragma once
// The appeal road's second page: what the player remembers of the account.
//
// Opened with the appeal record {accountId, compellation, idCard}; the account field starts
// with the record's account and may be edited. The check boxes CheckBox_jine_wu ("no recharge")
// and CheckBox_jine start clear; checking one clears the other.
// Next (Button_next): the second appeal page's rules; then 50038 through the hub's processor
// with the edited account, the record's name and ID card and this page's fields, and at once
// the hub's nextStepComplaintOperationYes: no reply is awaited (nothing takes one).
// Back (Button_back, the back key): the hub's backComplaintDetailed (a fresh first page).
//
// While it is open the page has a recovery processor of its own in front of the chain, so the
// connection events reach this page (the window base's reactions); the replies that processor
// takes are logged and dropped.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/hall/retrievepassword/RetrieveWndBase.h"

namespace engine::ui {
class CheckBox;
}

namespace app {

class HallComplaintDetailed : public RetrieveWndBase {
 public:
  static constexpr const char* kClassName = "HallComplaintDetailed";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall_complaint_detailed";

  explicit HallComplaintDetailed(const engine::Json& record);
  ~HallComplaintDetailed() override;

  void onInit() override;
  void onClose() override;
  void keyBack() override;
  void onNext();

  // The page's fields by their layout names ("TextField_account", "TextField_jindou", ...).
  engine::ui::EditBox* getField(const std::string& name) const;
  engine::ui::CheckBox* getNoRechargeBox() const { return m_noRecharge; }
  engine::ui::CheckBox* getRechargeBox() const { return m_recharge; }
  const std::shared_ptr<HallReticeveSocketProcesser>& getSocketProcesser() const { return m_socketProcesser; }

 private:
  std::string fieldText(const std::string& name) const;

  std::shared_ptr<HallReticeveSocketProcesser> m_socketProcesser;
  std::vector<std::pair<std::string, engine::ui::EditBox*>> m_fields;
  engine::ui::CheckBox* m_noRecharge = nullptr;
  engine::ui::CheckBox* m_recharge = nullptr;
};

}  // namespace app
