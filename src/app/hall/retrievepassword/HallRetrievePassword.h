#pragma once
// The password-recovery hub: the two roads for a player who lost the password, by phone (an
// SMS code, then a new password) or by an appeal, and the one connection they use.
//
//   phone road   HallPhoneRetrieve -> HallPhoneNewPassword -> HallPhoneOperationYes
//   appeal road  HallComplaintInputInfo -> HallComplaintDetailed -> HallComplaintOperationYes
//
// Each step is a window pushed over the hub (a plain push, then the hub as its delegate); the
// steps call the hub's operations below to move on or back, and send through the hub's
// processor. The hub keeps the step window opened last on each road and the records the
// new-password page and the second appeal page were opened with, which the notices' back key
// opens them with again.
//
// Connection. Created, the hub registers its processor in front of the chain (so it hears the
// connection events) and opens the connection; closed, it removes the processor and closes the
// connection (a local close: no dialog, no reconnection). Its `onNetWorkConnected` does
// nothing: the login window below must not send its login request while the hub stands first.
// The other connection events get the window base's reactions. Nothing in the hall opens the
// hub in this build.
//
// Buttons (on release, no click sound): Button_shouji opens the phone page, Button_complaint the
// first appeal page; Button_back and the back key close the hub.
#include <memory>

#include "app/hall/retrievepassword/RetrieveWndBase.h"
#include "engine/util/JsonFwd.h"

namespace app {

class HallComplaintDetailed;
class HallComplaintInputInfo;
class HallComplaintOperationYes;
class HallPhoneNewPassword;
class HallPhoneOperationYes;
class HallPhoneRetrieve;
class HallReticeveSocketProcesser;

class HallRetrievePassword : public RetrieveWndBase {
 public:
  static constexpr const char* kClassName = "HallRetrievePassword";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall_retrieve_password";

  HallRetrievePassword();
  ~HallRetrievePassword() override;

  void onInit() override;
  void onClose() override;
  void keyBack() override;
  void onNetWorkConnected() override {}

  // --- the phone road ---
  void openPhoneRetrieve();
  void backPhoneRetrieve();
  // The accepted code's reply (its `id` the phone).
  void nextStepPhoneNewPassword(const engine::Json& reply);
  void backPhoneNewPassword();
  void nextStepPhoneOperationYes();
  // Closes the done notice, the new-password page, the hub and the phone page, each if open.
  void popPhonePassword();
  // The done notice's back key: it closes, and the new-password page opens again with its record.
  void backPhoneOperationYes();

  // --- the appeal road ---
  void openComplaintInputInfo();
  void backComplaintInputInfo();
  // The appeal record {accountId, compellation, idCard}.
  void nextStepComplaintDetailed(const engine::Json& record);
  void backComplaintDetailed();
  void nextStepComplaintOperationYes();
  // Closes the sent notice, the second and first appeal pages and the hub, each if open.
  void popComplaint();
  void backComplaintOperationYes();

  const std::shared_ptr<HallReticeveSocketProcesser>& getSocketProcesser() const { return m_socketProcesser; }
  // The step windows kept, while they are open (else null).
  std::shared_ptr<HallPhoneRetrieve> getPhoneRetrieve() const;
  std::shared_ptr<HallPhoneNewPassword> getPhoneNewPassword() const;
  std::shared_ptr<HallPhoneOperationYes> getPhoneOperationYes() const;
  std::shared_ptr<HallComplaintInputInfo> getComplaintInputInfo() const;
  std::shared_ptr<HallComplaintDetailed> getComplaintDetailed() const;
  std::shared_ptr<HallComplaintOperationYes> getComplaintOperationYes() const;

 private:
  // Pushes a step window and makes the hub its delegate.
  template <class T, class... Args>
  std::shared_ptr<T> open(Args&&... args);
  // Closes the window if it is still open.
  static void closeIfOpen(const std::shared_ptr<UIWndBase>& wnd);
  void openPhoneNewPassword();
  void openComplaintDetailed();

  std::shared_ptr<HallReticeveSocketProcesser> m_socketProcesser;
  std::weak_ptr<HallPhoneRetrieve> m_phoneRetrieveWidget;
  std::weak_ptr<HallPhoneNewPassword> m_phoneNewPassWordWidget;
  std::weak_ptr<HallPhoneOperationYes> m_phoneOpenrYesWidget;
  std::weak_ptr<HallComplaintInputInfo> m_ComplaintInputInfoWidget;
  std::weak_ptr<HallComplaintDetailed> m_ComplaintDetailedwidget;
  std::weak_ptr<HallComplaintOperationYes> m_ComplaintOperationYesWidget;
  std::unique_ptr<engine::Json> m_phoneNewPasswordData;
  std::unique_ptr<engine::Json> m_complaintDetailedData;
};

}  // namespace app
