#pragma once
// The phone road's done notice: the password was reset. Closing the road closes the notice, the
// new-password page, the hub and the phone page; the back key opens the new-password page again,
// ready to send 50037 once more.
// See RetrieveNoticeWnd for the count and the keys.
#include "app/hall/retrievepassword/RetrieveNoticeWnd.h"

namespace app {

class HallPhoneOperationYes : public RetrieveNoticeWnd {
 public:
  static constexpr const char* kClassName = "HallPhoneOperationYes";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall_phone_operation_yes";

  HallPhoneOperationYes();

 protected:
  void closeRoad(HallRetrievePassword& hub) override;
  void reopenForm(HallRetrievePassword& hub) override;
};

}  // namespace app
